// What the level flow's modules share of the clock: running it, the spawn timers' ends
// and the periods they draw.
#pragma once

#include <cstdint>

// The spawn-timer value of a block kind that a level leaves off: it never runs out.
inline constexpr int32_t SPAWN_OFF = 2147483647;
// Mouse steering takes at most one step in this many ms.
inline constexpr int32_t STEER_REPEAT_MS = 100;

void clock_second();
// Runs the clock; the next tick counts offset ms more than have passed.
void clock_start(int32_t offset_ms);
void clock_stop();
int clock_is_running();
// Drops a pending continue prompt.
void clock_drop_prompt();
// Keeps ticking for ms milliseconds.
void clock_busy_wait(uint32_t ms);

void clock_simple_block_due();
void clock_multiplying_block_due();
void clock_global_block_due();
void clock_clock_block_due();

// A spawn period drawn in tenths, shortened by a running clock decrease toward
// min_tenths; in ms.
int32_t game_scale_period(int32_t tenths, int32_t min_tenths);
// The minimum period of a timed block kind: the level's decrease minimum scaled by the
// ratio of the kind's shortest period to the simple block's.
int32_t game_timed_min_period(int16_t kind_period_min);
