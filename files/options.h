// The options of "Quimbalt.ini" in the Windows directory: section "Quimbalt Options",
// read once at start-up into the variables of the modules that own them and written
// back at shut-down, and the install directory that setup recorded in section "Options".
#pragma once

#include "files/paths.h"

inline constexpr char OPTIONS_SECTION[] = "Quimbalt Options";
inline constexpr char LAST_GAME_KEY[] = "Last Game Played";
inline constexpr int INSTALL_DIRECTORY_CHARS = 259;

// The options INI's path: the Windows directory, a backslash unless it ends with one,
// then "Quimbalt.ini"; the bare file name when the Windows directory is unknown.
char* options_ini_path(char (&buffer)[PATH_BUFFER_BYTES]);
// Hands every stored option to its owner (missing keys give the defaults), reads the
// install directory and then the board-view file; the board-view reader's result.
int options_read();
// Writes every option from its owner and the current level set's title; 0.
int options_write();
// The folder of the high-score files and the first folder of the saved-game dialogs:
// "Install Directory" of section "Options", else the user's data folder for the game;
// empty only when neither is known.
const char* options_install_directory();
