// Plain notices in place of the dialogs this version does not have yet.
#include "shell/later_dialogs.h"

#include <string>

#include "platform/user/msgbox.h"
#include "shell/frame.h"
#include "shell/high_scores.h"
#include "shell/select_game.h"

using namespace win;

namespace {

int play_mode_filter = 3;

int say_not_yet(HWND owner, const char* what)
{
  const std::string text = std::string(what) + " is not available in this version of Quimbalt yet.";
  return MessageBox(owner, text.c_str(), "Quimbalt", MB_OK | MB_ICONINFORMATION);
}

} // namespace

void dialog_select_game(HWND owner) { say_not_yet(owner, "The Select New Game dialog"); }
void ui_cmd_show_best_times(HWND owner) { say_not_yet(owner, "The Best Times dialog"); }
void ui_cmd_show_high_scores(HWND owner) { say_not_yet(owner, "The High Scores dialog"); }
void dialog_mouse_sensitivity(HWND owner) { say_not_yet(owner, "The Mouse Sensitivity dialog"); }
void dialog_keyboard_control(HWND owner) { say_not_yet(owner, "The Keyboard Control dialog"); }
void dialog_about(HWND owner) { say_not_yet(owner, "The About dialog"); }

// The ranking has kept the row; it stays without a name until the dialog exists.
int ui_open_high_scores_for_entry(int)
{
  say_not_yet(shell_main_window, "Entering a name for a high score");
  return IDCANCEL;
}

int ui_get_play_mode_filter() { return play_mode_filter; }
void ui_set_play_mode_filter(int filter) { play_mode_filter = filter; }
