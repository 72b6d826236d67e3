// Review images of the running game, for a person to look at: the title, a running level with
// the score board, a paused game with the Game menu open, the help viewer and the dialogs. Runs only when
// QUIMBALT_REVIEW_DIR names a folder (the Xvfb test sets it); the images stay out of git.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ui_test.h"
#include "platform/user/input.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "rules/highscore.h"
#include "shell/dispatch.h"
#include "shell/frame.h"
#include "shell/play_mode.h"
#include "score_files.h"
#include "shell_run.h"
#include "steering.h"
#include "tests/frame_png.h"

using namespace win;

namespace {

class ReviewTest : public ShellRun {
protected:
  // A step that saves the frame as it would reach the display.
  static Step shot(std::string folder, const char* name)
  {
    return [folder, name] {
      const std::string path = folder + "/" + name;
      EXPECT_TRUE(save_frame_png(path)) << path;
      return true;
    };
  }
};

TEST_F(ReviewTest, SavesImagesOfTheGame)
{
  const char* folder = std::getenv("QUIMBALT_REVIEW_DIR");
  if (!folder)
    GTEST_SKIP() << "QUIMBALT_REVIEW_DIR is not set";
  folders.write_options_ini("[Quimbalt Options]\nLast Game Played=First Light\n");
  then("the title", [] { return shell_loop_started == 1; });
  wait_ms(1500);
  then("the title shown", shot(folder, "title.png"));
  then("Esc leaves the title", [] {
    test::press_key(VK_ESCAPE);
    return true;
  });
  then("F5 starts the game", [] {
    if (mainwin_play_mode)
      return false;
    test::press_key(VK_F5);
    return true;
  });
  then("the game runs", [] { return state_is_running() != 0; });
  wait_ms(2500);
  then("a running level with the score board", shot(folder, "running.png"));
  then("Alt+G", [] {
    test::key(VK_MENU, true);
    test::press_key('G');
    test::key(VK_MENU, false);
    return true;
  });
  then("the menu open", [folder] {
    if (!test::open_menu_item_rect(IDM_ResumeGame))
      return false;
    return shot(folder, "paused_menu.png")();
  });
  then("close the menu, ask for help", [] {
    test::press_key(VK_ESCAPE);
    test::press_key(VK_ESCAPE);
    return true;
  });
  then("F1 once play mode is left (the 16-bit build's menu leaves the game running)", [] {
    if (test::open_menu_item_rect(IDM_ResumeGame))
      return false;
    if (mainwin_play_mode) {
      test::press_key(VK_SPACE);
      return false;
    }
    test::press_key(VK_F1);
    return true;
  });
  wait_ms(300);
  then("the help viewer", [folder] {
    if (!test::help_viewer())
      return false;
    return shot(folder, "help.png")();
  });
  exit_by_ctrl_f4(true);
  EXPECT_EQ(run(), 0);

}

// Each of the game's dialogs over a paused game, opened by its menu command.
TEST_F(ReviewTest, SavesImagesOfTheDialogs)
{
  const char* folder = std::getenv("QUIMBALT_REVIEW_DIR");
  if (!folder)
    GTEST_SKIP() << "QUIMBALT_REVIEW_DIR is not set";
  // Full tables, with the longest name and values, for the best times and the high scores.
  std::ofstream(folders.data() / "FIRSTLIT.qhs", std::ios::binary)
      << score_file_bytes(table_of({{"ABCDEFGHIJKLMNOPQRS", 59, 3},  {"Quentin", 125, 4},  {"Mara", 3599, 6},
                                    {"Ode", 5999, 1},                {"Lin", 7199, 8},     {"Pip", 7200, 9},
                                    {"Wendeline Marsh", 7200, 2},    {"Sol", 7200, 0},     {"Tam", 7200, 0},
                                    {"Uma", 7200, 0}}));
  std::ofstream(folders.data() / "HARVEST.qhs", std::ios::binary)
      << score_file_bytes(table_of({{"WWWWWWWWWWWWWWWWWWW", 99999, 12}, {"Quentin", 1234, 10}, {"Mara", 3, 1}}));
  start_game();
  wait_ms(1500);
  then("Esc pauses", [] {
    test::press_key(VK_ESCAPE);
    return true;
  });
  then("the game paused", [] { return state_is_paused() && mainwin_play_mode == 0; });
  const struct {
    UINT command;
    const char* image;
  } dialogs[] = {{IDM_SelectNewGame, "dialog_select_game.png"}, {IDM_ShowBestTimes, "dialog_best_times.png"},
                 {IDM_ShowHighScores, "dialog_high_scores.png"}, {IDM_SetMouseSensitivi, "dialog_mouse.png"},
                 {IDM_SetKeyboardContro, "dialog_keyboard.png"}, {IDM_AboutQuimbalt, "dialog_about.png"}};
  for (const auto& d : dialogs) {
    then("the menu command", [command = d.command] {
      test::choose_menu_item(shell_main_window, command);
      return true;
    });
    if (d.command == IDM_SelectNewGame) {
      then("No to the save alert", [] {
        if (!test::message_box())
          return false;
        test::press_key('N');
        return true;
      });
    }
    wait_ms(300);
    then(d.image, [folder, image = d.image] {
      if (GetActiveWindow() == shell_main_window)
        return false;
      return shot(folder, image)();
    });
    then("Esc closes it", [] {
      test::press_key(VK_ESCAPE);
      return true;
    });
    then("the dialog closed", [] { return GetActiveWindow() == shell_main_window; });
  }
  exit_by_ctrl_f4(true);
  EXPECT_EQ(run(), 0);
}

// The high scores dialog that a ranked game opens, with a name being typed.
TEST_F(ReviewTest, SavesAnImageOfTheHighScoreEntry)
{
  const char* folder = std::getenv("QUIMBALT_REVIEW_DIR");
  if (!folder)
    GTEST_SKIP() << "QUIMBALT_REVIEW_DIR is not set";
  start_game("First Light", "Save Game Alert=0\n");
  then("the game won with the keys", win_game_by_keys());
  then("the win is ranked at the next pause", [] {
    test::press_key(VK_ESCAPE);
    return true;
  });
  then("the entry dialog; a name typed", [] {
    if (GetActiveWindow() == shell_main_window || game_score_edit_row() < 0)
      return false;
    test::type_text("Quentin Marlowe");
    return true;
  });
  wait_ms(300);
  then("dialog_high_score_entry.png", shot(folder, "dialog_high_score_entry.png"));
  then("OK", [] {
    test::press_key(VK_RETURN);
    return true;
  });
  then("the dialog closed", [] { return GetActiveWindow() == shell_main_window; });
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
}

} // namespace
