// Sizes of the menu bar and popups, in pixels.
#pragma once

namespace win::detail {

inline constexpr int BAR_LEFT = 2;
inline constexpr int BAR_PADDING = 6;
inline constexpr int POPUP_BORDER = 3;
inline constexpr int SEPARATOR_HEIGHT = 8;
inline constexpr int CHECK_AREA = 18;
inline constexpr int ARROW_AREA = 18;
inline constexpr int ACCELERATOR_GAP = 16;

} // namespace win::detail
