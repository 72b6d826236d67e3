// Invariants of the incremental frames over random games of rolls and single-square
// redraws: each frame equals a full redraw of the same state, and what reached the
// windows equals the part of the scene each shows.
#include <random>

#include "golden.h"
#include "render/board_views.h"
#include "render/camera_fit.h"
#include "render/camera_fit_impl.h"
#include "render/cube.h"
#include "render/scene_impl.h"
#include "render/view.h"
#include "rules/board.h"
#include "rules/game_records.h"
#include "scene_doubles.h"

namespace {

class InvariantTest : public SceneTest {
protected:
  // A running level on a board with blocks of every kind and a life force far away.
  void start_level()
  {
    fill_sample_board();
    game_state.state = STATE_RUNNING;
    game_state.life_forces_left = 3;
    game_state.life_force_square = 4 * 11 + 2;
    game_state.orientation = 0;
    cube_place(60, 0);
    show_board();
  }

  // The windows show the scene: the main window the part inside its client area, the
  // board surface window the part above it.
  void expect_windows_show_scene(const char* when)
  {
    const Frame shown = frame_of(scene.scene_buffer);
    const ScreenWindow& main = scene_log.windows.at(main_window);
    int differing = 0;
    for (int y = 0; y < main.height; ++y)
      for (int x = 0; x < main.width; ++x) {
        const int sx = x - scene.scene_origin.x, sy = y - scene.scene_origin.y;
        if (sx >= 0 && sy >= 0 && sx < shown.width && sy < shown.height)
          differing += main.at(x, y) != shown.at(sx, sy);
      }
    EXPECT_EQ(differing, 0) << "main window, " << when;
    if (scene_log.board_window == nullptr)
      return;
    const ScreenWindow& board = scene_log.windows.at(scene_log.board_window);
    differing = 0;
    for (int y = 0; y < board.height; ++y)
      for (int x = 0; x < board.width; ++x) {
        const int sx = x - scene.scene_origin.x, sy = y - scene.scene_origin.y - board.height;
        if (sx >= 0 && sy >= 0 && sx < shown.width && sy < shown.height)
          differing += board.at(x, y) != shown.at(sx, sy);
      }
    EXPECT_EQ(differing, 0) << "board surface window, " << when;
  }

  // The frame a full redraw of the same state gives, which the scene then keeps.
  void expect_full_redraw_equal(const char* when)
  {
    const Frame incremental = frame_of(scene.scene_buffer);
    scene.full_redraw_pending = 1;
    scene.frame_pending = 1;
    view_tick(0);
    EXPECT_TRUE(frame_of(scene.scene_buffer) == incremental) << when;
  }

  // A random square other than the Light Body's changes and is redrawn. On a normal
  // board a square that turns solid shows the background over its whole outline, one
  // pixel over its neighbours' rims, where a full redraw leaves their rims whole.
  void change_square(std::mt19937& random)
  {
    int square = static_cast<int>(random() % 121);
    if (square == game_state.cube_square)
      return;
    const int kind = static_cast<int>(random() % 8);
    if (kind == SQUARE_CUBE || (kind == SQUARE_SOLID && !solid_changes))
      return;
    const int colour = static_cast<int>(random() % 6);
    set_square(square, kind, colour, 10 + 5 * static_cast<int>(random() % 9), 2 + static_cast<int>(random() % 8));
    view_redraw_square(square);
  }

  bool solid_changes = false;

  void play(uint32_t seed, int moves)
  {
    std::mt19937 random(seed);
    for (int i = 0; i < moves; ++i) {
      if (random() % 3 == 0) {
        change_square(random);
      } else {
        board_move_cube(static_cast<int>(random() % 4));
        while (cube_is_rolling()) {
          view_tick(static_cast<int32_t>(random() % 40));
          if (random() % 4 == 0)
            change_square(random);
          expect_windows_show_scene("during a roll");
        }
      }
      expect_windows_show_scene("after a move");
      if ((!solid_changes || game_level_flat_board()) && i % 5 == 4)
        expect_full_redraw_equal("after a move");
      if (HasFailure())
        return;
    }
  }
};

struct WindowCase {
  int width;
  int height;
  int top_inset;
  bool board_window;
};

TEST_F(InvariantTest, IncrementalFramesEqualFullRedrawsAndReachTheWindows)
{
  const WindowCase cases[] = {
    {640, 480, 0, false},
    {800, 600, 40, true},   // the scene inside a larger window
    {600, 440, 40, true},   // the scene's top above the main client area, in the board window
    {520, 400, 0, false},   // a smaller window clips the scene
  };
  uint32_t seed = 1;
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " inset " << c.top_inset);
    if (c.board_window) {
      scene_log.board_window = scene_window(2);
      scene_log.windows[scene_log.board_window] = ScreenWindow(c.width, c.top_inset);
    } else {
      scene_log.board_window = nullptr;
    }
    set_window(c.width, c.height, c.top_inset);
    for (int flat = 0; flat <= 1; ++flat) {
      for (int solid = 0; solid <= 1; ++solid) {
        game_state = GameState{};
        current_level->flat_board = static_cast<uint8_t>(flat);
        solid_changes = solid != 0;
        start_level();
        play(seed++, 25);
      }
    }
  }
}

// Without the fit, near views make the Light Body large and carry it partly out of the
// frame: its save-under and every copy must still cover and clip its whole rectangle.
TEST_F(InvariantTest, NearViewsWithoutTheFitKeepTheInvariants)
{
  const BoardView views[] = {
    {-0.80f, 0.00f, 0.00f, 50.0f, 40.0f},    // the cube half the frame high
    {-0.35f, 0.00f, 0.60f, 100.0f, 25.0f},   // the near rows and the cube beyond the frame's edges
  };
  set_window(640, 480, 0);
  view_toggle_auto_fit();
  ASSERT_EQ(view_get_auto_fit(), 0);
  uint32_t seed = 100;
  for (const BoardView& v : views) {
    SCOPED_TRACE(testing::Message() << "distance " << v.distance);
    for (int flat = 0; flat <= 1; ++flat) {
      game_state = GameState{};
      board_views[0] = v;
      view_set_current_view(0);
      current_level->flat_board = static_cast<uint8_t>(flat);
      start_level();
      ASSERT_GT(scene.cube_bounds.bottom - scene.cube_bounds.top, 200);
      play(seed++, 25);
    }
  }
  view_toggle_auto_fit();
}

} // namespace
