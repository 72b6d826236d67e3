// The game's data from start-up to shut-down: level arrays, options, catalogue and
// affirmations.
#pragma once

// After the renderer is up and the CD device is open: allocates the level arrays, reads
// the options (over the renderer's defaults) and the board views, builds the catalogue
// with the last game played current, loads the affirmations.
enum StartupResult : int {
  STARTUP_OK = 0,
  STARTUP_NO_MEMORY = 1,
};
[[nodiscard]] StartupResult game_startup();
// When the message loop has ended: stops the waves, writes the options and a changed
// high-score table, frees the affirmations, the catalogue and the level arrays.
void game_shutdown();
