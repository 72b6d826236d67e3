// The host window's frame buffer: an 8-bit screen of the window's size and the 256 entries of
// its hardware palette. GDI draws into it; a frame shows it through the palette.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gdi/palette.h"

namespace win::detail {

struct HostScreen {
  int width = 0;
  int height = 0;
  POINT origin{};              // screen position of the top-left pixel
  std::vector<uint8_t> pixels; // palette indices, rows from the top, pitch = width
  std::array<PALETTEENTRY, 256> palette{};
  RECT dirty{};                // screen-buffer coordinates not yet presented
  bool palette_changed = true; // every pixel needs converting again
};

HostScreen& host_screen();
// The screen takes the host window's size; what fits stays, new pixels are black.
void host_screen_resize(int width, int height);
void host_screen_set_origin(POINT origin);
// Pixels in screen-buffer coordinates changed.
void host_screen_touch(const RECT& local);
void host_screen_touch_palette();

} // namespace win::detail
