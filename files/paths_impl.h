// The data paths' own state, which the modules of the game's files build in as well.
#pragma once

#include "files/paths.h"

inline constexpr int MODULE_DIRECTORY_CHARS = 259;

// The one buffer every built path lands in; each build overwrites it, so callers use it at once.
extern char path_buffer[PATH_BUFFER_BYTES];

// The program directory without a trailing backslash ("D:" for a drive's root).
const char* path_module_directory();
// 1 while file names are mapped.
int path_mapping_on();
