/*
 * Finds the program's directory once and joins data paths onto it in a shared buffer. path_init
 * sets the directory and then the mapping; path_build reads both, so paths built earlier would
 * lack the directory.
 */
#include "files/paths.h"

#include <cstring>
#include <string>

#include "files/paths_impl.h"
#include "platform/files.h"
#include "win16/flavour.h"

char path_buffer[PATH_BUFFER_BYTES];

namespace {

char module_directory[MODULE_DIRECTORY_CHARS + 1];
int path_mapping = 0;

constexpr int MODULE_NAME_CHARS = 260;

// Cuts the program file name to its directory: at the last backslash after index 0,
// else after the first colon ("D:QUIMBALT.EXE" gives "D:").
void cut_to_directory(int length)
{
  // "C:\GAME\Q.EXE" becomes "C:\GAME", and "C:\Q.EXE" becomes "C:".
  for (int i = length; i >= 1; --i) {
    if (module_directory[i] == '\\') {
      module_directory[i] = '\0';
      return;
    }
  }
  if (char* colon = std::strchr(module_directory, ':'))
    colon[1] = '\0';
}

// Starting at from spares the directories: "!102RHYT.WAV" becomes "X102RHYT.WAV" while a '-' in a
// folder name stays.
void map_file_name(std::string& path, size_t from)
{
  for (size_t i = from; i < path.size(); ++i) {
    if (path[i] == '-')
      path[i] = '_';
    else if (path[i] == '!')
      path[i] = 'X';
  }
}

} // namespace

void path_init()
{
  module_directory[0] = '\0';
  char name[MODULE_NAME_CHARS];
  int length = static_cast<int>(win::GetModuleFileName(nullptr, name, MODULE_NAME_CHARS));
  // A result that fills the buffer is cut to 259 characters, leaving room for the NUL.
  if (length >= MODULE_NAME_CHARS)
    length = MODULE_NAME_CHARS - 1;
  std::memcpy(module_directory, name, static_cast<size_t>(length));
  module_directory[length] = '\0';
  cut_to_directory(length);

  if constexpr (BUILD_16) {
    path_mapping = 1;
    return;
  }
  // The mapping must be off for this probe, or path_build would look for the mapped name; it goes
  // on when the unmapped file is not found.
  path_mapping = 0;
  const char* title_loop = path_build("\\rloops", "!102RHYT.WAV");
  path_mapping = win::GetFileAttributes(title_loop) == win::INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

char* path_build(const char* subdirectory, const char* file_name)
{
  std::string path = module_directory;
  path += subdirectory;
  if (path.empty() || path.back() != '\\')
    path += '\\';
  const size_t name_start = path.size();
  path += file_name;
  if (path_mapping)
    map_file_name(path, name_start);

  // The NUL needs a byte too, so 287 characters is the longest path kept.
  if (path.size() >= sizeof path_buffer)
    path.clear();
  std::memcpy(path_buffer, path.c_str(), path.size() + 1);
  return path_buffer;
}

const char* path_module_directory() { return module_directory; }
int path_mapping_on() { return path_mapping; }
