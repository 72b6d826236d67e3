// The emulated display: an 8-bit screen of the host window's size and its hardware palette.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gdi/palette.h"
#include "platform/ui_test.h"

namespace win::detail {

struct Display {
  int width = 0;
  int height = 0;
  POINT origin{};              // screen position of the top-left pixel
  std::vector<uint8_t> pixels; // palette indices, rows from the top, pitch = width
  std::array<PALETTEENTRY, 256> palette{};
  RECT dirty{};                // screen-buffer coordinates not yet presented
  bool palette_changed = true; // every pixel needs converting again
  UINT system_use = SYSPAL_STATIC;
  test::DisplayKind kind = test::DisplayKind::PALETTE_256;
};

Display& display();
// The screen takes the host window's size; what fits stays, new pixels are black.
void display_resize(int width, int height);
void display_set_origin(POINT origin);
// Pixels in screen-buffer coordinates changed.
void display_touch(const RECT& local);
void display_touch_palette();
bool display_is_palette_device();
// The fixed colours' hardware entries: 0-9 and 246-255.
inline bool is_static_entry(int index) { return index < 10 || index > 245; }
// The nearest fixed colour to a colour mixture.
uint8_t display_nearest_static(COLORREF colour);
uint8_t display_nearest_entry(const PALETTEENTRY& colour);
// Puts the fixed colours back into entries 0-9 and 246-255.
void display_restore_static_colours();
void display_reset();

} // namespace win::detail
