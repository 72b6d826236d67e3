// Saved games: the whole game-state record in a chunked file.
#pragma once

// Writes the game state to the saved-game file (asking for a name when needed);
// 0 when written, 1 when cancelled or failed.
int savegame_write();
// Lets the player pick a saved game and reads it into the game state; 0 when read,
// 1 when cancelled or failed (a failure has been reported).
int savegame_read();
