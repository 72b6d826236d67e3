// What the high-score file and the catalogue's tests take of the catalogue.
#pragma once

#include <cstdint>

// Appends the level set file_name of subdirectory under a MusicSource.
void catalog_add_file(const char* file_name, const char* subdirectory, uint32_t music_source);
// The current entry's file name, or null when no entry is current.
const char* catalog_current_file_name();
