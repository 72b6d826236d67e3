// The level-set file dialog of the level editor's menu, and the level set's message box.
#include <string>
#include <string_view>

#include "files/file_dialog.h"
#include "files/levelset.h"
#include "files/levelset_impl.h"
#include "rules/text.h"
#include "shell/strings.h"

namespace {

LevelsetDialogPort dialog_port{};

constexpr uint32_t MB_ICONEXCLAMATION = 0x0030;
// The most a formatted message holds, as the platform's formatter.
constexpr size_t MESSAGE_CHARS = 1023;

// The format with "%s" replaced by the argument and "%%" by '%'; any other '%' stands as it is.
std::string format_message(const char* format, const char* argument)
{
  std::string text;
  for (const char* p = format; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      text += argument != nullptr ? argument : "";
      ++p;
    } else if (p[0] == '%' && p[1] == '%') {
      text += '%';
      ++p;
    } else {
      text += *p;
    }
  }
  return text.substr(0, MESSAGE_CHARS);
}

} // namespace

void levelset_set_dialog_port(const LevelsetDialogPort& port) { dialog_port = port; }

int levelset_message_box(void* owner, const char* format, const char* argument)
{
  if (dialog_port.message_box == nullptr)
    return 0;
  return dialog_port.message_box(owner, format_message(format, argument).c_str(), nullptr, MB_ICONEXCLAMATION);
}

int levelset_open_dialog(void* owner)
{
  if (dialog_port.open_file_name == nullptr)
    return 0;
  const std::string filter = file_dialog_filter("Level Set Files (*.QLV)|*.QLV|");
  char name[FILE_NAME_CHARS] = "";
  if (!dialog_port.open_file_name(owner, filter.c_str(), name, FILE_NAME_CHARS,
                                  OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY))
    return 0;
  name[FILE_NAME_CHARS - 1] = '\0';

  std::string chosen = name;
  if (chosen.find('.') == std::string::npos) {
    chosen += ".QLV";
  } else if (!std::string_view(chosen).ends_with(".QLV")) {
    levelset_message_box(owner, text_load_string(IDS_EXTENSION_NOT_ALLOWED, 0), chosen.c_str());
    return 0;
  }
  if (levelset_read(chosen.c_str()) != LEVELSET_OK) {
    levelset_message_box(owner, text_load_string(IDS_FILE_OPEN_FAILED, 0), chosen.c_str());
    return 0;
  }
  return 1;
}

int levelset_save_as() { return 1; }
