// The 16-bit build's report of a failed check: two error boxes, then the process ends
// with exit code 3. The 32-bit build checks none of these conditions.
#pragma once

#include "win16/flavour.h"

[[noreturn]] void assertion_failed(const char* condition, const char* module, int line);

// In the 16-bit build: reports the condition's text with the module and line its report
// names when the condition does not hold.
inline void assertion_check(bool holds, const char* condition, const char* module, int line)
{
  if constexpr (BUILD_16) {
    if (!holds)
      assertion_failed(condition, module, line);
  }
}
