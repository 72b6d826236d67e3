#include "rules/random.h"

namespace {

// A linear congruential generator over 32 bits; its upper bits are the output,
// since the low bits of such a generator repeat with short periods.
uint32_t random_state = 1;

int scaled(int64_t range) { return static_cast<int>(random_next() * range / RANDOM_RANGE); }

} // namespace

void random_seed(uint32_t seed) { random_state = seed; }

int random_next()
{
  random_state = random_state * 1103515245u + 12345u;
  return static_cast<int>((random_state >> 16) & 0x7FFF);
}

int random_below(int n) { return scaled(n); }

int game_random_between(int low, int high) { return low + scaled(int64_t{high} - low + 1); }
