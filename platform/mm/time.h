// The system's millisecond clock.
#pragma once

#include <cstdint>
#include <functional>

namespace win {

// Milliseconds since an arbitrary start; wraps at 2^32.
uint32_t timeGetTime();

} // namespace win

namespace win::test {

// Replaces the host clock (an empty function restores it).
void set_clock(std::function<uint32_t()> clock);

} // namespace win::test
