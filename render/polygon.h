// The rasterizer: convex polygons of up to four projected points, filled row by
// row into the 8-bit scene frame, flat, with a 64 x 64 texture, or from another
// frame of the same geometry. Rows are frame rows in memory order; texture
// coordinates are 16.16 fixed point.
#pragma once

#include <array>
#include <cstdint>

#include "render/screen_point.h"

inline constexpr int POLYGON_MAX_ROWS = 480;

enum TextureMode : int {
  TEXTURE_OPAQUE = 0,     // every texel drawn unchanged
  TEXTURE_BACKGROUND = 1, // a texel 0 shows the Background texel at the same place
  TEXTURE_KEYED = 2,      // a texel 0 shows KeyColor
};

// The records' ints are the build's natural ints (win16/flavour.h).

// One texture, built and owned by the art module. Width and height are powers of two.
struct Texture {
  NativeInt x;
  NativeInt y;
  NativeInt BitsPerPixel;
  NativeInt Mode;
  uint8_t* Bits;       // x * y palette indices, top row first
  uint8_t* Background; // same layout; read only in TEXTURE_BACKGROUND
  uint8_t KeyColor;    // read only in TEXTURE_KEYED
};

struct PolygonClip {
  NativeInt left;
  NativeInt top;
  NativeInt width;
  NativeInt height;
};

// Binds the rasterizer to a frame of rows (at most 480) rows of pitch bytes.
void polygon_init(const PolygonClip& clip, uint8_t* bits, int pitch, int rows);
// Later fills touch only this rectangle, within the frame.
void polygon_set_clip(const PolygonClip& clip);

void polygon_fill_flat(int n, const ScreenPoint* points, uint8_t colour);
void polygon_fill_triangle(const ScreenPoint& p0, const ScreenPoint& p1, const ScreenPoint& p2, uint8_t colour);
// Four points; P0 shows the texture's bottom-left corner, P1 bottom-right, P2
// top-right, P3 top-left. The texture must exist and hold its texels.
void polygon_fill_textured(const ScreenPoint* points, const Texture* texture);
// Copies the polygon's pixels from source, row 0 of a frame with the same pitch and rows.
void polygon_fill_restore(int n, const ScreenPoint* points, const uint8_t* source);

// The columns a fill writes on each of its rows, first_row's first; from > to on a row
// it leaves alone. Clipped to the clip.
struct PolygonRows {
  int first_row = 0;
  int rows = 0;
  std::array<int, POLYGON_MAX_ROWS> from;
  std::array<int, POLYGON_MAX_ROWS> to;
};

// The columns polygon_fill_flat would write, without writing them.
void polygon_flat_rows(int n, const ScreenPoint* points, PolygonRows& rows);
