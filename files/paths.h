// Data paths: the program directory, the full path of a data file below it, and
// the file-name mapping of a CD whose names carry 'X' and '_' for '!' and '-'.
#pragma once

inline constexpr int PATH_BUFFER_BYTES = 288;
inline constexpr int MODULE_DIRECTORY_CHARS = 259;

// The one buffer every built path lands in; each build overwrites it, so callers use it at once.
extern char path_buffer[PATH_BUFFER_BYTES];

// Sets the program directory and the mapping; the first step of start-up.
void path_init();
// module directory + subdirectory ("\art", or empty) + "\" + file name, in path_buffer.
// With the mapping on, '-' and '!' of the file name become '_' and 'X'. A path that
// would not fit the buffer comes back empty, so that no other file is opened in its place.
char* path_build(const char* subdirectory, const char* file_name);
// The program directory without a trailing backslash ("D:" for a drive's root).
const char* path_module_directory();
// 1 while file names are mapped.
int path_mapping_on();
