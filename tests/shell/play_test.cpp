// The game played through the real WinMain by injected input, as a player would.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "files/levelset.h"
#include "platform/ui_test.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "shell/board_window.h"
#include "shell/dispatch.h"
#include "shell/frame.h"
#include "shell/play_mode.h"
#include "shell_run.h"
#include "steering.h"
#include "win16/flavour.h"

using namespace win;

namespace {

// Plays whole games by queued steps: each sends input or waits, by returning false, until the
// program's state shows that the last input took effect. Input is therefore sent in one step and
// its result checked in the next. The steps read the game's own globals, such as game_state and
// mainwin_play_mode, beside the windows and the drawn picture. Values that one step leaves for
// another are held in shared pointers, and run() plays the queue before the test looks at the
// files.
class PlayTest : public ShellRun {
protected:
  // The title is up and the loop runs.
  void title_shown()
  {
    then("the title", [] { return shell_loop_started == 1; });
  }

  // Gives the area in coordinates of the window's picture, for counting colours. With the window's
  // top at 100 and the client area starting at 140 on the screen, the strip is 40 high, so a
  // client height of 600 gives top 40 and bottom 640.
  static RECT client_area()
  {
    RECT client{};
    GetClientRect(shell_main_window, &client);
    POINT origin = screen_point(shell_main_window, 0, 0);
    RECT window{};
    GetWindowRect(shell_main_window, &window);
    // The screen is the host window: the strip above the client area is part of it.
    const LONG top = origin.y - window.top;
    return {0, top, client.right, top + client.bottom};
  }

  // OK to the high-score name entry that the pause after a won game opens.
  void enter_name_of_the_win()
  {
    then("OK to the name entry", [] {
      const HWND dialog = GetActiveWindow();
      // No window may be active for a moment while the dialog opens, so null also means waiting.
      if (!dialog || dialog == shell_main_window)
        return false;
      test::press_key(VK_RETURN);
      return true;
    });
  }

  // The score board's pane while the status window shows, else null.
  static HWND score_pane()
  {
    // The pane is the status window's first child. Null tells that the status window is gone,
    // which the end of the game is checked by.
    const HWND status = FindWindow("BLD_qm_score", "qm_score");
    return status ? GetWindow(status, GW_CHILD) : nullptr;
  }

  static std::string control_text(HWND pane, int id)
  {
    char text[128] = "";
    GetDlgItemText(pane, id, text, sizeof text);
    return text;
  }

