// The C library's directory calls over Windows-style paths (platform/files.h): the current
// directory of the process, and making and removing one directory.
#pragma once

namespace win {

// 0 on success, -1 when the path names no directory (or cannot be made or removed).
int _chdir(const char* path);
int _mkdir(const char* path); // one level: the parent must exist
int _rmdir(const char* path); // an empty directory
// The current directory in Windows form, cut to size - 1 characters; null when it does not fit.
char* _getcwd(char* buffer, int size);

} // namespace win
