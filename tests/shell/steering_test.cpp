// Steering: the key bindings with the keypad, the held-key logic and mouse steering
// from the parked centre, through the running program.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui_test.h"
#include "platform/user/input.h"
#include "render/cube.h"
#include "rules/game_records.h"
#include "shell/key_bindings.h"
#include "shell/play_mode.h"
#include "shell/steering.h"
#include "shell_run.h"
#include "tests/rules/path_search.h"

using namespace win;

namespace {

class KeyBindingTest : public ::testing::Test {
protected:
  void TearDown() override { bind(VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN); }

  static void bind(int left, int right, int up, int down)
  {
    ui_set_cube_key(DIR_LEFT, left);
    ui_set_cube_key(DIR_RIGHT, right);
    ui_set_cube_key(DIR_UP, up);
    ui_set_cube_key(DIR_DOWN, down);
  }
};

TEST_F(KeyBindingTest, KeysAndTheKeypadWhileABindingIsItsArrow)
{
  struct Case {
    std::array<int, 4> keys;
    int key;
    int direction;
  };
  const std::array<int, 4> arrows{VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
  const Case cases[] = {
      {arrows, VK_LEFT, DIR_LEFT},
      {arrows, VK_DOWN, DIR_DOWN},
      {arrows, VK_NUMPAD4, DIR_LEFT},
      {arrows, VK_NUMPAD6, DIR_RIGHT},
      {arrows, VK_NUMPAD8, DIR_UP},
      {arrows, VK_NUMPAD2, DIR_DOWN},
      {arrows, VK_NUMPAD5, DIR_NONE},
      {arrows, 'A', DIR_NONE},
      {{'A', VK_RIGHT, VK_UP, VK_DOWN}, 'A', DIR_LEFT},
      {{'A', VK_RIGHT, VK_UP, VK_DOWN}, VK_NUMPAD4, DIR_NONE},
      {{'A', VK_RIGHT, VK_UP, VK_DOWN}, VK_LEFT, DIR_NONE},
      {{'A', VK_RIGHT, VK_UP, VK_DOWN}, VK_NUMPAD6, DIR_RIGHT},
      // Two directions on one key: the first of left, right, up, down.
      {{VK_LEFT, 'Q', 'Q', VK_DOWN}, 'Q', DIR_RIGHT},
      {{VK_SPACE, VK_RIGHT, VK_UP, VK_SPACE}, VK_SPACE, DIR_LEFT},
  };
  for (const Case& c : cases) {
    bind(c.keys[0], c.keys[1], c.keys[2], c.keys[3]);
    EXPECT_EQ(ui_key_to_direction(c.key), c.direction) << c.key;
  }
}

class MouseSteeringTest : public ShellRun {
protected:
  // The first roll of the way to the life force, asked of the mouse by a move from the
  // centre of offset times its unit vector plus side pixels across it.
  void move_towards_goal(int offset, int side, const std::shared_ptr<int>& direction)
  {
    then("a move from the centre", [=] {
      if (cube_is_rolling() || !state_is_running())
        return false;
      *direction = path_to_life_force().direction;
      if (*direction < 0)
        return false;
      const bool across = *direction < DIR_UP;
      const int sign = *direction == DIR_LEFT || *direction == DIR_UP ? -1 : 1;
      const int along = sign * offset;
      test::move_mouse({mainwin_centre.x + (across ? along : side), mainwin_centre.y + (across ? side : along)});
      return true;
    });
  }

  void expect_roll(bool rolls, const std::shared_ptr<int>& square)
  {
    wait_ms(250);
    then(rolls ? "it rolled" : "it did not roll", [=] {
      EXPECT_EQ(game_state.cube_square != *square, rolls);
      return true;
    });
  }
};

TEST_F(MouseSteeringTest, AMoveMustGoBeyondTheSensitivityAlongItsAxis)
{
  auto direction = std::make_shared<int>(DIR_NONE);
  auto square = std::make_shared<int>(-1);
  start_game();
  then("sensitivity 10", [square] {
    mainwin_set_mouse_sensitivity(10);
    *square = game_state.cube_square;
    return true;
  });
  move_towards_goal(10, 0, direction);
  expect_roll(false, square);
  then("back to the centre", [] {
    test::move_mouse(mainwin_centre);
    return true;
  });
  move_towards_goal(11, 0, direction);
  expect_roll(true, square);
  exit_by_ctrl_f4(true);
  EXPECT_EQ(run(), 0);
}

} // namespace
