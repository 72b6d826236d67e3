// The saved games' file dialogs, which the reads and writes run when they need a name.
#pragma once

// The dialogs: 1 when the player chose a file, which is then the saved game's path;
// 0 when cancelled. Unless the name ends in ".QSG" or ".qsg", ".QSG" is appended.
int savegame_open_dialog();
int savegame_save_dialog();
