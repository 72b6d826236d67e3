// The game's pseudo-random generator: 15-bit values, seedable. The rules, the
// sound effects, the catalogue and the affirmations all draw from this one sequence.
#pragma once

#include <cstdint>

inline constexpr int RANDOM_RANGE = 32768;

// Restarts the sequence; the same seed gives the same sequence.
void random_seed(uint32_t seed);
// The next value, 0..32767.
int random_next();
// (r × n) div 32768 of a fresh r: 0..n−1 for n ≥ 1.
int random_below(int n);
// low + (r × (high − low + 1)) div 32768 of a fresh r: low..high when low ≤ high.
int game_random_between(int low, int high);
