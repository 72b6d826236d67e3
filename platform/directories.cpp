/*
 * Each call that takes a path turns it into a host path first and fails with -1, leaving the host
 * untouched, when that comes back empty. _getcwd converts the other way.
 */
#include "platform/directories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstring>
#include <string>

#include "platform/files.h"

namespace win {

int _chdir(const char* path)
{
  const std::string host = host_path(path);
  return !host.empty() && chdir(host.c_str()) == 0 ? 0 : -1;
}

int _mkdir(const char* path)
{
  const std::string host = host_path(path);
  return !host.empty() && mkdir(host.c_str(), 0755) == 0 ? 0 : -1;
}

int _rmdir(const char* path)
{
  const std::string host = host_path(path);
  return !host.empty() && rmdir(host.c_str()) == 0 ? 0 : -1;
}

char* _getcwd(char* buffer, int size)
{
  std::array<char, PATH_MAX> host{};
  if (!buffer || size <= 0 || !getcwd(host.data(), host.size()))
    return nullptr;
  const std::string name = windows_form(host.data());
  // The name is never truncated: the NUL needs a byte too, so a 10-character name requires a size
  // of 11.
  if (name.size() >= static_cast<size_t>(size))
    return nullptr;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return buffer;
}

} // namespace win
