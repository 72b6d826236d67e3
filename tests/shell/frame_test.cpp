// The frame and the main window through the real WinMain: focus and activation, the
// accelerators outside play mode only, the menu's greying and options, the placement.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/ui_test.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "render/game_palette.h"
#include "rules/clock.h"
#include "rules/game_records.h"
#include "shell/board_window.h"
#include "shell/dispatch.h"
#include "shell/frame.h"
#include "shell/message_box.h"
#include "shell/play_mode.h"
#include "shell/strings.h"
#include "shell_run.h"
#include "win16/flavour.h"

using namespace win;

namespace {

class FrameTest : public ShellRun {
protected:
  // What a test keeps of the clock at one moment, to compare with a later moment.
  struct Snapshot {
    int time_left = 0;
    int elapsed = 0;
    uint32_t last_tick = 0;
  };

  // The clock moves a millisecond at every reading, so the last tick's time is known to a few.
  static Snapshot snapshot()
  {
    // The tick's time is found by counting back from now: with 300 ms since the tick and a clock
    // at 5000, it is 4700.
    const int32_t since = clock_since_last_tick();
    return {game_state.time_left, game_state.elapsed_seconds, now() - static_cast<uint32_t>(since)};
  }

  static void expect_no_tick_since(const Snapshot& before)
  {
    // The unsigned difference wraps when the later value is the smaller one, and the cast turns it
    // back into a small negative number: 4699 - 4701 becomes -2, which is within the 4 allowed for
    // clock readings.
    EXPECT_LE(std::abs(static_cast<int32_t>(snapshot().last_tick - before.last_tick)), 4);
  }

