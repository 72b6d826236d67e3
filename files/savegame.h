// Saved games: "QSVG" version 9 with one "QGST" chunk that holds the game-state
// record whole, in files named *.QSG that the player picks in file dialogs.
#pragma once

#include <cstdint>

// The platform's file dialogs, owned by the main window, as the saved games use them.
// The shell installs the real ones; tests script them.
struct SavegameDialogPort {
  // The file-open and the file-save dialog with a filter of NUL-separated pairs ending
  // in two NULs and a folder to start in (null: where the dialog last was); 1 with the
  // chosen full name in name (size bytes), 0 when cancelled.
  int (*open_file_name)(const char* filter, const char* initial_directory, char* name, int size, uint32_t flags);
  int (*save_file_name)(const char* filter, const char* initial_directory, char* name, int size, uint32_t flags);
  // Asks whether the existing file name is to be replaced; 1 for yes.
  int (*confirm_replace)(const char* name);
};

// Installs the dialogs; until then every dialog counts as cancelled.
void savegame_set_dialog_port(const SavegameDialogPort& port);

// What a save or a restore came to.
enum SavegameResult : int {
  SAVEGAME_OK = 0,
  SAVEGAME_NOT_DONE = 1,  // cancelled or failed
};

// Writes the game state to the saved-game file (asking for a name when needed).
[[nodiscard]] SavegameResult savegame_write();
// Lets the player pick a saved game and reads it into the game state; a failure has
// been reported. A file that is damaged, holds values out of range or names a level
// set the catalogue does not list leaves the game state as it was.
[[nodiscard]] SavegameResult savegame_read();
// Save Game As: saves a game paused by the player under a newly chosen name; 1.
int savegame_save_as();
