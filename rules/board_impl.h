// The board's memory of the last life-force colour, for the tests of the board rules.
#pragma once

int board_last_life_force_colour();
void board_set_last_life_force_colour(int colour);
