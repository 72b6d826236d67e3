// The board scene's frames: start-up and shut-down, the tick, incremental frames
// with save-under and dirty rectangles, repaints, and the copies to the windows.
#include "render/art_impl.h"
#include "render/view.h"

#include "files/paths.h"
#include "platform/user/msgbox.h"
#include "render/board_views.h"
#include "render/camera_fit_impl.h"
#include "render/cube_impl.h"
#include "render/game_palette.h"
#include "render/gdrv_display.h"
#include "render/ilbm.h"
#include "render/scene_cover_impl.h"
#include "render/scene_impl.h"
#include "render/scene_draw_impl.h"
#include "rules/board.h"
#include "shell/board_window.h"
#include "shell/mainwin.h"
#include "shell/message_box.h"
#include "shell/strings.h"

// The scene is drawn into scene_buffer and then copied to the windows, steered by flags in this
// shared state. view_new_board and view_redraw_square set pending flags; view_tick moves the roll,
// renders what is pending, copies it out and clears the flags. view_init has to succeed first,
// because the rasterizer is bound to the buffer it loads. Part of the scene may lie above the main
// client area, and that part is shown by the board surface window.
SceneState scene;

void scene_reset() { scene = SceneState{}; }

namespace {

void blit_scene_rect(const SceneRect& r)
{
  // Both sides of a SceneRect are inclusive, hence the + 1: left 10 and right 19 copy 10 columns.
  gdrv_blit_rect(&scene.scene_buffer, r.left, r.top, r.left + scene.scene_origin.x, r.top + scene.scene_origin.y,
                 r.right - r.left + 1, r.bottom - r.top + 1);
}

void blit_whole_scene() { gdrv_blit(&scene.scene_buffer, scene.scene_origin.x, scene.scene_origin.y); }

bool reaches_above_client(const SceneRect& r) { return r.top + scene.scene_origin.y < 0; }

// A start-up failure: the message box, then nothing of the renderer stays allocated.
ViewInitResult fail_init(int message)
{
  view_shutdown();
  ui_message_box(gdrv_get_target_window(), message, nullptr, win::MB_ICONHAND);
  return VIEW_INIT_FAILED;
}

int load_failure_message(IlbmResult result, int unreadable)
{
  return result == ILBM_NO_MEMORY ? IDS_OUT_OF_MEMORY : unreadable;
}

} // namespace

ViewInitResult view_init(int width, int height)
{
  scene.frame_width = width;
  scene.frame_height = height;
  if (ilbm_alloc_buffers() != ILBM_OK)
    return fail_init(IDS_OUT_OF_MEMORY);
  IlbmResult result = ilbm_load(&scene.background_buffer, path_build("\\art", "texture.lbm"), width, height);
  if (result != ILBM_OK)
    return fail_init(load_failure_message(result, IDS_CANNOT_READ_TEXTURE));
  art_reset_names("texture.lbm");
  result = ilbm_load(&scene.scene_buffer, path_build("\\art", "title.lbm"), width, height);
  if (result != ILBM_OK)
    return fail_init(load_failure_message(result, IDS_CANNOT_READ_TITLE));
  if (!art_cut_all_textures())
    return fail_init(IDS_OUT_OF_MEMORY);
  if (gdrv_create_buffer(&scene.save_under_buffer, width, height) != GDRV_OK)
    return fail_init(IDS_OUT_OF_MEMORY);
  // The rasterizer takes the bits and pitch of scene_buffer, so this must follow the load that
  // fills it. The clip is new as well, so rows kept by the cover pass no longer hold.
  polygon_init(PolygonClip{0, 0, static_cast<NativeInt>(width), static_cast<NativeInt>(height)}, scene.scene_buffer.bits, scene.scene_buffer.pitch, height);
  scene_cover_forget();

  scene.display_is_16_colour = palette_device_is_16_colour();
  scene.can_animate = !scene.display_is_16_colour && palette_device_can_animate() == 1 ? 1 : 0;

  view_reset_board_views();
  view_build_board_geometry(BOARD_SIZE, SQUARE_UNITS);
  cube_reset_model(SQUARE_UNITS);
  scene.cube_column = 5;
  scene.cube_row = 5;
  return VIEW_INIT_OK;
}

void view_shutdown()
{
  art_free_all_textures();
  gdrv_free_buffer(&scene.save_under_buffer);
  gdrv_free_buffer(&scene.background_buffer);
  gdrv_free_buffer(&scene.scene_buffer);
  ilbm_free_buffers();
}

