/*
 * Finds the settings and install folders, makes them on demand and reports them in Windows form. A
 * test override wins; otherwise the path is built from an XDG variable or, failing that, the home
 * folder. Both public calls then end in copy_folder, which creates the folder and applies the
 * shared rules for buffer size and result.
 */
#include "platform/dirs.h"

#include "platform/files.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// Empty means no override. The two strings are read on each call, so a change takes effect at the
// next one.
std::string windows_directory_override;
std::string install_directory_override;

// $HOME, else the home folder of this user's account.
std::string home_folder()
{
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
    return entry->pw_dir;
  return {};
}

std::string xdg_folder(const char* variable, const char* fallback)
{
  // An empty base stays empty, so that an unknown home does not turn into a folder directly below
  // the host root.
  const std::string base = win::detail::xdg_base_folder(variable, fallback);
  return base.empty() ? base : base + "/quimbalt";
}

// Makes the host folder when it is missing and copies its name in Windows form, on drive C:.
uint32_t copy_folder(const std::string& host_folder, char* buffer, uint32_t size)
{
  // Emptied before anything can fail, so the early returns leave valid text in the buffer.
  if (buffer && size > 0)
    buffer[0] = '\0';
  if (host_folder.empty())
    return 0;
  std::error_code ignored; // a folder that cannot be made shows up as failing writes later
  std::filesystem::create_directories(host_folder, ignored);
  std::string name = win::windows_form(std::filesystem::path(host_folder).lexically_normal().string());
  // Normalising keeps a trailing separator, which is dropped here; the limit of 3 preserves the
  // one in a bare root such as "C:\".
  while (name.size() > 3 && name.back() == '\\')
    name.pop_back();
  // A 20-character name with size 20 returns 21, above size, which tells it from success; with
  // size 21 it is copied and 20 is returned.
  if (!buffer || name.size() >= size)
    return static_cast<uint32_t>(name.size() + 1);
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return static_cast<uint32_t>(name.size());
}

} // namespace

namespace win::detail {

std::string xdg_base_folder(const char* variable, const char* fallback)
{
  if (const char* value = std::getenv(variable); value && value[0] == '/')
    return value;
  const std::string home = home_folder();
  return home.empty() ? home : home + "/" + fallback;
}

} // namespace win::detail

namespace win {

uint32_t GetWindowsDirectory(char* buffer, uint32_t size)
{
  const std::string folder = windows_directory_override.empty() ? xdg_folder("XDG_CONFIG_HOME", ".config")
                                                                : windows_directory_override;
  return copy_folder(folder, buffer, size);
}

uint32_t default_install_directory(char* buffer, uint32_t size)
{
  const std::string folder = install_directory_override.empty() ? xdg_folder("XDG_DATA_HOME", ".local/share")
                                                                : install_directory_override;
  return copy_folder(folder, buffer, size);
}

} // namespace win

namespace win::test {

void set_windows_directory(std::string path) { windows_directory_override = std::move(path); }

void set_default_install_directory(std::string path) { install_directory_override = std::move(path); }

} // namespace win::test
