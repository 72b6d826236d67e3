#include "render/polygon_texels_impl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "render/polygon.h"

namespace {

constexpr uint8_t UNTOUCHED = 0xEE;
constexpr uint8_t KEY = 205;

// A texture of width x height texels, a quarter of them 0, with its background.
struct SampledTexture {
  std::vector<uint8_t> bits;
  std::vector<uint8_t> background;
  Texels texels;

  SampledTexture(int shift, int height)
      : bits(static_cast<size_t>(height) << shift), background(bits.size())
  {
    std::mt19937 random(static_cast<uint32_t>(shift * 1000 + height));
    for (size_t i = 0; i < bits.size(); ++i) {
      bits[i] = random() % 4 == 0 ? 0 : static_cast<uint8_t>(1 + random() % 255);
      background[i] = static_cast<uint8_t>(random());
    }
    texels = {bits.data(), background.data(), KEY, shift, static_cast<uint32_t>(bits.size() - 1)};
  }

  // The texel one column shows: the row of v's integer part, the column of u's, wrapping
  // over the whole texture; a 0 shows the mode's substitute.
  uint8_t at(int mode, uint32_t u, uint32_t v) const
  {
    const uint32_t row = static_cast<uint32_t>(static_cast<int32_t>(v) >> 16) << texels.shift;
    const uint32_t index = (row + static_cast<uint32_t>(static_cast<int32_t>(u) >> 16)) & texels.mask;
    if (bits[index] != 0 || mode == TEXTURE_OPAQUE)
      return bits[index];
    return mode == TEXTURE_KEYED ? KEY : background[index];
  }
};

void fill(int mode, const std::vector<TexelRow>& rows, uint8_t* first, ptrdiff_t pitch, const Texels& t)
{
  const auto count = static_cast<int>(rows.size());
  switch (mode) {
  case TEXTURE_OPAQUE:
    fill_texel_rows<TEXTURE_OPAQUE>(rows.data(), count, first, pitch, t);
    break;
  case TEXTURE_BACKGROUND:
    fill_texel_rows<TEXTURE_BACKGROUND>(rows.data(), count, first, pitch, t);
    break;
  default:
    fill_texel_rows<TEXTURE_KEYED>(rows.data(), count, first, pitch, t);
    break;
  }
}

constexpr uint32_t TEXEL = 1u << 16;

struct SpanCase {
  const char* name;
  int shift;
  int height;
  uint32_t u, v; // the first column's coordinates
  int32_t du, dv;
};

// Rows of every length from 1 to 200 columns, in every mode, handed over together as
// one polygon's, planned or not, show exactly the texels of their columns and write
// nothing beyond their ends, whichever way the texels are fetched: along a row, across the texture's last row
// into its first, steeply through many rows, backwards, past the texture's edges,
// striding all over it, and on textures of several sizes.
TEST(PolygonTexels, RowsShowTheTexelsOfTheirColumns)
{
  const SpanCase cases[] = {
      {"along a row", 6, 64, TEXEL / 2, 20 * TEXEL + TEXEL / 2, 100000, 1500},
      {"along a row backwards", 6, 64, 63 * TEXEL, 40 * TEXEL, -90000, -2000},
      {"over the last row into the first", 6, 64, TEXEL / 2, TEXEL + TEXEL / 2, 140000, 4500},
      {"over the first row into the last", 6, 64, TEXEL / 2, 0u - TEXEL / 2 + 16, 135000, -4400},
      {"past the right edge into the next row", 6, 64, 50 * TEXEL, 10 * TEXEL, 120000, 0},
      {"steeply through many rows", 6, 64, 3 * TEXEL, 63 * TEXEL, -3048, 94493},
      {"diagonally", 6, 64, 0, 0, 70000, -70000},
      {"one texel for many columns", 6, 64, 7 * TEXEL, 7 * TEXEL, 10, -10},
      {"coordinates wrapping their 32 bits", 6, 64, 0xFFFF8000u, 0x7FFFC000u, 65536, 3000},
      {"columns striding over the texture, back near the first at the 64th", 6, 64, 5 * TEXEL, 9 * TEXEL,
       68174084, 0},
      {"wide texture", 8, 32, TEXEL / 2, 5 * TEXEL, 150000, 2000},
      {"narrow texture", 4, 64, TEXEL / 2, 5 * TEXEL, 30000, 9000},
      {"texture of one window", 4, 16, TEXEL / 2, 15 * TEXEL, 50000, 8000},
      {"largest texture of 16-bit indices", 8, 256, 255 * TEXEL, 255 * TEXEL, 70000, 30000},
      {"larger texture", 9, 512, 500 * TEXEL, 2 * TEXEL, 80000, 5000},
      {"smaller texture than a window", 1, 2, TEXEL / 2, TEXEL / 2, 20000, 20000},
  };
  constexpr int MAX_COLUMNS = 200, GUARD = 64, ROW = GUARD + MAX_COLUMNS + GUARD;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SampledTexture texture(c.shift, c.height);
    // One polygon of rows 1 to MAX_COLUMNS columns long, and one it leaves alone.
    const auto row_of = [&c](int n) {
      return TexelRow{.index = {}, .column = GUARD, .n = n, .u = c.u, .v = c.v, .du = static_cast<uint32_t>(c.du),
                      .dv = static_cast<uint32_t>(c.dv), .window = 0, .planned = false};
    };
    std::vector<TexelRow> texel_rows;
    for (int n = 1; n <= MAX_COLUMNS; ++n)
      texel_rows.push_back(row_of(n));
    texel_rows.push_back(row_of(0));
    for (const bool planned : {false, true}) {
      SCOPED_TRACE(planned ? "planned" : "not planned");
      if (planned)
        plan_texel_rows(texel_rows.data(), static_cast<int>(texel_rows.size()), texture.texels);
      for (const int mode : {TEXTURE_OPAQUE, TEXTURE_KEYED, TEXTURE_BACKGROUND}) {
        SCOPED_TRACE(mode);
        std::vector<uint8_t> rows(static_cast<size_t>(ROW) * (MAX_COLUMNS + 1), UNTOUCHED);
        fill(mode, texel_rows, rows.data(), ROW, texture.texels);
        for (int n = 1; n <= MAX_COLUMNS; ++n) {
          const uint8_t* row = rows.data() + (n - 1) * ROW;
          uint32_t u = c.u, v = c.v;
          for (int x = 0; x < n; ++x) {
            ASSERT_EQ(row[GUARD + x], texture.at(mode, u, v)) << n << " columns, column " << x;
            u += static_cast<uint32_t>(c.du);
            v -= static_cast<uint32_t>(c.dv);
          }
          for (int x = 0; x < GUARD; ++x) {
            ASSERT_EQ(row[x], UNTOUCHED) << n << " columns";
            ASSERT_EQ(row[GUARD + n + x], UNTOUCHED) << n << " columns";
          }
        }
        const uint8_t* empty = rows.data() + MAX_COLUMNS * ROW;
        ASSERT_TRUE(std::all_of(empty, empty + ROW, [](uint8_t b) { return b == UNTOUCHED; }));
      }
    }
  }
}

} // namespace