namespace {

void view_render_frame()
{
  if (scene.full_redraw_pending) {
    // background_dirty is read here before it is set below, so a redraw that finds it 0 copies no
    // background.
    view_draw_board(scene.background_dirty);
    scene.square_request = -1;
    scene.background_dirty = 1;
    // The squares have just overwritten the Light Body, so it must be drawn again. Its save-under
    // is not put back, since those pixels belong to the previous picture.
    scene.cube_dirty = 1;
  } else if (scene.cube_dirty) {
    cube_restore_under();
  }
  if (scene.square_request >= 0) {
    const CellGeometry& cell = scene.cell_geometry[static_cast<size_t>(scene.square_request)];
    std::array<ScreenPoint, 4> corners;
    for (size_t i = 0; i < corners.size(); ++i)
      view_project_world(cell.outer[i], corners[i]);
    scene.dirty_square_rect = scene_rect_of(corners.data(), 4);
    // A square touching a resting Light Body lifts it first. Otherwise the square would paint over
    // it, and the next restore would bring back the square's old pixels.
    if (!scene.cube_dirty && scene_rect_meets(scene.dirty_square_rect, scene.cube_bounds)) {
      cube_restore_under();
      scene.cube_dirty = 1;
    }
    view_draw_square(scene.square_request);
    scene.square_request = -1;
  } else {
    scene.dirty_square_rect = SceneRect{};
  }
  // The Light Body comes last, so its save-under picks up the square just drawn.
  if (scene.cube_dirty)
    view_draw_cube();
}

// The Light Body's old and new rectangles go out as one copy, merged with a redrawn
// square that meets them; whatever reaches above the main client area is also
// copied into the board surface window, which shows that part of the scene.
void view_blit_dirty()
{
  // Old and new places join: columns 100 to 180 and 110 to 190 give 100 to 190.
  SceneRect u = scene_rect_union(scene.previous_save_under_rect, scene.cube_bounds);
  scene.previous_save_under_rect = u;
  bool above = false;
  if (scene.dirty_square_rect.left >= 0) {
    if (scene.cube_dirty && scene_rect_meets(scene.dirty_square_rect, u)) {
      u = scene_rect_union(u, scene.dirty_square_rect);
    } else {
      blit_scene_rect(scene.dirty_square_rect);
      above = reaches_above_client(scene.dirty_square_rect);
    }
  }
  if (scene.cube_dirty) {
    // One copy of the whole scene serves both the separate square and the Light Body, so the board
    // window is refreshed at most once a frame.
    if (above || (u.left >= 0 && reaches_above_client(u)))
      view_blit_board_window();
    if (u.left >= 0)
      blit_scene_rect(u);
  } else if (above) {
    view_blit_board_window();
  }
}

} // namespace

int view_tick(int32_t dt)
{
  const int landing = cube_roll_step(dt);
  if (scene.frame_pending) {
    if (scene.full_redraw_pending) {
      if (scene.background_dirty)
        view_clear_windows();
      if (view_get_auto_fit())
        camera_auto_fit();
      else
        camera_set_from_view();
    }
    view_render_frame();
    // full_redraw_pending stays set through rendering because it also selects the copy here.
    if (scene.full_redraw_pending) {
      view_blit_board_window();
      blit_whole_scene();
      scene.full_redraw_pending = 0;
    } else {
      view_blit_dirty();
    }
    scene.frame_pending = 0;
  }
  scene.cube_dirty = 0;
  // The landing waits until the last roll frame is on screen and the flags are clear; a square
  // redraw requested from there can then run its own frame.
  if (landing >= 0)
    board_place_cube(landing, scene.cube_orientation);
  palette_cycle_timer(dt);
  return 1;
}

void view_redraw_square(int square)
{
  if (scene.full_redraw_pending || !scene.board_shown || !square_on_board(square))
    return;
  scene.square_request = square;
  // With a frame already pending, the square waits for it. Only one request is held, so a later
  // square replaces an earlier one.
  if (!scene.frame_pending) {
    scene.frame_pending = 1;
    view_tick(0);
  }
}

void view_paint()
{
  if (!scene.board_shown) {
    view_blit_board_window();
    blit_whole_scene();
    return;
  }
  art_sync();
  if (scene.full_redraw_pending) {
    view_tick(0);
    return;
  }
  // The whole-scene copy below shows this frame, so no dirty rectangles are needed. frame_pending
  // and cube_dirty stay set, and the next tick lifts and draws the Light Body again.
  if (scene.frame_pending)
    view_render_frame();
  view_blit_board_window();
  blit_whole_scene();
}

void view_new_board()
{
  view_build_board_geometry(BOARD_SIZE, SQUARE_UNITS);
  art_sync();
  scene.frame_pending = 1;
  scene.full_redraw_pending = 1;
  scene.board_shown = 1;
}

void view_set_window_rect(const win::RECT& client_rect, int top_inset)
{
  const int width = client_rect.right - client_rect.left;
  const int height = client_rect.bottom - client_rect.top;
  if (width == scene.window_width && height == scene.window_height)
    return;
  scene.window_width = width;
  scene.window_height = height;
  scene.scene_origin.x = (width - scene.frame_width) / 2;
  // A negative origin puts top rows above the client area: height 440, frame 480 and inset 40 give
  // -20 - 20 = -40.
  scene.scene_origin.y = (height - scene.frame_height) / 2 - top_inset / 2;
  camera_auto_fit();
}

void view_blit_board_window()
{
  const win::HWND board_window = ui_board_window_handle();
  if (board_window == nullptr)
    return;
  const win::HWND previous = gdrv_set_target_window(board_window);
  // Adding the board window's client height lines its bottom edge up with the main area's top:
  // origin -40 and height 40 put scene row 0 at its row 0.
  gdrv_blit(&scene.scene_buffer, scene.scene_origin.x, scene.scene_origin.y + gdrv_window_client_height(board_window));
  // Later copies go to the current target window, so the former one must be put back.
  gdrv_set_target_window(previous);
}

void view_clear_windows()
{
  ui_clear_board_window();
  mainwin_clear();
}

int view_get_origin_y() { return scene.scene_origin.y; }
