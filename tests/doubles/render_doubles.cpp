// The renderer's calls of the board rules, in a file of their own so that a suite
// linking the real renderer never pulls them in.
#include "doubles.h"

#include "render/cube.h"
#include "render/view.h"

void cube_start_roll(int direction) { double_log.rolls.push_back(direction); }
int32_t cube_is_rolling() { return double_log.rolling; }
void view_redraw_square(int square) { double_log.redraws.push_back(square); }
