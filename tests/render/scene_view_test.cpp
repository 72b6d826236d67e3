// The board scene's squares, redraws and copies to the windows, its start-up
// failures, and the board views with the camera fit.
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "files/paths.h"
#include "platform/files.h"
#include "render/art_impl.h"
#include "render/board_views.h"
#include "render/camera.h"
#include "render/camera_fit.h"
#include "render/camera_fit_impl.h"
#include "render/scene_impl.h"
#include "render/scene_draw_impl.h"
#include "render/view.h"
#include "rules/game_records.h"
#include "scene_doubles.h"
#include "scene_fixture.h"
#include "shell/strings.h"

namespace {

// Drives the real view code against doubles and judges it by three traces: palette indices in the
// scene buffer, the copies logged in scene_log, and the view's distance after a camera fit. A
// typical test changes squares, calls show_board for a full frame, then asks for single redraws
// and compares pixels or counts of logged copies with those from before. World points go through
// the same projection as the drawing, so the pixel checks hold for whatever view is set. The fit
// tests measure the projected Light Body themselves through posed_extent and fits_at. Both work on
// the shared current view, so the order of calls matters there.
class ViewTest : public SceneTest {
protected:
  // The frame point of a world point, as the scene draws it.
  ScreenPoint at(float x, float y)
  {
    ScreenPoint p;
    view_project_world(Vector3{x, y, 0.0f}, p);
    return p;
  }
  // The scene pixel at a world point of the board plane.
  uint8_t scene_at(float x, float y)
  {
    const ScreenPoint p = at(x, y);
    // The projected y counts buffer rows from the start of bits, with no flip. Nothing checks the
    // range, so the point must project inside the frame.
    return scene.scene_buffer.bits[static_cast<int64_t>(scene.scene_buffer.pitch) * p.y + p.x];
  }
  uint8_t background_at(float x, float y)
  {
    const ScreenPoint p = at(x, y);
    return scene.background_buffer.bits[static_cast<int64_t>(scene.background_buffer.pitch) * p.y + p.x];
  }
  // World point (x, y) at offset (u, v) units inside square (c, r).
  static float wx(int c, float u) { return static_cast<float>(c - 5) * 10.0f + u; }
  // Rows are numbered downwards while world y grows upwards, so v is measured from the square's
  // lower edge. Square (5, 5) covers 0 to 10 on both axes, and the middle of square (3, 1) is
  // (-15, 45).
  static float wy(int r, float v) { return static_cast<float>(5 - r) * 10.0f + v; }
};

TEST_F(ViewTest, SquaresShowTheirKindInBothStyles)
{
  // A square's number is row * 11 + column, so 12, 14 and 16 are columns 1, 3 and 5 of row 1,
  // which the wx and wy arguments below must match.
  set_square(12, SQUARE_SOLID, 0);
  set_square(14, SQUARE_MULTIPLYING, 3, 0, 2);
  set_square(16, SQUARE_SIMPLE, 5);
  for (int flat = 0; flat <= 1; ++flat) {
    SCOPED_TRACE(flat ? "flat" : "normal");
    // The style has to be set before show_board, which builds and draws the board in it.
    current_level->flat_board = static_cast<uint8_t>(flat);
    show_board();
    // Solid: the background, middle and edge alike; again when redrawn alone.
    EXPECT_EQ(scene_at(wx(1, 5), wy(1, 5)), background_at(wx(1, 5), wy(1, 5)));
    EXPECT_EQ(scene_at(wx(1, 0.3f), wy(1, 5)), background_at(wx(1, 0.3f), wy(1, 5)));
    view_redraw_square(12);
    EXPECT_EQ(scene_at(wx(1, 5), wy(1, 5)), background_at(wx(1, 5), wy(1, 5)));
    // Empty: background inside a rim of index 0; flat: index 0 with background between.
    if (flat) {
      EXPECT_EQ(scene_at(wx(3, 5), wy(3, 5)), 0);
      EXPECT_EQ(scene_at(wx(3, 9.5f), wy(3, 5)), background_at(wx(3, 9.5f), wy(3, 5)));
    } else {
      EXPECT_EQ(scene_at(wx(3, 5), wy(3, 5)), background_at(wx(3, 5), wy(3, 5)));
      EXPECT_EQ(scene_at(wx(3, 0.4f), wy(3, 5)), 0);
    }
    // A multiplying block of colour 3 shows 207 where its texture has the key.
    EXPECT_EQ(scene.multiplying_textures[0]->Bits[64 * 10 + 10], 0);
    // A block's own colour is palette index 204 + colour: 3 gives 207 here, and the simple block
    // of colour 5 gives 209 on the next line.
    EXPECT_EQ(scene_at(wx(3, 1.6f), wy(1, 8.3f)), 207);
    EXPECT_EQ(scene_at(wx(5, 5), wy(1, 5)), 209);
  }
}

TEST_F(ViewTest, MissingTexturesAndDamagedIndicesAreDrawnFlat)
{
  set_square(14, SQUARE_MULTIPLYING, 1, 0, 40);  // a factor no texture has
  // The value -300 lies outside any range a clock texture could be picked from, so the block has
  // to fall back to its plain colour.
  set_square(16, SQUARE_CLOCK, 2, -300);
  set_square(18, SQUARE_GLOBAL, 4);
  Texture* global = scene.global_textures[0];
  scene.global_textures[0] = nullptr;
  show_board();
  // The pointer goes back as soon as the frame is drawn, so the scene keeps hold of its texture.
  scene.global_textures[0] = global;
  EXPECT_EQ(scene_at(wx(3, 5), wy(1, 5)), 205);
  EXPECT_EQ(scene_at(wx(5, 5), wy(1, 5)), 206);
  EXPECT_EQ(scene_at(wx(7, 5), wy(1, 5)), 208);
}

TEST_F(ViewTest, RedrawsAreIgnoredInPictureModeAndWhileAFullRedrawWaits)
{
  show_board();
  art_show_picture("title.lbm");
  // The count is taken after the picture is shown, so a copy made for the picture itself can't
  // hide one made by the redraw.
  const size_t blits = scene_log.blits.size();
  set_square(30, SQUARE_SIMPLE, 1);
  view_redraw_square(30);
  EXPECT_EQ(scene_log.blits.size(), blits);

  view_new_board();
  view_redraw_square(30);
  // The waiting full redraw will draw the square anyway, so the request must not be stored; -1
  // means that no square is waiting.
  EXPECT_EQ(scene.square_request, -1);
}

TEST_F(ViewTest, OnlyTheLastOfTwoRedrawsWhileAFrameWaitsIsDrawn)
{
  show_board();
  // With a frame already waiting, a redraw only stores its square number. There is one slot for
  // it, so the request for 32 replaces the one for 30.
  scene.frame_pending = 1;
  set_square(30, SQUARE_SIMPLE, 1);
  set_square(32, SQUARE_SIMPLE, 2);
  view_redraw_square(30);
  view_redraw_square(32);
  view_tick(0);
  // Square 30 still looks empty although its record already holds a block: only the picture lags
  // behind.
  EXPECT_EQ(scene_at(wx(8, 5), wy(2, 5)), background_at(wx(8, 5), wy(2, 5)));
  EXPECT_EQ(scene_at(wx(10, 5), wy(2, 5)), 206);
}

TEST_F(ViewTest, ASquareMeetingTheLightBodyGoesOutInOneCopyWithIt)
{
  show_board();
  const size_t before = scene_log.blits.size();
  set_square(61, SQUARE_SIMPLE, 4);
  view_redraw_square(61);
  ASSERT_EQ(scene_log.blits.size(), before + 1);
  const BlitCall& b = scene_log.blits.back();
  // The copy must span the Light Body's bounds from edge to edge as well as the square, or the
  // window would show one of them out of date. The bounds are inclusive, hence the - 1 on the next
  // line.
  EXPECT_LE(b.src_x, scene.cube_bounds.left);
  EXPECT_GE(b.src_x + b.width - 1, scene.cube_bounds.right);
  EXPECT_EQ(scene_at(wx(6, 5), wy(5, 5)), 208);

  set_square(2, SQUARE_SIMPLE, 4);  // far from the Light Body: a copy of its own
  view_redraw_square(2);
  ASSERT_EQ(scene_log.blits.size(), before + 2);
  EXPECT_LT(scene_log.blits.back().width, 60);
}

// The neighbours keep what they show (their rims lose only the pixels of the shared
// edge), and only the square's own rectangle goes to the window.
TEST_F(ViewTest, ASquareThatTurnsSolidOnANormalBoardIsRedrawnAlone)
{
  show_board();
  const size_t before = scene_log.blits.size();
  set_square(24, SQUARE_SOLID, 0);
  view_redraw_square(24);
  EXPECT_EQ(scene_at(wx(2, 0.4f), wy(2, 5)), background_at(wx(2, 0.4f), wy(2, 5)));
  // Columns 1 and 3 are the neighbours on either side of square 24 (row 2, column 2). Their rims
  // next to the shared edges must still be index 0.
  EXPECT_EQ(scene_at(wx(1, 9.6f), wy(2, 5)), 0);
  EXPECT_EQ(scene_at(wx(3, 0.4f), wy(2, 5)), 0);

  std::array<ScreenPoint, 4> corners;
  for (size_t i = 0; i < corners.size(); ++i)
    view_project_world(scene.cell_geometry[24].outer[i], corners[i]);
  // The expected rectangle is worked out from the outer quad, independently of the redraw. Its
  // right and bottom are inclusive, so the sizes below add 1: columns 100 to 139 make a width of
  // 40.
  const SceneRect own = scene_rect_of(corners.data(), 4);
  ASSERT_EQ(scene_log.blits.size(), before + 1);
  const BlitCall& b = scene_log.blits.back();
  EXPECT_EQ(b.src_x, own.left);
  EXPECT_EQ(b.src_y, own.top);
  EXPECT_EQ(b.width, own.right - own.left + 1);
  EXPECT_EQ(b.height, own.bottom - own.top + 1);
}

TEST_F(ViewTest, ChangesAboveTheMainClientAreaAreCopiedIntoTheBoardWindow)
{
  scene_log.board_window = scene_window(2);
  scene_log.windows[scene_log.board_window] = ScreenWindow(640, 100);
  set_window(640, 300, 100);
  // The origin centres a frame of 480 rows in what remains below the top 100: (300 - 100 - 480) /
  // 2 = -140.
  ASSERT_EQ(scene.scene_origin.y, -140);
  show_board();
  int square = 0;
  // Which squares stick out depends on the view, so the first one is searched for. The counter
  // lives outside the loop, and 121 afterwards means that none was found.
  for (; square < 121; ++square) {
    std::array<ScreenPoint, 4> corners;
    for (size_t i = 0; i < 4; ++i)
      view_project_world(scene.cell_geometry[static_cast<size_t>(square)].outer[i], corners[i]);
    if (scene_rect_of(corners.data(), 4).top + scene.scene_origin.y < 0)
      break;
  }
  ASSERT_LT(square, 121) << "some square reaches above the client area";
  set_square(square, SQUARE_SIMPLE, 2);
  const size_t before = scene_log.blits.size();
  view_redraw_square(square);
  ASSERT_EQ(scene_log.blits.size(), before + 2);
  EXPECT_EQ(scene_log.blits[before + 1].window, scene_log.board_window);
  // The board window's rows start 100 above the main client area, so the origin of -140 becomes
  // -140 + 100 = -40 there.
  EXPECT_EQ(scene_log.blits[before + 1].dest_y, -40);
}

TEST_F(ViewTest, AWindowThatOnlyMovedChangesNothing)
{
  set_window(800, 600, 30);
  const ScenePoint origin = scene.scene_origin;
  // A fit would overwrite this odd distance, so finding it unchanged below proves that no fit ran.
  view_current().distance = 123.0f;
  // The rectangle is still 800 x 600, only at another place on the screen.
  view_set_window_rect(win::RECT{50, 70, 850, 670}, 30);
  EXPECT_EQ(scene.scene_origin.x, origin.x);
  EXPECT_EQ(scene.scene_origin.y, origin.y);
  EXPECT_EQ(view_current().distance, 123.0f) << "no fit";
  EXPECT_EQ(origin.x, 80);
  // Centred in the space below the top 30 rows: (600 - 30 - 480) / 2 = 45, and across (800 - 640)
  // / 2 = 80.
  EXPECT_EQ(origin.y, 45);
}

TEST_F(ViewTest, StartUpFailuresShowTheirMessage)
{
  // The fixture's scene has to be gone first, so that null buffers after a failure are the work of
  // view_init.
  view_shutdown();
  struct Case {
    std::vector<std::string> files;
    int message;
  };
  // Each of the first two cases lacks exactly one picture. The successful case stands last, so the
  // scene is up again when the test ends; -1 means that no message is expected.
  const Case cases[] = {
    {{"art/texture.lbm"}, IDS_CANNOT_READ_TITLE},
    {{"art/title.lbm"}, IDS_CANNOT_READ_TEXTURE},
    {{"art/title.lbm", "art/texture.lbm"}, -1},
  };
  const std::vector<uint8_t> sheet = read_file("art/texture.lbm");
  for (const Case& c : cases) {
    // Each case gets a folder of its own, so files written for one can't make another succeed.
    const std::string folder = "START" + std::to_string(c.message);
    write_file("../" + folder + "/rloops/!102RHYT.WAV", {});
    for (const std::string& f : c.files)
      write_file("../" + folder + "/" + f, f == "art/texture.lbm" ? sheet : read_file("art/title.lbm"));
    win::test::set_module_file_name(("D:\\" + folder + "\\QUIMBALT.EXE").c_str());
    path_init();
    scene_log.message_boxes.clear();
    const int result = view_init(640, 480);
    if (c.message < 0) {
      EXPECT_EQ(result, 0);
      EXPECT_TRUE(scene_log.message_boxes.empty());
    } else {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(scene_log.message_boxes, std::vector<int>{c.message});
      // A failed start must leave no buffer behind, as the next case calls view_init again without
      // a shutdown in between.
      EXPECT_EQ(scene.scene_buffer.bits, nullptr);
      EXPECT_EQ(scene.background_buffer.bits, nullptr);
    }
  }
}

// The projected extent of the Light Body on the corners and halfway through the
// rolls next to them, as the fit measures it.
struct Extent {
  // These are differences between the largest and smallest coordinate, so a width of 639 covers
  // 640 pixels.
  int width;
  int height;
  int min_x;
  int max_x;
};

// Needs view_matrix to be up to date, so callers run camera_set_from_view first. It also resets
// the scene's cube model.
Extent posed_extent()
{
  struct Pose {
    int row, column;
    float tx, ty;
  };
  const float q = static_cast<float>(std::numbers::pi / 4);
  // The turn goes about the model's origin, which the later shift puts on the square's left and
  // lower edges. Column 1 therefore turns about x = -40, the edge it shares with column 0, and row
  // 9 about y = -40, the edge it shares with row 10. That is why the half rolls at those corners
  // start from column 1 or row 9.
  const Pose poses[] = {{0, 0, 0, 0},   {0, 1, 0, -q},  {0, 0, q, 0},   {0, 10, 0, 0},  {0, 10, 0, -q}, {0, 10, q, 0},
                        {10, 0, 0, 0},  {10, 1, 0, -q}, {9, 0, q, 0},   {10, 10, 0, 0}, {10, 10, 0, -q}, {9, 10, q, 0}};
  int min_x = std::numeric_limits<int>::max(), max_x = std::numeric_limits<int>::min();
  int min_r = min_x, max_r = max_x;
  for (const Pose& p : poses) {
    cube_reset_model(10);
    Matrix4 turn;
    if (p.tx != 0)
      matrix_rotate_x(turn, p.tx);
    else
      matrix_rotate_y(turn, p.ty);
    // Each corner is copied, so turning and shifting it leaves the model alone.
    for (Vector3 v : scene.cube_model) {
      if (p.tx != 0 || p.ty != 0)
        matrix_transform_point(turn, v, v);
      v = {v.x + (p.column - 5) * 10.0f, v.y + (5 - p.row) * 10.0f, v.z};
      Vector3 w;
      matrix_transform_point(view_matrix, v, w);
      ScreenPoint s;
      view_project_point(w, s);
      min_x = std::min<int>(min_x, s.x);
      max_x = std::max<int>(max_x, s.x);
      min_r = std::min<int>(min_r, s.y);
      max_r = std::max<int>(max_r, s.y);
    }
  }
  return {max_x - min_x, max_r - min_r, min_x, max_x};
}

// Leaves the tried distance in the current view, so callers save the fitted one beforehand.
bool fits_at(float distance, int width, int height)
{
  view_current().distance = distance;
  camera_set_from_view();
  const Extent e = posed_extent();
  // Strictly less, because an extent of 640 would already take 641 pixels.
  return e.width < width && e.height < height;
}

TEST_F(ViewTest, TheFitEndsOnTheSmallestDistanceAtWhichThePosesFit)
{
  struct Case {
    int width;
    int height;
    float start;
  };
  for (const Case c : {Case{640, 480, 200}, Case{640, 480, 40}, Case{500, 300, 200}, Case{800, 600, 900}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " from " << c.start);
    // Forgets the last size. The first two cases are both 640 x 480, and an unchanged size would
    // count as a mere move and skip the fit.
    scene.window_width = scene.window_height = 0;
    view_current().distance = c.start;
    set_window(c.width, c.height);
    const float fitted = view_current().distance;
    // The frame is at most 640 x 480 and the fit keeps 12 rows free: a window of 500 x 300 leaves
    // 500 x 288, one of 800 x 600 leaves 640 x 468.
    const int w = std::min(c.width, 640), h = std::min(c.height, 480) - 12;
    camera_set_from_view();
    const Extent e = posed_extent();
    EXPECT_LT(e.width, w);
    // The left and right gaps may differ by one pixel when the spare width is odd: an extent of
    // 600 leaves 39, split into 19 and 20.
    EXPECT_LE(std::abs((e.min_x + scene.frame_offset.x) - (639 - (e.max_x + scene.frame_offset.x))), 1) << "centred";
    EXPECT_TRUE(fits_at(fitted, w, h));
    EXPECT_FALSE(fits_at(fitted - 1, w, h));
    if (c.start < fitted) {
      // The fit moves out in whole units, so the fraction of the starting distance survives.
      EXPECT_EQ(std::fmod(fitted - c.start, 1.0f), 0.0f);
    }
    // The last fits_at left fitted - 1 in the view, and a second fit from there would not test
    // that the answer is stable.
    view_current().distance = fitted;
    camera_auto_fit();
    EXPECT_EQ(view_current().distance, fitted) << "a second fit keeps the distance";
  }
}

// Each fit starts from the same distance after one field of the view changed: the fit
// must follow the changed view, not repeat the answer it gave before.
TEST_F(ViewTest, TheFitFollowsEveryChangeOfTheView)
{
  struct Case {
    const char* field;
    float BoardView::*member;
    float value;
  };
  const Case changes[] = {{"rot_x", &BoardView::rot_x, -1.2f},
                          {"rot_y", &BoardView::rot_y, 0.3f},
                          {"rot_z", &BoardView::rot_z, 0.7f},
                          {"fov", &BoardView::fov, 30.0f}};
  set_window(640, 480);
  const float start = view_current().distance;
  for (const Case& c : changes) {
    SCOPED_TRACE(c.field);
    view_current() = DEFAULT_BOARD_VIEW;
    view_current().distance = start;
    // This first fit gives the code an answer for the default view, which it would wrongly reuse
    // if it missed the changed field.
    camera_auto_fit();
    view_current().*c.member = c.value;
    view_current().distance = start;
    camera_auto_fit();
    const float fitted = view_current().distance;
    EXPECT_TRUE(fits_at(fitted, 640, 468));
    // The two checks together pin the distance to one step, with 468 being 480 rows less the 12
    // kept free.
    EXPECT_FALSE(fits_at(fitted - 1, 640, 468));
  }
}

TEST_F(ViewTest, TheFitIsSkippedForAWindowWithNoRoomAndEndsForAnyView)
{
  view_current().distance = 321.0f;
  // No room in three ways: an empty window, a height that the 12 free rows use up entirely, and a
  // negative width.
  for (const auto& size : {std::array<int, 2>{0, 0}, std::array<int, 2>{300, 12}, std::array<int, 2>{-5, 400}}) {
    // None of the sizes is -1, so each counts as new, and only the lack of room can stop the fit.
    scene.window_width = scene.window_height = -1;
    view_set_window_rect(win::RECT{0, 0, size[0], size[1]}, 0);
    EXPECT_EQ(view_current().distance, 321.0f);
  }
  set_window(640, 480);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // In turn: an angle that is no number, no field of view, an enormous distance, a field of view
  // of almost 180 degrees, and a quarter turn about x. A search for the distance might never
  // settle on these.
  const BoardView damaged[] = {{nan, 0, 0, 50, 200}, {-0.8f, 0, 0, 0.0f, 200}, {-0.8f, 0, 0, 50, 1e9f},
                               {-0.8f, 0, 0, 179.9f, 200}, {1.5707963f, 0, 0, 50, 200}};
  for (const BoardView& v : damaged) {
    board_views[0] = v;
    camera_auto_fit();
    EXPECT_TRUE(board_view_usable(board_views[0]));
  }
}

TEST_F(ViewTest, ViewCountsIndicesAndTenths)
{
  view_set_view_count(45);
  // The count is held to 0 to 30.
  EXPECT_EQ(view_get_view_count(), 30);
  view_set_view_count(3);
  EXPECT_EQ(view_get_view_count(), 3);
  view_set_view_count(-4);
  EXPECT_EQ(view_get_view_count(), 0);
  view_set_view_count(3);
  view_select_view(7);
  // Choosing view 7 needs eight views, so the count grows from 3 to 8.
  EXPECT_EQ(view_get_view_count(), 8);
  EXPECT_EQ(view_get_current_view(), 7);
  // 30 is one past the last index, and any index out of range falls back to view 0.
  for (const int index : {-1, 30, 1000}) {
    view_set_current_view(index);
    EXPECT_EQ(view_get_current_view(), 0) << index;
  }
  board_views[0] = DEFAULT_BOARD_VIEW;
  // The getters and setters work in tenths: 50.0 reads as 500, -0.8 as -8 and 200.0 as 2000.
  EXPECT_EQ(view_get_fov(), 500);
  EXPECT_EQ(view_get_rot_x(), -8);
  EXPECT_EQ(view_get_distance(), 2000);
  view_set_fov(455);
  EXPECT_EQ(board_views[0].fov, 45.5f);
  view_set_rot_y(7);
  // 0.7 has no exact float, so a getter that cut off the fraction could return 6 instead of 7.
  EXPECT_EQ(view_get_rot_y(), 7);
}

} // namespace
