// The host folders that stand in for the Windows directory and for the game's install directory.
#pragma once

#include <cstdint>
#include <string>

namespace win {

// Copies the Windows directory, the per-user settings folder $XDG_CONFIG_HOME/quimbalt
// (~/.config/quimbalt by default), into buffer in Windows form ("C:\home\...\quimbalt", see
// platform/files.h), creating the folder when it is missing. Returns the length copied without the
// NUL; when buffer is too small, the size it needs with the NUL (buffer then holds the empty text);
// 0 when no home folder is known.
uint32_t GetWindowsDirectory(char* buffer, uint32_t size);

// Copies the install directory used when setup recorded none: $XDG_DATA_HOME/quimbalt
// (~/.local/share/quimbalt by default), created when missing. Results as GetWindowsDirectory.
uint32_t default_install_directory(char* buffer, uint32_t size);

} // namespace win

namespace win::detail {

// The base folder named by an XDG variable ("XDG_DATA_HOME"); a relative value is ignored, as the
// XDG base directory rules ask, and then the folder lies at fallback (".local/share") below the
// home folder. Empty when no home folder is known.
std::string xdg_base_folder(const char* variable, const char* fallback);

} // namespace win::detail

namespace win::test {

// Point the two folders at other host folders (an empty path restores the XDG folders).
void set_windows_directory(std::string path);
void set_default_install_directory(std::string path);

} // namespace win::test