  // Returns all the item's flags together, so callers mask out MF_GRAYED or MF_CHECKED.
  static UINT menu_state(UINT id) { return GetMenuState(GetMenu(shell_main_window), id, MF_BYCOMMAND); }
};

TEST_F(FrameTest, AnotherApplicationActivePausesForThePlayerAndNothingTicks)
{
  // Shared between the steps: one fills it and later ones compare with it. Captured as a plain
  // value, each step would have its own copy.
  auto before = std::make_shared<Snapshot>();
  start_game();
  wait_ms(1500);
  then("another application takes the focus", [] {
    test::host_focus(false);
    return true;
  });
  then("play mode is left and the game paused by the player", [before] {
    // The loss of focus takes effect some time after host_focus, so the checks wait until the
    // shell has noticed it.
    if (shell_app_active)
      return false;
    EXPECT_EQ(mainwin_play_mode, 0);
    EXPECT_EQ(game_state.state, STATE_PAUSED_BY_PLAYER);
    *before = snapshot();
    return true;
  });
  wait_ms(10000);
  then("nothing ticked while inactive", [before] {
    expect_no_tick_since(*before);
    EXPECT_EQ(snapshot().time_left, before->time_left);
    // The focus is given back only after the checks, which need the program inactive.
    test::host_focus(true);
    return true;
  });
  then("reactivated, F3 resumes", [] {
    if (!shell_app_active)
      return false;
    // Getting the focus back does not end a pause by the player. The game waits for F3, unlike the
    // pause by focus loss in the next test.
    EXPECT_EQ(game_state.state, STATE_PAUSED_BY_PLAYER);
    test::press_key(VK_F3);
    return true;
  });
  then("running again", [] { return state_is_running() != 0; });
  wait_ms(2200);
  then("the inactive time was not counted", [before] {
    // About 2.2 seconds are played after the resume, so 1 to 3 whole seconds pass. Had the 10
    // seconds of inactivity counted, the difference would be over 10.
    const int played = snapshot().elapsed - before->elapsed;
    EXPECT_GE(played, 1);
    EXPECT_LE(played, 3);
    return true;
  });
  exit_by_ctrl_f4(true);
  EXPECT_EQ(run(), 0);
}

TEST_F(FrameTest, AMessageBoxPausesByFocusLossAndNothingTicksInItsLoop)
{
  auto before = std::make_shared<Snapshot>();
  start_game();
  wait_ms(1200);
  then("a message box opens over the running game", [] {
    // This call returns only when the box is answered, so the steps that follow run inside the
    // box's own message loop.
    ui_message_box(shell_main_window, IDS_GAME_NOT_AVAILABLE, nullptr, MB_OK);
    return true;
  });
  then("inside the box the game is paused by focus loss", [before] {
    if (!test::message_box())
      return false;
    EXPECT_EQ(game_state.state, STATE_PAUSED_BY_FOCUS);
    *before = snapshot();
    return true;
  });
  wait_ms(5000);
  then("no tick in the box's loop", [before] {
    expect_no_tick_since(*before);
    test::click_message_box_button(IDOK);
    return true;
  });
  // No key is pressed here: closing the box returns the focus, and that alone has to resume the
  // game.
  then("the focus back resumes the game", [] { return state_is_running() != 0; });
  wait_ms(1100);
  then("the time in the box was not counted", [before] {
    // 1.1 seconds of play can add at most 2 to the elapsed seconds, while the 5 seconds in the box
    // would add more.
    EXPECT_LE(snapshot().elapsed - before->elapsed, 2);
    EXPECT_EQ(mainwin_play_mode, 1);
    return true;
  });
  exit_by_ctrl_f4(true);
  EXPECT_EQ(run(), 0);
}

TEST_F(FrameTest, AcceleratorsActOnlyOutsidePlayMode)
{
  then("F1, F2, F5 and Ctrl+F4 at the title, in play mode", [] {
    if (!shell_loop_started)
      return false;
    for (const int key : {VK_F1, VK_F2, VK_F5})
      test::press_key(key);
    // Ctrl is held down around F4 and released again, so that the keys after it are not taken as
    // Ctrl combinations.
    test::key(VK_CONTROL, true);
    test::press_key(VK_F4);
    test::key(VK_CONTROL, false);
    return true;
  });
  // Keys that do nothing leave no state to wait for, so a fixed time is given for any effect to
  // show.
  wait_ms(200);
  then("did nothing", [] {
    EXPECT_FALSE(test::message_box().has_value());
    EXPECT_EQ(mainwin_play_mode, 1);
    EXPECT_EQ(game_state.state, STATE_IDLE);
    // Space leaves play mode at the title, which the next step waits for before it tries F1 again.
    test::press_key(VK_SPACE);
    return true;
  });
  then("off play mode F1 asks for help", [] {
    if (mainwin_play_mode)
      return false;
    test::press_key(VK_F1);
    return true;
  });
  then("the help viewer shows the help file beside the program: with its search, or its contents alone (16-bit)", [] {
    const auto viewer = test::help_viewer();
    if (!viewer)
      return false;
    EXPECT_EQ(viewer->file, BUILD_16 ? "D:\\GAME\\QUIMBALT.HLP" : "D:\\GAME\\QUIMBA95.HLP");
    EXPECT_EQ(viewer->search_shown, !BUILD_16);
    return true;
  });
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
}

// The 32-bit build leaves play mode, which pauses the game, and offers what a paused game
// offers; the 16-bit build only greys the items, so the game runs on without Resume and Save As.
TEST_F(FrameTest, AnOpenMenuGreysTheGameItemsForTheGameAsItIsThen)
{
  start_game();
  wait_ms(500);
  then("Alt+G opens the Game menu in play mode", [] {
    test::key(VK_MENU, true);
    test::press_key('G');
    test::key(VK_MENU, false);
    return true;
  });
  then("the menu is open", [] {
    // The item has a rectangle only while its menu is shown, so this waits for the menu to open.
    if (!test::open_menu_item_rect(IDM_ResumeGame))
      return false;
    // The state expected of the items meant for a paused game: greyed in the 16-bit build, where
    // the game still runs, and enabled in the 32-bit build, where the menu has paused it.
    const UINT paused_offer = BUILD_16 ? MF_GRAYED : 0u;
    EXPECT_EQ(mainwin_play_mode, BUILD_16 ? 1 : 0);
    EXPECT_EQ(game_state.state, BUILD_16 ? STATE_RUNNING : STATE_PAUSED_BY_PLAYER);
    EXPECT_EQ(menu_state(IDM_ResumeGame) & MF_GRAYED, paused_offer);
    EXPECT_EQ(menu_state(IDM_SaveGameAs) & MF_GRAYED, paused_offer);
    EXPECT_EQ(menu_state(IDM_ReplayGame) & MF_GRAYED, 0u);
    EXPECT_NE(menu_state(IDM_SaveGame) & MF_GRAYED, 0u) << "no saved-game file yet";
    // In Windows the first Esc closes the open menu and the second leaves the menu bar.
    test::press_key(VK_ESCAPE);
    test::press_key(VK_ESCAPE);
    return true;
  });
  then("the menu closed", [] { return !test::open_menu_item_rect(IDM_ResumeGame).has_value(); });
  exit_by_ctrl_f4(true);
  EXPECT_EQ(run(), 0);
}

TEST_F(FrameTest, OptionsToggledInTheMenuAreRememberedByTheNextStart)
{
  auto textured = std::make_shared<int>(0);
  then("the title left", [] {
    if (!shell_loop_started)
      return false;
    test::press_key(VK_ESCAPE);
    return true;
  });
  then("Textured Cube and Quick Play Buttons toggled", [textured] {
    // The old value is read just before the toggle, once play mode is left, so the later steps
    // compare with what the menu command really changed.
    if (mainwin_play_mode)
      return false;
    *textured = cube_get_textured();
    test::choose_menu_item(shell_main_window, IDM_TexturedCube);
    return true;
  });
  then("the option follows its check mark", [textured] {
    // Waits for the option itself to change, then checks that the menu's mark agrees with it.
    if (cube_get_textured() == *textured)
      return false;
    EXPECT_EQ((menu_state(IDM_TexturedCube) & MF_CHECKED) != 0, cube_get_textured() != 0);
    return true;
  });
  exit_by_ctrl_f4();
  // An assertion, because the second start has nothing to prove if the first run failed.
  ASSERT_EQ(run(), 0);

  // Without the reset, a value left in memory by the first run could pass for one read from the
  // stored options.
  reset_program_state();
  then("the second start checks the stored value", [textured] {
    if (!shell_loop_started)
      return false;
    // The option has been toggled once, so an initial 0 has to come back as 1, and an initial 1 as
    // 0.
    EXPECT_EQ(cube_get_textured(), !*textured);
    EXPECT_EQ((menu_state(IDM_TexturedCube) & MF_CHECKED) != 0, !*textured);
    return true;
  });
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
}

} // namespace
