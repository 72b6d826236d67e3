// Data paths: the program directory, the full path of a data file below it, and
// the file-name mapping of a CD whose names carry 'X' and '_' for '!' and '-'.
#pragma once

inline constexpr int PATH_BUFFER_BYTES = 288;

// Sets the program directory and the mapping; the first step of start-up.
void path_init();
// module directory + subdirectory ("\art", or empty) + "\" + file name, in the one
// buffer every built path lands in; each build overwrites it, so callers use it at once.
// With the mapping on, '-' and '!' of the file name become '_' and 'X'. A path that
// would not fit the buffer comes back empty, so that no other file is opened in its place.
char* path_build(const char* subdirectory, const char* file_name);
