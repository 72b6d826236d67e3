// A packed 8-bit DIB for copies to the screen in tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/dib.h"

// A packed 8-bit DIB whose colour table is the identity index table, as the graphics driver makes.
struct Dib {
  using BITMAPINFOHEADER = win::BITMAPINFOHEADER;
  using BITMAPINFO = win::BITMAPINFO;

  std::vector<uint8_t> block;
  int width;
  int height; // rows; stored bottom-up unless top_down
  bool top_down;

  Dib(int w, int h, bool top_down_rows = false) : width(w), height(h), top_down(top_down_rows)
  {
    block.assign(sizeof(BITMAPINFOHEADER) + 256 * 4 + static_cast<size_t>(pitch()) * h, 0);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = w;
    header.biHeight = top_down ? -h : h;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biClrUsed = 256;
    std::memcpy(block.data(), &header, sizeof header);
    for (uint16_t i = 0; i < 256; ++i)
      std::memcpy(block.data() + sizeof header + 2 * i, &i, 2);
  }
  int pitch() const { return (width + 3) / 4 * 4; }
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(block.data()); }
  uint8_t* bits() { return block.data() + sizeof(BITMAPINFOHEADER) + 256 * 4; }
  // The pixel at (x, y), y counted from the picture's top.
  uint8_t& at(int x, int y) { return bits()[static_cast<size_t>(top_down ? y : height - 1 - y) * pitch() + x]; }
};
