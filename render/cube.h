// The Light Body of the board scene and its roll animation.
#pragma once

#include <cstdint>

// Starts a roll in a Direction; ignored while a roll runs or at the board's edge.
void cube_start_roll(int direction);
// Nonzero while a roll animates.
int32_t cube_is_rolling();
