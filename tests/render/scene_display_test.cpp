// The board scene on the emulated 256-colour display of the window layer: the title
// and the board reach the screen as the scene's indices, entries 10 to 245 in the
// picture's colours, and colour cycling recolours the screen without a copy.
#include <gtest/gtest.h>

#include <cstring>

#include "art_dir.h"
#include "display_window.h"
#include "files/levelset.h"
#include "platform/ui_test.h"
#include "platform/user/window.h"
#include "render/art.h"
#include "render/cube.h"
#include "render/game_palette.h"
#include "render/game_palette_impl.h"
#include "render/gdrv_display.h"
#include "render/scene_impl.h"
#include "render/view.h"
#include "rules/game_records.h"
#include "scene_doubles.h"

namespace {

// Runs the scene against a window of the emulated window layer, so that its indices and colours
// can be read back from the screen. SetUp goes from the window to the level's art, then the
// display driver, then the view; shown() and scene_index() give the two sides that the tests
// compare.
class SceneDisplayTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    main = open_display_window(0, 0, 700, 540);
    ASSERT_NE(main, nullptr);
    use_sample_art_dir();
    scene_doubles_reset();
    game_state = GameState{};
    ASSERT_EQ(game_alloc_level_arrays(), LEVEL_ARRAYS_OK);
    game_set_level_count(1);
    levelset_set_texture("texture.lbm");
    // sizeof counts the closing NUL, so the name ends properly whatever the field held before.
    std::memcpy(current_level->background, "dawn.lbm", sizeof "dawn.lbm");
    std::memcpy(current_level->palette, "dawn.lbm", sizeof "dawn.lbm");
    scene_reset();
    gdrv_init(nullptr, main);
    ASSERT_EQ(view_init(640, 480), 0);
    win::GetClientRect(main, &client);
    view_set_window_rect(client, 0);
  }
  void TearDown() override
  {
    // Teardown goes backwards: the view ends while the display driver and the level arrays it was
    // started with still exist.
    view_shutdown();
    gdrv_shutdown();
    game_free_level_arrays();
    leave_sample_art_dir();
    win::test::reset();
  }

  // What the screen shows now: its indices and the composed frame's colours.
  struct Shown {
    int width = 0;
    int left = 0;  // where the scene's top-left pixel lies in the host window's image
    int top = 0;
    std::vector<uint8_t> screen;
    std::vector<uint32_t> frame;
    // The width is that of the whole window image, not of the scene, so scene coordinates are
    // shifted by left and top first.
    size_t at(int sx, int sy) const { return static_cast<size_t>(top + sy) * width + static_cast<size_t>(left + sx); }
    uint8_t index(int sx, int sy) const { return screen[at(sx, sy)]; }
    // The mask drops the top byte, which colour_of leaves at zero, so that the two can be
    // compared.
    uint32_t colour(int sx, int sy) const { return frame[at(sx, sy)] & 0xFFFFFF; }
  };
  Shown shown() const
  {
    Shown s;
    // The scene's origin is in client coordinates. Going through screen coordinates and taking off
    // the window's corner adds the frame and caption that the image includes.
    win::POINT p{scene.scene_origin.x, scene.scene_origin.y};
    win::ClientToScreen(main, &p);
    win::RECT window{};
    win::GetWindowRect(main, &window);
    s.left = p.x - window.left;
    s.top = p.y - window.top;
    int h = 0;
    s.screen = win::test::screen(&s.width, &h);
    s.frame = win::test::composed_frame(&s.width, &h);
    return s;
  }
  static uint8_t scene_index(int x, int y)
  {
    const BufferHeader& frame = scene.scene_buffer;
    // The buffer's rows run from the bottom up: in a frame 480 high, y = 100 is stored row 379.
    return frame.bits[static_cast<int64_t>(frame.pitch) * (frame.height - 1 - y) + x];
  }
  static uint32_t colour_of(const PaletteEntry& e) { return uint32_t{e.red} << 16 | uint32_t{e.green} << 8 | e.blue; }

  win::HWND main = nullptr;
  win::RECT client{};
};

TEST_F(SceneDisplayTest, TheTitleShowsInItsColoursAndItsWordmarkCycles)
{
  ASSERT_EQ(scene.can_animate, 1);
  view_show_title();
  const int x = 130, y = 100;  // inside the wordmark's first letter
  const uint8_t index = scene_index(x, y);
  // The test needs a pixel whose entry cycles, so it stops here if the art has another index at
  // this place.
  ASSERT_GE(index, 140);
  const Shown before = shown();
  EXPECT_EQ(before.index(x, y), index);
  EXPECT_EQ(before.colour(x, y), colour_of(scene.game_palette[index]));

  // One whole period gives one step. The colour expected before it comes from game_palette, which
  // keeps the picture, and after it from shadow_palette, which holds the rotated colours.
  palette_cycle_timer(CYCLE_PERIOD_MS);
  const Shown after = shown();
  EXPECT_EQ(after.index(x, y), index) << "nothing was copied";
  EXPECT_EQ(after.colour(x, y), colour_of(scene.shadow_palette[index]));
  EXPECT_NE(after.colour(x, y), before.colour(x, y));
}

TEST_F(SceneDisplayTest, TheBoardAndARollReachTheScreen)
{
  game_state.state = STATE_RUNNING;
  game_state.life_forces_left = 1;
  game_state.life_force_square = 0;
  game_state.board[0].kind = SQUARE_LIFE_FORCE;
  game_state.board[60].kind = SQUARE_CUBE;
  game_state.cube_square = 60;
  cube_place(60, 0);
  view_new_board();
  view_tick(0);
  cube_start_roll(DIR_UP);
  // Each tick lasts as long as one step, so the screen is built up from several partial updates
  // before it is compared.
  for (int i = 0; i < 4; ++i)
    view_tick(scene.roll_step_period);
  const Shown s = shown();
  int differing = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const uint8_t index = s.index(x, y);
      // Entries outside this range do not take the picture's colours, so for them only the index
      // is compared.
      const bool picture_entry = index >= FIRST_ANIMATED_ENTRY && index <= LAST_ANIMATED_ENTRY;
      const bool shown_colour = !picture_entry || s.colour(x, y) == colour_of(scene.shadow_palette[index]);
      // A pixel adds at most 1, so a broken frame gives one failure with a count and not up to
      // 307,200 messages.
      differing += index != scene_index(x, y) || !shown_colour;
    }
  EXPECT_EQ(differing, 0);
}

} // namespace
