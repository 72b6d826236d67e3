// The game clock: all game time comes from clock_tick, which the main loop calls
// on every pass while the application is active.
#pragma once

#include <cstdint>

void clock_tick();
// Moves the tick base to now and arms the continue prompt (0 drops a pending one).
void clock_start_prompt(int32_t ms);
// ms since the last tick.
int32_t clock_since_last_tick();

// The clock as at program load: stopped, no prompt or steering step pending; for tests.
void clock_reset();
