// The texel fetch of a textured polygon's rows, apart from the rasterizer's walk: the
// same texels by whichever way the processor fetches them fastest.
#pragma once

#include <cstddef>
#include <cstdint>

// A texture as the row loops read it.
struct Texels {
  const uint8_t* bits;
  const uint8_t* background; // read only in TEXTURE_BACKGROUND
  uint8_t key;               // read only in TEXTURE_KEYED
  int shift;                 // log2 of the width
  uint32_t mask;             // width * height - 1
};

// One frame row of a polygon, cut to the clip: n columns from column, the first at
// texture coordinates (u, v); each next column steps u by du and v by -dv, wrapping like
// 32-bit registers. It holds nothing of the frame's place or pitch, nor of the texture's
// texels, so that the rows of a polygon drawn again are kept as they are. It has no member
// initializers: the memo's slots hold many thousands of rows, and these are then left
// untouched, in memory never written, until a polygon is kept there.
struct alignas(32) TexelRow {
  // Where the processor permutes bytes, the columns of a planned row are fetched from a
  // window of the texture at window: the byte of each column picks its texel there.
  uint8_t index[64];
  int32_t column;
  int32_t n; // 0 on a row the polygon leaves alone
  uint32_t u, v, du, dv;
  uint32_t window;
  bool planned;
};

// Plans rows, which come unplanned, for a texture of t's size, once for as long as they
// are kept; they are then drawn with a texture of that size, the same as unplanned.
void plan_texel_rows(TexelRow* rows, int count, const Texels& t);

// The count rows of one polygon, on consecutive frame rows pitch bytes apart, the first
// at first (column 0); at most POLYGON_MAX_ROWS of them. Mode is a TextureMode.
template <int Mode>
void fill_texel_rows(const TexelRow* rows, int count, uint8_t* first, ptrdiff_t pitch, const Texels& t);
