// Help Topics: the help viewer on "QUIMBA95.HLP".
#include "shell/help.h"

#include <cstring>

#include "platform/files.h"
#include "platform/help/winhelp.h"
#include "platform/user/cursor.h"

using namespace win;

namespace {

constexpr char HELP_FILE[] = "QUIMBA95.HLP";
constexpr int HELP_PATH_CHARS = 256;

} // namespace

int help_file_path(char* buffer)
{
  char program[HELP_PATH_CHARS] = "";
  GetModuleFileName(nullptr, program, sizeof program);
  if (char* slash = std::strrchr(program, '\\');
      slash && static_cast<size_t>(slash + 1 - program) + sizeof HELP_FILE <= sizeof program) {
    std::strcpy(slash + 1, HELP_FILE);
    if (GetFileAttributes(program) != INVALID_FILE_ATTRIBUTES) {
      std::strcpy(buffer, program);
      return 1;
    }
  }
  std::strcpy(buffer, HELP_FILE);
  return 1;
}

// The wait cursor stays until the class cursor comes back with the next cursor update.
int help_show(HWND window, UINT command, UINT_PTR data)
{
  char path[HELP_PATH_CHARS];
  help_file_path(path);
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  return WinHelp(window, path, command, data);
}

int ui_cmd_help_topics(HWND window)
{
  help_show(window, HELP_FINDER, 0);
  return 1;
}
