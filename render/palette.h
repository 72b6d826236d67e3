// The game palette's colour ranges, which the picture reader fills and colour
// cycling rotates, and the call that makes a picture's colour map the game palette.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int MAX_PALETTE_RANGES = 16;

// One colour range of a picture. low and high are palette indices, already swapped
// for a reversed range; rate is on the scale where 16,384 is 60 steps a second.
struct PaletteRange {
  uint16_t rate;
  uint16_t counter; // accumulated rate
  uint8_t low;
  uint8_t high;
  uint8_t reserved; // always 0
};

struct PaletteRangeTable {
  int16_t count; // 0 to MAX_PALETTE_RANGES
  std::array<PaletteRange, MAX_PALETTE_RANGES> ranges;
};

// The ranges of the last picture that had any; the first range of a picture replaces them.
extern PaletteRangeTable palette_ranges;

// Game palette, logical palette and shadow palette from 256 (red, green, blue)
// triples of 0 to 63.
void palette_set_from_cmap(const uint8_t* colour_map);