  // The score board's level text for a game level of this game.
  static std::string level_text(int number)
  {
    char text[32];
    // Both numbers are padded to three places and a space ends the text: level 1 of 30 reads
    // "Level:   1 of  30 ". The count comes from game_state, so a game must be loaded.
    std::snprintf(text, sizeof text, "Level: %3d of %3d ", number, game_state.main_level_count);
    return text;
  }
};

TEST_F(PlayTest, TitleCyclesUntilEscThenCtrlF4Exits)
{
  auto palette_at_start = std::make_shared<std::array<PALETTEENTRY, 256>>();
  then("the title shows in play mode with a free cursor, captured in the 16-bit build", [&] {
    if (!shell_loop_started)
      return false;
    EXPECT_EQ(mainwin_play_mode, 1);
    // The 16-bit build holds the mouse captured during the title, so there the cursor is not free.
    EXPECT_EQ(mainwin_cursor_free, BUILD_16 ? 0 : 1);
    EXPECT_EQ(GetCapture() == shell_main_window, BUILD_16);
    EXPECT_NE(ui_board_window_handle(), nullptr);
    // A display count of zero or more means that the cursor is visible.
    EXPECT_GE(test::cursor().display_count, 0);
    *palette_at_start = test::hardware_palette();
    return true;
  });
  // Gives the colour cycling time to change the palette, which is then compared with the copy
  // taken above.
  wait_ms(500);
  then("the title's colours cycle", [&] {
    const auto now = test::hardware_palette();
    EXPECT_NE(std::memcmp(now.data(), palette_at_start->data(), sizeof now), 0);
    EXPECT_GT(distinct_indices(client_area()), 8);
    test::press_key(VK_ESCAPE);
    return true;
  });
  then("Esc leaves play mode", [] {
    // Play mode ends some time after Esc; only then must the board window and the capture be gone.
    if (mainwin_play_mode)
      return false;
    EXPECT_EQ(ui_board_window_handle(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    return true;
  });
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
  EXPECT_NE(folders.options_ini().find("[Quimbalt Options]"), std::string::npos);
}

TEST_F(PlayTest, GamePlayedFromTheTitleToARankedWin)
{
  title_shown();
  then("a click leaves the title's play mode", [] {
    RECT r{};
    GetWindowRect(shell_main_window, &r);
    test::click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    return true;
  });
  then("the quick-play button plays the first Quickening set", [] {
    const HWND play = GetDlgItem(shell_main_window, QUICK_PLAY_REPLAY);
    // The button can be clicked only once the title's play mode is over and the button exists.
    if (mainwin_play_mode || !play)
      return false;
    char label[80] = "";
    GetDlgItemText(shell_main_window, QUICK_PLAY_REPLAY, label, sizeof label);
    EXPECT_STREQ(label, "&Play Game: First Light");
    RECT r{};
    GetWindowRect(play, &r);
    test::click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    return true;
  });
  then("the game runs in play mode", [] {
    if (!state_is_running())
      return false;
    EXPECT_EQ(mainwin_play_mode, 1);
    // Below zero the cursor is hidden, as it must be while a game runs.
    EXPECT_LT(test::cursor().display_count, 0);
    EXPECT_NE(ui_board_window_handle(), nullptr);
    return true;
  });
  then("a level won with the arrow keys", win_level_by_keys());
  then("a level won with the mouse", win_level_by_mouse());
  then("the board shows", [] {
    EXPECT_GT(distinct_indices(client_area()), 8);
    test::press_key(VK_ESCAPE);
    return true;
  });
  then("Esc pauses", [] {
    // The pause must be seen before F3 is sent, or there would be nothing to resume.
    if (!state_is_paused())
      return false;
    EXPECT_EQ(mainwin_play_mode, 0);
    test::press_key(VK_F3);
    return true;
  });
  then("F3 resumes", [] { return state_is_running() && mainwin_play_mode == 1; });
  // Holds a copy of the game as it stands, paused, while the file chooser is open: what the loaded
  // game must match later.
  auto saved = std::make_shared<GameState>();
  then("Esc, then Save Game As", [] {
    test::press_key(VK_ESCAPE);
    return true;
  });
  then("from the menu", [] {
    if (!state_is_paused())
      return false;
    test::choose_menu_item(shell_main_window, IDM_SaveGameAs);
    return true;
  });
  then("the file chooser saves under a typed name", [saved] {
    const auto chooser = test::file_chooser();
    if (!chooser)
      return false;
    EXPECT_EQ(chooser->filter, "Saved Game Files (*.QSG)");
    *saved = game_state;
    test::type_text("first");
    test::press_key(VK_RETURN);
    return true;
  });
  then("the game is saved and F3 plays on", [this] {
    // Waits for both the chooser to close and the file to exist. The name was typed without an
    // extension, so finding first.QSG also shows that it is added.
    if (test::file_chooser() || !std::filesystem::exists(folders.data() / "first.QSG"))
      return false;
    test::press_key(VK_F3);
    return true;
  });
  // Moves the game on from the saved one: two levels were won at the save and three are now, so a
  // load that did nothing would show in levels_completed.
  then("a level more won", win_level_by_keys());
  then("Esc, then Play Saved Game", [] {
    test::press_key(VK_ESCAPE);
    return true;
  });
  then("from the menu", [] {
    if (!state_is_paused())
      return false;
    test::choose_menu_item(shell_main_window, IDM_PlaySavedGame);
    return true;
  });
  then("No to the save alert", [] {
    const auto box = test::message_box();
    if (!box)
      return false;
    EXPECT_EQ(box->text, "Save current game?");
    // No drops the level won since the save and lets the file chooser open.
    test::press_key('N');
    return true;
  });
  then("the file chooser opens the saved game", [] {
    if (!test::file_chooser())
      return false;
    test::type_text("first.QSG");
    test::press_key(VK_RETURN);
    return true;
  });
  then("the saved game runs again where it was saved", [saved] {
    // The chooser closes before the loaded game runs, so both are waited for.
    if (test::file_chooser() || !state_is_running())
      return false;
    EXPECT_EQ(game_state.levels_completed, saved->levels_completed);
    EXPECT_EQ(game_state.cube_square, saved->cube_square);
    EXPECT_EQ(mainwin_play_mode, 1);
    return true;
  });
  then("the rest of the game won with the keys", win_game_by_keys());
  // Winning alone does not open the name entry; it comes with the pause that Esc brings.
  then("the win is ranked at the next pause", [] {
    test::press_key(VK_ESCAPE);
    return true;
  });
  enter_name_of_the_win();
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
  EXPECT_NE(folders.options_ini().find("Last Game Played=First Light"), std::string::npos);
  bool ranked = false;
  for (const auto& entry : std::filesystem::directory_iterator(folders.data()))
    ranked = ranked || std::filesystem::file_size(entry.path()) > 0;
  EXPECT_TRUE(ranked) << "no high-score file in the data folder";
}

// The score board through a whole game: every level won brings the next one's number
// and its life forces, until the last one wins the game and closes the status window.
TEST_F(PlayTest, ScoreBoardCountsTheLevelsOfAGameWonByKeys)
{
  // The status window is switched on in the options, as the score board is read from it.
  start_game("First Light", "Show Game Status=1\n");
  auto won = std::make_shared<int>(0);
  // Held by pointer so that the step below can put a new level player in its place after each win.
  auto level = std::make_shared<Step>(finish_level_by_keys());
  then("the first level on the score board", [] {
    const HWND pane = score_pane();
    if (!pane)
      return false;
    EXPECT_EQ(control_text(pane, 114), level_text(1));
    EXPECT_EQ(control_text(pane, 108), "Life Force:  " + std::to_string(game_state.life_force_total));
    return true;
  });
  // One step covers the whole game: it returns false while a level is being played and again after
  // each win but the last, so it is called until the game is idle.
  then("each level won shows the next, the last one wins", [won, level] {
    if (!(*level)())
      return false;
    ++*won;
    if (game_state.state == STATE_IDLE) {
      EXPECT_EQ(int{game_state.lost}, 0);
      // The wins counted here must equal the number of levels the game gives.
      EXPECT_EQ(*won, int{game_state.main_level_count});
      EXPECT_EQ(score_pane(), nullptr) << "the status window outlives the game";
      return true;
    }
    const HWND pane = score_pane();
    EXPECT_NE(pane, nullptr);
    // The failed expectation above does not stop the step, so it ends here before the null pane is
    // used.
    if (!pane)
      return true;
    EXPECT_EQ(int{game_state.levels_completed}, *won);
    // The record is packed: its fields are compared as copies.
    EXPECT_EQ(int{game_state.life_forces_left}, int{game_state.life_force_total});
    // After three wins the board must show level 4, unless a bonus level runs, which shows a word
    // in place of a number.
    EXPECT_EQ(control_text(pane, 114), game_state.in_bonus_level ? "Challenge!" : level_text(*won + 1));
    EXPECT_EQ(control_text(pane, 108), "Life Force:  " + std::to_string(game_state.life_force_total));
    *level = finish_level_by_keys();
    // Keeps the step going with the fresh player just stored; the used one has finished its level.
    return false;
  });
  then("the win shows on the main window; Esc ranks it", [] {
    EXPECT_GT(distinct_indices(client_area()), 8);
    test::press_key(VK_ESCAPE);
    return true;
  });
  // Must follow the Esc above, which opens the entry, and come before the exit, which needs the
  // dialog closed.
  enter_name_of_the_win();
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
}

} // namespace
