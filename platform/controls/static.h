// The static control ("static"): a text left, centred or right in its rectangle, or an icon.
#pragma once

#include "platform/windef.h"

namespace win {

inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_ICON = 0x0003; // the text names the icon resource
inline constexpr DWORD SS_BLACKFRAME = 0x0007;
inline constexpr DWORD SS_NOPREFIX = 0x0080;

} // namespace win
