// Device contexts' objects: stock objects, brushes, fonts, filling.
// Device contexts of windows come from platform/user/paint.h.
#pragma once

#include "platform/windef.h"

namespace win {

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_PALETTE = 15;

// Null for an object the layer does not have.
HGDIOBJ GetStockObject(int object);
HBRUSH CreateSolidBrush(COLORREF colour);
// Selects a brush or a font; returns the one it replaces (palettes go through SelectPalette).
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Stock objects are never deleted; a deleted object still selected is replaced by the default.
BOOL DeleteObject(HGDIOBJ object);
// Fills with the brush's colour, as the nearest fixed colour (or the named palette entry).
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);

} // namespace win
