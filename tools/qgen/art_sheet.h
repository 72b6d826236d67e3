// The texture sheets of the sample art: 640 x 480 pictures of 64 x 64 tiles.
#pragma once

#include "tools/qgen/art_canvas.h"

namespace qgen {

enum SheetStyle : int {
  SHEET_BEVEL = 0,  // bevelled faces, glowing orbs, numerals
  SHEET_RINGS = 1,  // ringed faces, stars, pips
};

// Tiles at the places the game cuts them from: multiplying blocks from (0, 0) and
// (0, 64), global blocks and the six faces on row 128, clocks on rows 192 and 256,
// life forces on row 320. Block tiles use 0 where the block's colour shows.
Canvas texture_sheet(SheetStyle style);

} // namespace qgen
