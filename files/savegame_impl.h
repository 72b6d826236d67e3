// The saved games' state for the run and their file dialogs, which the reads and writes run
// when they need a name.
#pragma once

inline constexpr int SAVEGAME_PATH_CHARS = 259;

// The module's state for the run, empty and off at program start.
extern char savegame_path[SAVEGAME_PATH_CHARS + 1];  // the file of the last dialog that ended with OK
extern int savegame_ask_name;                        // on while Save Game As runs: the next write asks
extern int file_dialog_used;                         // a dialog ended with OK: later ones start where it was

// The dialogs: 1 when the player chose a file, which is then the saved game's path;
// 0 when cancelled. Unless the name ends in ".QSG" or ".qsg", ".QSG" is appended.
int savegame_open_dialog();
int savegame_save_dialog();
