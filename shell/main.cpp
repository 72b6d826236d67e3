// The quimbalt program: the game's WinMain on the window layer.
#include <cstdio>
#include <cstring>

#include "platform/dirs.h"
#include "platform/files.h"
#include "shell/frame.h"

namespace {

// Starts the game by handing control to WinMain, unless the command line has an argument, in which
// case the usage text is printed and no window is opened. The text includes the settings and data
// folders, converted to host paths.
void print_usage(const char* program)
{
  char settings[300] = "";
  char data[300] = "";
  win::GetWindowsDirectory(settings, sizeof settings);
  win::default_install_directory(data, sizeof data);
  std::printf("Usage: %s\n"
              "Starts Quimbalt with the game data beside the program (the sample CD tree).\n"
              "  --help  shows this text\n"
              "Options (Quimbalt.ini): %s\n"
              "Window placement: Quimbalt.ini beside the program\n"
              "High scores, and the first folder of saved games: %s\n",
              program, win::host_path(settings).c_str(), win::host_path(data).c_str());
}

// The program's module handle: WinMain only hands it on.
char module_marker;

} // namespace

int main(int argc, char** argv)
{
  if (argc > 1) {
    print_usage(argv[0]);
    // Asking for help is a success, 0; another first argument prints the same text but ends with
    // 2.
    return std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
  }
  return WinMain(reinterpret_cast<win::HINSTANCE>(&module_marker), shell_previous_instance(), "", 1);
}
