// The shell's message boxes: a string-table text with a name appended, and the boxes
// the rules ask for.
#include "shell/message_box.h"

#include <string>

#include "files/savegame.h"
#include "platform/user/msgbox.h"
#include "rules/text.h"
#include "shell/frame.h"
#include "shell/strings.h"

using namespace win;

namespace {

// LoadString's buffer: the text and its terminator.
constexpr size_t MESSAGE_CHARS = 200;
constexpr char CAPTION[] = "Quimbalt";

} // namespace

int ui_message_box(HWND owner, int id, const char* name, UINT flags)
{
  std::string text;
  if (id != 0) {
    const auto found = string_table_find(id);
    if (!found) {
      MessageBox(owner, "Cannot load string.", CAPTION, MB_SYSTEMMODAL | MB_ICONHAND);
      return 0;
    }
    text = found->substr(0, MESSAGE_CHARS - 1);
  }
  if (name) {
    const std::string appended(name);
    if (text.size() + appended.size() + 1 <= MESSAGE_CHARS)
      text += " " + appended;
  }
  return MessageBox(owner, text.c_str(), CAPTION, flags);
}

int ui_ask_save_game()
{
  const int answer = MessageBox(shell_main_window, text_load_string(IDS_SAVE_CURRENT_GAME, 0), "",
                                MB_YESNO | MB_ICONQUESTION);
  if (answer == IDYES)
    return savegame_save_as();
  return answer;
}

int ui_report_game_not_available()
{
  return MessageBox(shell_main_window, text_load_string(IDS_GAME_NOT_AVAILABLE, 1), nullptr, MB_ICONEXCLAMATION);
}
