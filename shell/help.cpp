// Help Topics: the help viewer on "QUIMBA95.HLP"; in the 16-bit build Contents, on "QUIMBALT.HLP".
#include "shell/help.h"

#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/help/winhelp.h"
#include "platform/user/cursor.h"
#include "win16/flavour.h"

using namespace win;

namespace {

constexpr const char* HELP_FILE = BUILD_16 ? "QUIMBALT.HLP" : "QUIMBA95.HLP";
constexpr size_t HELP_FILE_BYTES = std::char_traits<char>::length(HELP_FILE) + 1;
constexpr int HELP_PATH_CHARS = 256;

} // namespace

int help_file_path(char* buffer)
{
  char program[HELP_PATH_CHARS] = "";
  GetModuleFileName(nullptr, program, sizeof program);
  if (char* slash = std::strrchr(program, '\\');
      slash && static_cast<size_t>(slash + 1 - program) + HELP_FILE_BYTES <= sizeof program) {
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
  help_show(window, BUILD_16 ? HELP_CONTENTS : HELP_FINDER, 0);
  return 1;
}
