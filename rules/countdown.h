// Countdown arithmetic of the clock. Timers may come from a saved game, so they
// saturate instead of overflowing. The timers are fields of packed records, so they
// are passed by value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

inline int32_t saturate_ms(int64_t v)
{
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline int32_t minus_ms(int32_t timer, int32_t ms) { return saturate_ms(int64_t{timer} - ms); }
inline int32_t plus_ms(int32_t timer, int32_t ms) { return saturate_ms(int64_t{timer} + ms); }
