// What the squares of a full redraw cover of the frame, row by row, so that the
// background is copied only where none of them is drawn.
#pragma once

#include <array>
#include <cstdint>

#include "render/gdrv.h"
#include "render/screen_point.h"
#include "rules/game_records.h"

// The quad that each square's fills cover, null where nothing is drawn.
using CoverQuads = std::array<const std::array<ScreenPoint, 4>*, BOARD_SQUARES>;

// Copies source into destination, two buffers of the frame's size, wherever no fill of
// the quads writes. The rows are those of the quads' flat walks under the clip of now;
// they are worked out again only when a quad or the frame differs from the last call.
void scene_cover_copy_rest(const CoverQuads& quads, BufferHeader& destination, const BufferHeader& source);
// As scene_cover_copy_rest, and fills with colour what the quads' flat fills write, each
// row in one pass with its gaps, when that draws the same as filling each quad in turn, its
// square's quad in over drawn after it: when no quad has pixels under an earlier square's
// quad in over. destination is the frame the rasterizer draws into. False, with only the
// background copied, when it does not fill.
bool scene_cover_paint(const CoverQuads& quads, const CoverQuads& over, uint8_t colour, BufferHeader& destination,
                       const BufferHeader& source);
// Forgets the rows of the last call, for a new frame or clip.
void scene_cover_forget();
