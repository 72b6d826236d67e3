// The board scene's frames: start-up and shut-down, the tick, incremental frames
// with save-under and dirty rectangles, repaints, and the copies to the windows.
#include "render/view.h"

#include "files/paths.h"
#include "platform/user/msgbox.h"
#include "render/board_views.h"
#include "render/game_palette.h"
#include "render/gdrv_display.h"
#include "render/ilbm.h"
#include "render/scene.h"
#include "rules/board.h"
#include "shell/board_window.h"
#include "shell/mainwin.h"
#include "shell/message_box.h"
#include "shell/strings.h"

BufferHeader scene_buffer;
BufferHeader background_buffer;
BufferHeader save_under_buffer;
int frame_width = FRAME_WIDTH;
int frame_height = FRAME_HEIGHT;

int board_shown = 0;
int full_redraw_pending = 0;
int frame_pending = 0;
int cube_dirty = 0;
int background_dirty = 0;
int square_request = -1;
ScenePoint scene_origin;
ScenePoint frame_offset;
int window_width = 0;
int window_height = 0;

namespace {

void blit_scene_rect(const SceneRect& r)
{
  gdrv_blit_rect(&scene_buffer, r.left, r.top, r.left + scene_origin.x, r.top + scene_origin.y, r.right - r.left + 1,
                 r.bottom - r.top + 1);
}

void blit_whole_scene() { gdrv_blit(&scene_buffer, scene_origin.x, scene_origin.y); }

bool reaches_above_client(const SceneRect& r) { return r.top + scene_origin.y < 0; }

// A start-up failure: the message box, then nothing of the renderer stays allocated.
int fail_init(int message)
{
  art_free_all_textures();
  gdrv_free_buffer(&save_under_buffer);
  gdrv_free_buffer(&background_buffer);
  gdrv_free_buffer(&scene_buffer);
  ilbm_free_buffers();
  ui_message_box(gdrv_get_target_window(), message, nullptr, win::MB_ICONHAND);
  return 1;
}

int load_failure_message(int result, int unreadable) { return result == 2 ? IDS_OUT_OF_MEMORY : unreadable; }

} // namespace

int view_init(int width, int height)
{
  frame_width = width;
  frame_height = height;
  if (ilbm_alloc_buffers() != 0)
    return fail_init(IDS_OUT_OF_MEMORY);
  int result = ilbm_load(&background_buffer, path_build("\\art", "texture.lbm"), width, height);
  if (result != 0)
    return fail_init(load_failure_message(result, IDS_CANNOT_READ_TEXTURE));
  art_reset_names("texture.lbm");
  result = ilbm_load(&scene_buffer, path_build("\\art", "title.lbm"), width, height);
  if (result != 0)
    return fail_init(load_failure_message(result, IDS_CANNOT_READ_TITLE));
  if (!art_cut_all_textures() || gdrv_create_buffer(&save_under_buffer, width, height) != 0)
    return fail_init(IDS_OUT_OF_MEMORY);
  polygon_init(PolygonClip{0, 0, width, height}, scene_buffer.bits, scene_buffer.pitch, height);

  display_is_16_colour = palette_device_is_16_colour();
  can_animate = !display_is_16_colour && palette_device_can_animate() == 1 ? 1 : 0;

  view_reset_board_views();
  view_build_board_geometry(BOARD_SIZE, SQUARE_UNITS);
  cube_reset_model(SQUARE_UNITS);
  cube_column = 5;
  cube_row = 5;
  return 0;
}

void view_shutdown()
{
  art_free_all_textures();
  gdrv_free_buffer(&save_under_buffer);
  gdrv_free_buffer(&background_buffer);
  gdrv_free_buffer(&scene_buffer);
  ilbm_free_buffers();
}

