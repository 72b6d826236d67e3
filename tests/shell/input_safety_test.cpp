// Keys and mouse events that arrive while a roll animates, while a message box runs its own
// loop, or while the program shuts down do nothing harmful.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui_test.h"
#include "platform/user/input.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "render/cube.h"
#include "rules/game_records.h"
#include "shell/frame.h"
#include "shell/message_box.h"
#include "shell/play_mode.h"
#include "shell/strings.h"
#include "shell_run.h"

using namespace win;

namespace {

class InputSafetyTest : public ShellRun {
protected:
  // Every key of the game and a few clicks and moves at once.
  static void flood()
  {
    // The letters are written as int because the braced list needs a single type, and the VK_
    // constants are ints.
    for (const int key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_NUMPAD8, VK_F2, VK_F3, VK_F5, VK_F1, int{'N'}, int{'P'}, int{'R'}})
      test::press_key(key);
    RECT r{};
    GetWindowRect(shell_main_window, &r);
    test::move_mouse({r.left + 5, r.top + 5});
    test::move_mouse({r.right - 5, r.bottom - 5});
  }
};

TEST_F(InputSafetyTest, DuringARollAModalLoopAndTheShutDown)
{
  start_game();
  then("keys and the mouse during a roll", [] {
    if (!cube_is_rolling()) {
      // Until a roll has begun, each try presses the two keys again, but only in a running game.
      // The flood is sent on the first try that finds the cube rolling.
      if (!state_is_running())
        return false;
      test::press_key(VK_RIGHT);
      test::press_key(VK_DOWN);
      return false;
    }
    flood();
    return true;
  });
  wait_ms(1000);
  then("the game runs on, the Light Body on the board", [] {
    // The flood contains keys that may pause or end the game, so any of these states is accepted.
    // What matters is that the cube's square stays on the board.
    EXPECT_TRUE(state_is_running() || state_is_paused() || game_state.state == STATE_IDLE);
    EXPECT_GE(game_state.cube_square, 0);
    EXPECT_LT(game_state.cube_square, BOARD_SQUARES);
    return true;
  });
  then("a box over the running game", [] {
    // Goes on only when the game runs and no box is left from the flood.
    if (test::message_box() || !state_is_running())
      return false;
    ui_message_box(shell_main_window, IDS_GAME_NOT_AVAILABLE, nullptr, MB_OK);
    return true;
  });
  then("keys and the mouse while the box is open", [] {
    if (!test::message_box())
      return false;
    flood();
    // Ctrl+F4 outside the box would end the program, so it is tried here as well, and must not get
    // past the box.
    test::key(VK_CONTROL, true);
    test::press_key(VK_F4);
    test::key(VK_CONTROL, false);
    return true;
  });
  wait_ms(500);
  then("the box, the game and the program are still there", [] {
    EXPECT_NE(game_state.state, STATE_IDLE);
    EXPECT_TRUE(IsWindow(shell_main_window));
    // One of the keys may already have answered the box, so Enter is sent only if it is still
    // open.
    if (test::message_box())
      test::press_key(VK_RETURN);
    return true;
  });
  then("the box closed", [] { return !test::message_box().has_value(); });
  exit_by_ctrl_f4();
  then("keys and the mouse at the save alert as the program ends; its N answers No", [] {
    if (!test::message_box())
      return false;
    // The N among the flood's keys answers the alert, so the program can end without a click.
    flood();
    return true;
  });
  EXPECT_EQ(run(), 0);
  // The options must still be written when keys and the mouse disturb the shutdown.
  EXPECT_NE(folders.options_ini().find("Last Game Played=First Light"), std::string::npos);
}

} // namespace
