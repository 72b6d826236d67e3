// Level progression and the game states.
#pragma once

// Sets up the next level, bonus level or sub level (sub = 1: continue with the
// next record as a sub level), or ends the game as won.
void game_next_level(int sub);
