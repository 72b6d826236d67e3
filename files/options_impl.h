// Where the options lie, for the files that sit beside them and the options' tests.
#pragma once

#include "files/paths.h"

inline constexpr char OPTIONS_SECTION[] = "Quimbalt Options";
inline constexpr char LAST_GAME_KEY[] = "Last Game Played";
inline constexpr int INSTALL_DIRECTORY_CHARS = 259;

// The options INI's path: the Windows directory, a backslash unless it ends with one,
// then "Quimbalt.ini"; the bare file name when the Windows directory is unknown.
char* options_ini_path(char (&buffer)[PATH_BUFFER_BYTES]);
// The folder of the high-score files and the first folder of the saved-game dialogs:
// "Install Directory" of section "Options", else the user's data folder for the game;
// empty only when neither is known.
const char* options_install_directory();
