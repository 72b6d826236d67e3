// The clock's work on the board: spawns, expiry of timed blocks, the bonus-level jump.
#pragma once

#include <cstdint>

// The next simple-block period, scaled by the clock decrease, in ms.
int32_t spawn_simple_period();
// Arms the timers of the timed kinds at a level start: the first block of a kind that is
// on comes after its delay, a kind that is off never comes; in a bonus level the
// multiplying timer counts to the life force's first jump instead.
void spawn_arm_timed_kinds();
// Counts the lifetimes of listed timed blocks down; expired blocks vanish.
void spawn_expire_timed_blocks(int32_t dt);
// Moves the life force of a bonus level and re-arms the jump timer.
void spawn_jump_life_force();
