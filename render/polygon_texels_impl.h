// The texel fetch of a textured span, apart from the rasterizer's walk: the same
// texels by whichever way the processor fetches them fastest.
#pragma once

#include <cstdint>

// A texture as the span loops read it.
struct Texels {
  const uint8_t* bits;
  const uint8_t* background; // read only in TEXTURE_BACKGROUND
  uint8_t key;               // read only in TEXTURE_KEYED
  int shift;                 // log2 of the width
  uint32_t mask;             // width * height - 1
};

// n columns from out, the first at texture coordinates (u, v); each next column steps u
// by du and v by -dv, wrapping like 32-bit registers.
struct TexelSpan {
  uint8_t* out;
  int n;
  uint32_t u, v, du, dv;
};

// The spans of one polygon, which lie on different rows: any may be drawn before
// another, in parts, and the spans are used up. Mode is a TextureMode.
template <int Mode>
void fill_texel_spans(TexelSpan* spans, int count, const Texels& t);
