// The data paths of a game directory fixed at D:\GAME, for suites that read real data
// files below it while the rest of the files are doubles.
#include <cstdio>

#include "files/paths.h"

char* path_build(const char* subdirectory, const char* file_name)
{
  static char path[PATH_BUFFER_BYTES];
  std::snprintf(path, sizeof path, "D:\\GAME%s\\%s", subdirectory, file_name);
  return path;
}
