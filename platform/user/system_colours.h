// The colours of a Windows 95 display's window elements, for the top layer.
#pragma once

#include "platform/windef.h"

namespace win::detail {

// Fixes the colours of window elements at compile time, so they do not follow a system setting.
// Several elements share a value under separate names, and changing one leaves the others as they
// are.
inline constexpr COLORREF COLOUR_FACE = RGB(192, 192, 192);
inline constexpr COLORREF COLOUR_HIGHLIGHT_3D = RGB(255, 255, 255);
inline constexpr COLORREF COLOUR_SHADOW = RGB(128, 128, 128);
inline constexpr COLORREF COLOUR_DARK_SHADOW = RGB(0, 0, 0);
inline constexpr COLORREF COLOUR_WINDOW_FRAME = RGB(0, 0, 0);
inline constexpr COLORREF COLOUR_TEXT = RGB(0, 0, 0);
inline constexpr COLORREF COLOUR_GREY_TEXT = RGB(128, 128, 128);
// COLORREF keeps red in its low byte, so this dark blue is 0x00800000.
inline constexpr COLORREF COLOUR_SELECTION = RGB(0, 0, 128);
inline constexpr COLORREF COLOUR_SELECTION_TEXT = RGB(255, 255, 255);
inline constexpr COLORREF COLOUR_ACTIVE_CAPTION = RGB(0, 0, 128);
inline constexpr COLORREF COLOUR_INACTIVE_CAPTION = RGB(128, 128, 128);
inline constexpr COLORREF COLOUR_CAPTION_TEXT = RGB(255, 255, 255);
inline constexpr COLORREF COLOUR_INACTIVE_CAPTION_TEXT = RGB(192, 192, 192);

} // namespace win::detail
