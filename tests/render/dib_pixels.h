// What a DIB shows, read through the window layer: its colours, rows from the top.
#pragma once

#include <cstdint>
#include <vector>

#include "render/dib.h"

// 0x00RRGGBB for every pixel, rows from the top; empty when the layer cannot read the DIB.
std::vector<uint32_t> dib_rgb_pixels(const DibInfoHeader* dib);
