/*
 * Builds the state that the scene tests share, takes it down again and copies frames out for
 * comparison. SetUp resets the doubles and gives them a main window, prepares a level and its art,
 * and then starts the view, which TearDown ends before the level goes. Tests describe a board
 * through set_square or fill_sample_board and draw it with show_board; start_rolling_level does
 * both for a level in play. The state lives in globals such as game_state, scene and scene_log, so
 * what a test leaves in them must be set again for the next.
 */
#include "scene_fixture.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "art_dir.h"
#include "files/levelset.h"
#include "flow_doubles.h"
#include "render/board_views.h"
#include "render/cube.h"
#include "render/scene_impl.h"
#include "render/view.h"
#include "rules/game_records.h"
#include "scene_doubles.h"

namespace {

// A name of up to NAME_FIELD characters; a field that it fills has no NUL.
void copy_name(char* field, const char* name)
{
  // Clearing comes first because the copy brings no NUL: "ab" over "dawn.lbm" would otherwise read
  // "abwn.lbm".
  std::memset(field, 0, NAME_FIELD);
  std::memcpy(field, name, std::min(std::strlen(name), static_cast<size_t>(NAME_FIELD)));
}

} // namespace

// The result is a copy, so it keeps its pixels when later ticks draw into the buffer.
Frame frame_of(const BufferHeader& buffer)
{
  Frame f{buffer.width, buffer.height, std::vector<uint8_t>(static_cast<size_t>(buffer.width) * buffer.height)};
  for (int y = 0; y < buffer.height; ++y) {
    // Rows are stored bottom up and pitch bytes apart, so y = 0 of 480 reads stored row 479, and
    // only width bytes of it are taken.
    const uint8_t* row = buffer.bits + static_cast<int64_t>(buffer.pitch) * (buffer.height - 1 - y);
    std::copy(row, row + buffer.width, f.pixels.begin() + static_cast<int64_t>(y) * buffer.width);
  }
  return f;
}

std::filesystem::path SceneTest::host(const std::string& relative) { return art_dir_host(relative); }

void SceneTest::write_file(const std::string& relative, const std::vector<uint8_t>& bytes)
{
  art_dir_write(relative, bytes);
}

std::vector<uint8_t> SceneTest::read_file(const std::string& relative)
{
  std::ifstream in(host(relative), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SceneTest::SetUp()
{
  use_sample_art_dir();
  scene_doubles_reset();
  flow_doubles_reset();
  main_window = scene_window(1);
  scene_log.windows[main_window] = ScreenWindow(640, 480);
  scene_log.target = main_window;

  game_state = GameState{};
  ASSERT_EQ(game_alloc_level_arrays(), LEVEL_ARRAYS_OK);
  game_set_level_count(1);
  levelset_set_texture("texture.lbm");
  set_level_art("dawn.lbm", "dawn.lbm");

  scene_reset();
  // Tests may select another view, and this global would carry it over.
  current_board_view = 0;
  ASSERT_EQ(view_init(640, 480), 0);
  cube_place(60, 0);
  set_window(640, 480);
}

void SceneTest::TearDown()
{
  view_shutdown();
  game_free_level_arrays();
  leave_sample_art_dir();
}

void SceneTest::set_level_art(const char* background, const char* palette)
{
  copy_name(current_level->background, background);
  copy_name(current_level->palette, palette);
}

void SceneTest::set_square(int square, int kind, int colour, int value, int factor)
{
  // The index is not checked: square must be 0 to 120, column plus 11 times row.
  BoardSquare& s = game_state.board[square];
  s.kind = static_cast<uint8_t>(kind);
  s.colour = static_cast<int8_t>(colour);
  s.value = static_cast<int16_t>(value);
  s.factor = static_cast<int16_t>(factor);
}

// Rows 0 to 4 hold the simple, multiplying, global, clock and life-force kinds in the
// six colours (factors 2 to 7, clock values 10 to 35); row 6 has solid squares, the
// Light Body stands on square 60 and the rest is empty.
void SceneTest::fill_sample_board()
{
  for (int k = 0; k < 6; ++k) {
    // 2 * k puts the six colours on every second column, 0 to 10; the rows below use columns 2 to
    // 7.
    set_square(0 * 11 + 2 * k % 11, SQUARE_SIMPLE, k);
    set_square(1 * 11 + k + 2, SQUARE_MULTIPLYING, k, 0, 2 + k);
    set_square(2 * 11 + k + 2, SQUARE_GLOBAL, k);
    set_square(3 * 11 + k + 2, SQUARE_CLOCK, k, 10 + 5 * k);
    set_square(4 * 11 + k + 2, SQUARE_LIFE_FORCE, k);
  }
  // Two more squares, 42 and 43, add a factor of 9 and a clock value of 50, beyond what the loop
  // gives.
  set_square(3 * 11 + 9, SQUARE_MULTIPLYING, 3, 0, 9);
  set_square(3 * 11 + 10, SQUARE_CLOCK, 1, 50);
  // The even columns become solid, so square 71 below the Light Body stays open.
  for (int c = 0; c < 11; c += 2)
    set_square(6 * 11 + c, SQUARE_SOLID, 0);
  set_square(60, SQUARE_CUBE, 0);
  game_state.cube_square = 60;
}

void SceneTest::set_window(int width, int height, int top_inset)
{
  // The new ScreenWindow replaces the old one with its pixels, and the view is told the same size
  // so that both agree.
  scene_log.windows[main_window] = ScreenWindow(width, height);
  view_set_window_rect(win::RECT{0, 0, width, height}, top_inset);
}

void SceneTest::show_board()
{
  view_new_board();
  view_tick(0);
}

void SceneTest::start_rolling_level()
{
  game_state.state = STATE_RUNNING;
  game_state.life_forces_left = 1;
  // Square 120 is the far corner, out of reach of a single roll from 60.
  game_state.life_force_square = 120;
  set_square(120, SQUARE_LIFE_FORCE, 2);
  set_square(60, SQUARE_CUBE, 0);
  game_state.cube_square = 60;
  cube_place(60, 0);
  show_board();
  // Fixed frame counts make the steps independent of any measured speed: 200 / 10 = 20 ms.
  cube_set_roll_frames(10, 10);
  cube_set_roll_period(200);
}