void view_render_frame()
{
  if (full_redraw_pending) {
    for (int square = 0; square < BOARD_SQUARES; ++square)
      view_draw_square(square, 1);
    square_request = -1;
    background_dirty = 1;
    cube_dirty = 1;
  } else if (cube_dirty) {
    cube_restore_under();
  }
  if (square_request >= 0) {
    const CellGeometry& cell = cell_geometry[static_cast<size_t>(square_request)];
    std::array<ScreenPoint, 4> corners;
    for (size_t i = 0; i < corners.size(); ++i)
      view_project_world(cell.outer[i], corners[i]);
    dirty_square_rect = scene_rect_of(corners.data(), 4);
    if (!cube_dirty && scene_rect_meets(dirty_square_rect, cube_bounds)) {
      cube_restore_under();
      cube_dirty = 1;
    }
    view_draw_square(square_request, 0);
    square_request = -1;
  } else {
    dirty_square_rect = SceneRect{};
  }
  if (cube_dirty)
    view_draw_cube();
}

// The Light Body's old and new rectangles go out as one copy, merged with a redrawn
// square that meets them; whatever reaches above the main client area is also
// copied into the board surface window, which shows that part of the scene.
void view_blit_dirty()
{
  SceneRect u = scene_rect_union(previous_save_under_rect, cube_bounds);
  previous_save_under_rect = u;
  bool above = false;
  if (dirty_square_rect.left >= 0) {
    if (cube_dirty && scene_rect_meets(dirty_square_rect, u)) {
      u = scene_rect_union(u, dirty_square_rect);
    } else {
      blit_scene_rect(dirty_square_rect);
      above = reaches_above_client(dirty_square_rect);
    }
  }
  if (cube_dirty) {
    if (above || (u.left >= 0 && reaches_above_client(u)))
      view_blit_board_window();
    if (u.left >= 0)
      blit_scene_rect(u);
  } else if (above) {
    view_blit_board_window();
  }
}

void view_restore_background()
{
  if (!background_dirty)
    return;
  view_clear_windows();
  gdrv_copy_rect(&scene_buffer, frame_width, frame_height, 0, 0, &background_buffer, 0, 0);
}

int view_tick(int32_t dt)
{
  const int landing = cube_roll_step(dt);
  if (frame_pending) {
    if (full_redraw_pending) {
      view_restore_background();
      if (view_get_auto_fit())
        camera_auto_fit();
      else
        camera_set_from_view();
    }
    view_render_frame();
    if (full_redraw_pending) {
      view_blit_board_window();
      blit_whole_scene();
      full_redraw_pending = 0;
    } else {
      view_blit_dirty();
    }
    frame_pending = 0;
  }
  cube_dirty = 0;
  if (landing >= 0)
    board_place_cube(landing, cube_orientation);
  palette_cycle_timer(dt);
  return 1;
}

void view_redraw_square(int square)
{
  if (full_redraw_pending || !board_shown || !square_on_board(square))
    return;
  square_request = square;
  if (!frame_pending) {
    frame_pending = 1;
    view_tick(0);
  }
}

void view_paint()
{
  if (!board_shown) {
    view_blit_board_window();
    blit_whole_scene();
    return;
  }
  art_sync();
  if (full_redraw_pending) {
    view_tick(0);
    return;
  }
  if (frame_pending)
    view_render_frame();
  view_blit_board_window();
  blit_whole_scene();
}

void view_new_board()
{
  view_build_board_geometry(BOARD_SIZE, SQUARE_UNITS);
  art_sync();
  frame_pending = 1;
  full_redraw_pending = 1;
  board_shown = 1;
}

void view_set_window_rect(const win::RECT& client_rect, int top_inset)
{
  const int width = client_rect.right - client_rect.left;
  const int height = client_rect.bottom - client_rect.top;
  if (width == window_width && height == window_height)
    return;
  window_width = width;
  window_height = height;
  scene_origin.x = (width - frame_width) / 2;
  scene_origin.y = (height - frame_height) / 2 - top_inset / 2;
  camera_auto_fit();
}

void view_blit_board_window()
{
  const win::HWND board_window = ui_board_window_handle();
  if (board_window == nullptr)
    return;
  const win::HWND previous = gdrv_set_target_window(board_window);
  gdrv_blit(&scene_buffer, scene_origin.x, scene_origin.y + gdrv_window_client_height(board_window));
  gdrv_set_target_window(previous);
}

void view_clear_windows()
{
  ui_clear_board_window();
  mainwin_clear();
}

int view_get_origin_y() { return scene_origin.y; }
