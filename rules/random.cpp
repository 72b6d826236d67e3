#include "rules/random.h"

#include "win16/flavour.h"

namespace {

// A linear congruential generator over 32 bits; its upper bits are the output,
// since the low bits of such a generator repeat with short periods.
uint32_t random_state = 1;

int scaled(int64_t range) { return static_cast<int>(random_next() * range / RANDOM_RANGE); }

} // namespace

// The 16-bit build seeds with a 16-bit value and steps with other constants, so the same
// seed gives another sequence there.
void random_seed(uint32_t seed) { random_state = BUILD_16 ? seed & 0xFFFF : seed; }

int random_next()
{
  if constexpr (BUILD_16)
    random_state = random_state * 22695477u + 1u;
  else
    random_state = random_state * 1103515245u + 12345u;
  return static_cast<int>((random_state >> 16) & 0x7FFF);
}

int random_below(int n) { return scaled(n); }

int game_random_between(int low, int high) { return low + scaled(int64_t{high} - low + 1); }
