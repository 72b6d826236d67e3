// The error mode: whether the system may ask the player about a failed drive or a missing file.
#pragma once

#include "platform/windef.h"

namespace win {

inline constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
inline constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;

// Sets the mode and returns the one before. The layer itself never shows such a box, so the mode
// only records what the program asked for.
UINT SetErrorMode(UINT mode);

} // namespace win
