/*
 * Starts the game from the drive whose letter stands in an ini file or, failing that, from the
 * first drive from A to Z that passes the type check and holds the executable. launcher_main loops
 * over launcher_run_from_configured_volume, which hands over to launcher_run_from_any_drive when
 * no letter is set or the file does not open there. Both read the settings anew on every call. A
 * result of 1 ends the loop, 0 brings up the retry question.
 */
#include "launcher/launcher.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/dirs.h"
#include "platform/drives.h"
#include "platform/error_mode.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"

using namespace win;

namespace {

constexpr size_t TEXT_SIZE = 400;
constexpr const char* RETRY_TEXT =
  "Unable to run Quimbalt.  Make sure the Quimbalt CD is properly inserted in the CD ROM drive.";

// Only the first character of volume is used, so "D" and "D:\" both mean drive D.
struct Settings {
  std::array<char, TEXT_SIZE> volume{};
  std::array<char, TEXT_SIZE> executable{};
};

std::string ini_path()
{
  std::array<char, TEXT_SIZE> folder{};
  // A return of the buffer's size or more means that the folder did not fit; it is then emptied,
  // which leaves "\Quimbalt.ini" at the root of the current drive.
  if (GetWindowsDirectory(folder.data(), folder.size()) >= folder.size())
    folder[0] = '\0';
  return std::string(folder.data()) + "\\Quimbalt.ini";
}

Settings read_settings()
{
  Settings s;
  const std::string ini = ini_path();
  GetPrivateProfileString("Options", "CD ROM Volume", "", s.volume.data(), s.volume.size(), ini.c_str());
  GetPrivateProfileString("Options", "Executable", "quimbalt\\Quimbalt.exe", s.executable.data(), s.executable.size(),
                          ini.c_str());
  return s;
}

// 'D' with the default executable gives "D:\quimbalt\Quimbalt.exe".
std::string game_path(char drive, const char* executable) { return std::string(1, drive) + ":\\" + executable; }

// The game's file opens for reading: the drive holds the CD.
bool opens(const std::string& path)
{
  const HFILE file = _lopen(path.c_str(), OF_READ);
  if (file == HFILE_ERROR)
    return false;
  _lclose(file);
  return true;
}

// WinExec reports a failure as a value below 32.
int start(const std::string& path) { return WinExec(path.c_str(), SW_RESTORE) >= 32 ? 1 : 0; }

} // namespace

int launcher_run_from_any_drive()
{
  const Settings settings = read_settings();
  // Probing a drive without a disc would otherwise bring up the system's own error box.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  std::string found;
  for (int drive = 0; drive < 26 && found.empty(); ++drive) {
    const UINT type = GetDriveType(drive);
    // Drives number from 0 for A; removable ones are passed over, so no floppy drive is probed.
    if (type != DRIVE_FIXED && type != DRIVE_REMOTE)
      continue;
    const std::string path = game_path(static_cast<char>('A' + drive), settings.executable.data());
    if (opens(path))
      found = path;
  }
  SetErrorMode(0);
  return found.empty() ? 0 : start(found);
}

int launcher_run_from_configured_volume()
{
  const Settings settings = read_settings();
  if (settings.volume[0] == '\0')
    return launcher_run_from_any_drive();
  const std::string path = game_path(settings.volume[0], settings.executable.data());
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  const bool present = opens(path);
  SetErrorMode(0);
  if (!present)
    return launcher_run_from_any_drive();
  return start(path);
}

int launcher_main(HINSTANCE, HINSTANCE, const char*, int)
{
  // An earlier instance ends this one before anything is probed or asked.
  if (GetPreviousInstance("CD_QMBT"))
    return 0;
  while (!launcher_run_from_configured_volume()) {
    if (MessageBox(nullptr, RETRY_TEXT, "Error:", MB_RETRYCANCEL) != IDRETRY)
      break;
  }
  PostQuitMessage(0);
  return 0;
}
