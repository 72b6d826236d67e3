// The game's state as at program start, for suites that run the rules and the data files
// again and again in one process.
#pragma once

// No catalogue, a fresh game state, level flow, clock and board, no saved game chosen, and
// an empty high-score table with nothing to save.
void reset_game_state();
