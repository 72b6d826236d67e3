// What the catalogue, the level-set dialog and the reader share of the level set in play.
#pragma once

#include "files/levelset.h"

inline constexpr int LEVELSET_PATH_CHARS = 259;

// Reads a level-set file into `experience` and the level arrays, as levelset_reload does.
[[nodiscard]] LevelsetResult levelset_read(const char* path);
// Fills `experience` with the title, play mode, challenge and description the
// catalogue lists for file_name in subdirectory; a file without a readable title
// record is listed under its name as an Easy Quickening level set.
void levelset_read_header(const char* file_name, const char* subdirectory);
void levelset_set_path(const char* path);

const char* levelset_win_screen();
const char* levelset_description();
// The level set's path after the program directory and its backslash.
const char* levelset_relative_path();
int levelset_challenge();
void levelset_set_challenge(int challenge);
// The setters cut a text that does not fit its field.
void levelset_set_title(const char* text);
void levelset_set_description(const char* text);
void levelset_set_win_screen(const char* text);
void levelset_set_win_loop(const char* text);
void levelset_set_lose_loop(const char* text);
