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
// 32-bit registers. It holds nothing of the frame's place or pitch, so that the rows of
// a polygon drawn again are kept as they are.
struct TexelRow {
  int32_t column;
  int32_t n; // 0 on a row the polygon leaves alone
  uint32_t u, v, du, dv;
};

// The count rows of one polygon, on consecutive frame rows pitch bytes apart, the first
// at first (column 0); at most POLYGON_MAX_ROWS of them. Mode is a TextureMode.
template <int Mode>
void fill_texel_rows(const TexelRow* rows, int count, uint8_t* first, ptrdiff_t pitch, const Texels& t);
