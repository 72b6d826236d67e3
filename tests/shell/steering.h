// Steps that play the game as a player would: steering by the arrow keys or the mouse
// along the search player's way to the life force.
#pragma once

#include "shell_run.h"

// Rolls toward the life force with the arrow keys until levels_completed has grown by one.
Step win_level_by_keys();
// The same with the mouse, moved from the parked centre past the sensitivity.
Step win_level_by_mouse();
// Rolls with the arrow keys until a level more is completed or the game has ended with it.
Step finish_level_by_keys();
// Plays on with the keys until the game has ended.
Step win_game_by_keys();
