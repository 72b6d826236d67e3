/*
 * Supplies the millisecond clock that wave and CD timing share, from an injected function if one
 * is set.
 */
#include "platform/mm/time.h"

#include <time.h>

namespace {

std::function<uint32_t()> injected_clock;

uint32_t host_milliseconds()
{
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  // Keeps the low 32 bits, so the value wraps after about 49.7 days.
  return static_cast<uint32_t>(ms);
}

} // namespace

namespace win {

uint32_t timeGetTime() { return injected_clock ? injected_clock() : host_milliseconds(); }

} // namespace win

namespace win::test {

void set_clock(std::function<uint32_t()> clock) { injected_clock = std::move(clock); }

} // namespace win::test
