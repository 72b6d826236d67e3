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
// What the row pass draws of a square's quad over its covered one: nothing, left to the
// square's own fill, the background, or a palette index 0 to 255.
inline constexpr int COVER_INK_NONE = -1;
inline constexpr int COVER_INK_BACKGROUND = -2;
using CoverInks = std::array<int, BOARD_SQUARES>;

// As scene_cover_copy_rest, and fills with colour what the quads' flat fills write, each
// row in one pass with its gaps and the inks of the quads in over, when that draws the
// same as drawing each square in turn, its quad then its quad in over: when no quad has
// pixels under an earlier square's quad in over, nor an inked quad under any earlier one.
// destination is the frame the rasterizer draws into. False, with only the background
// copied, when it does not fill; then every quad is still to be drawn.
bool scene_cover_paint(const CoverQuads& quads, const CoverQuads& over, const CoverInks& inks, uint8_t colour,
                       BufferHeader& destination, const BufferHeader& source);
// Forgets the rows of the last call, for a new frame or clip.
void scene_cover_forget();
