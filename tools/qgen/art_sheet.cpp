// The texture sheets: 64 x 64 tiles of the Light Body's faces, the life forces
// and the block glyphs, at the places the game cuts them from.
#include "tools/qgen/art_sheet.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>

namespace qgen {
namespace {

constexpr int TILE = 64;
constexpr int CENTRE = TILE / 2;
constexpr int BLOCK_FRAME = 4;

// A tile of the sheet: drawing is relative to its top-left corner.
struct Tile {
  Canvas& sheet;
  int x0;
  int y0;
  void put(int x, int y, uint8_t c) const
  {
    if (x >= 0 && y >= 0 && x < TILE && y < TILE)
      sheet.put(x0 + x, y0 + y, c);
  }
  void fill(int x, int y, int w, int h, uint8_t c) const
  {
    for (int yy = y; yy < y + h; ++yy)
      for (int xx = x; xx < x + w; ++xx)
        put(xx, yy, c);
  }
  template <typename F> void each(F f) const
  {
    for (int y = 0; y < TILE; ++y)
      for (int x = 0; x < TILE; ++x)
        put(x, y, f(x, y));
  }
  // Inside a block's frame only.
  template <typename F> void each_inside(F f) const
  {
    for (int y = BLOCK_FRAME; y < TILE - BLOCK_FRAME; ++y)
      for (int x = BLOCK_FRAME; x < TILE - BLOCK_FRAME; ++x)
        put(x, y, f(x, y));
  }
  void text(std::string_view s, int scale, uint8_t colour, int dy = 0) const
  {
    const int w = text_width(s, scale);
    draw_text(sheet, s, x0 + (TILE - w) / 2, y0 + (TILE - GLYPH_HEIGHT * scale) / 2 + dy, scale, colour);
  }
  // Text with an outline one pixel wide, legible over any ground.
  void outlined_text(std::string_view s, int scale, uint8_t colour, uint8_t outline) const
  {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        Tile{sheet, x0 + dx, y0 + dy}.text(s, scale, outline);
    text(s, scale, colour);
  }
  // Text with a drop shadow one font pixel down and right.
  void shadowed_text(std::string_view s, int scale, uint8_t colour, uint8_t shadow, int dy = 0) const
  {
    Tile moved{sheet, x0 + scale / 2 + 1, y0 + scale / 2 + 1};
    moved.text(s, scale, shadow, dy);
    text(s, scale, colour, dy);
  }
};

double distance_from_centre(int x, int y)
{
  const double dx = x + 0.5 - CENTRE, dy = y + 0.5 - CENTRE;
  return std::sqrt(dx * dx + dy * dy);
}

// A shade that holds while a measure of the pixel stays below the bound.
struct ShadeBand {
  double below;
  Shade shade;
};

// The shade of colour k in the first band that value lies in, else beyond.
template <size_t N>
uint8_t band_shade(int k, double value, const std::array<ShadeBand, N>& bands, uint8_t beyond)
{
  for (const ShadeBand& band : bands)
    if (value < band.below)
      return shade(k, band.shade);
  return beyond;
}

// Index of the ring (0 outermost) a pixel of a square tile lies in, counted in pixels.
int ring_of(int x, int y) { return std::min(std::min(x, y), std::min(TILE - 1 - x, TILE - 1 - y)); }

// A bevelled face: a dark outline, light upper-left and deep lower-right bevels,
// a diagonal gradient field and a small diamond in the middle.
uint8_t bevel_face(int k, int x, int y)
{
  const int ring = ring_of(x, y);
  if (ring == 0)
    return SYS_BLACK;
  if (ring < 6)
    return x + y < TILE - 1 ? shade(k, SHADE_LIGHT) : shade(k, SHADE_DARK);
  if (ring == 6)
    return shade(k, SHADE_DEEP);
  const int diamond = std::abs(x - CENTRE) + std::abs(y - CENTRE);
  if (diamond < 9)
    return diamond < 5 ? shade(k, SHADE_LIGHT) : shade(k, SHADE_PURE);
  return x + y < TILE ? shade(k, SHADE_PURE) : shade(k, SHADE_BRIGHT);
}

// Concentric square rings, alternating, with a bright core.
uint8_t ring_face(int k, int x, int y)
{
  const int ring = ring_of(x, y);
  if (ring == 0)
    return SYS_BLACK;
  if (ring >= 26)
    return shade(k, SHADE_LIGHT);
  switch ((ring - 1) / 5 % 3) {
  case 0: return shade(k, SHADE_PURE);
  case 1: return shade(k, SHADE_MID);
  default: return shade(k, SHADE_BRIGHT);
  }
}

// A glowing orb on black with a white glint.
uint8_t orb(int k, int x, int y)
{
  const double d = distance_from_centre(x, y);
  const double glint = std::hypot(x + 0.5 - (CENTRE - 7), y + 0.5 - (CENTRE - 7));
  if (glint < 3.0)
    return SYS_WHITE;
  static constexpr std::array<ShadeBand, 6> rings = {
      {{8, SHADE_LIGHT}, {14, SHADE_PURE}, {19, SHADE_BRIGHT}, {23, SHADE_MID}, {27, SHADE_DARK}, {30, SHADE_DEEP}}};
  return band_shade(k, d, rings, SYS_BLACK);
}

// A four-pointed star on black.
uint8_t star(int k, int x, int y)
{
  const double dx = std::fabs(x + 0.5 - CENTRE), dy = std::fabs(y + 0.5 - CENTRE);
  const double body = std::sqrt(dx) + std::sqrt(dy);
  static constexpr std::array<ShadeBand, 3> arms = {{{3.2, SHADE_LIGHT}, {4.6, SHADE_PURE}, {5.6, SHADE_MID}}};
  const uint8_t rim = distance_from_centre(x, y) < 30 && body < 6.6 ? shade(k, SHADE_DEEP) : SYS_BLACK;
  return band_shade(k, body, arms, rim);
}

// The frame of a keyed block: texel 0 shows the block's colour.
void block_frame(const Tile& t, bool raised)
{
  t.each([raised](int x, int y) -> uint8_t {
    if (ring_of(x, y) >= BLOCK_FRAME)
      return SYS_BLACK;
    const bool upper_left = x + y < TILE - 1;
    return upper_left == raised ? SYS_CREAM : SYS_DARK_GREY;
  });
}

void multiplying_tile(const Tile& t, int factor, int variant, SheetStyle style)
{
  block_frame(t, variant == 0);
  const std::string label = "x" + std::to_string(factor);
  if (style == SHEET_BEVEL) {
    t.shadowed_text(label, 4, variant == 0 ? SYS_WHITE : SYS_CREAM, SYS_DARK_GREY);
    return;
  }
  // Pips round the digit: one for each unit of the factor.
  for (int i = 0; i < factor; ++i) {
    const double a = 2 * std::numbers::pi * i / factor - std::numbers::pi / 2;
    const int px = CENTRE + static_cast<int>(std::lround(22 * std::cos(a)));
    const int py = CENTRE + static_cast<int>(std::lround(22 * std::sin(a)));
    t.fill(px - 3, py - 3, 6, 6, SYS_WHITE);
    t.fill(px - 2, py - 2, 4, 4, SYS_CREAM);
  }
  t.shadowed_text(std::to_string(factor), 4, SYS_WHITE, SYS_DARK_GREY);
}

void global_tile(const Tile& t, int variant, SheetStyle style)
{
  block_frame(t, variant == 0);
  const int rays = style == SHEET_BEVEL ? 8 : 12;
  t.each_inside([&](int x, int y) -> uint8_t {
    const double d = distance_from_centre(x, y);
    const double a = std::atan2(y + 0.5 - CENTRE, x + 0.5 - CENTRE);
    const double wave = std::cos(a * rays);
    if (d < 7)
      return SYS_WHITE;
    if (d < 10)
      return SYS_BLACK;
    if (d < 24 && wave > 0.55)
      return d < 17 ? SYS_WHITE : SYS_CREAM;
    if (d > 24 && d < 26.5)
      return SYS_WHITE;
    return SYS_BLACK;
  });
}

// A dial whose wedge of value / 60 shows the block's colour, and the seconds in the middle.
void clock_tile(const Tile& t, int value, int variant, SheetStyle style)
{
  block_frame(t, variant == 0);
  const double limit = 2 * std::numbers::pi * value / 60.0;
  t.each_inside([&](int x, int y) -> uint8_t {
    const double d = distance_from_centre(x, y);
    if (d > 26)
      return SYS_BLACK;
    if (d > 23.5)
      return SYS_DARK_GREY;
    double a = std::atan2(x + 0.5 - CENTRE, CENTRE - y - 0.5);  // clockwise from twelve o'clock
    if (a < 0)
      a += 2 * std::numbers::pi;
    const double tick = std::fmod(a + std::numbers::pi / 12, std::numbers::pi / 6);
    if (d > 19 && tick < 0.09)
      return SYS_DARK_GREY;
    if (a < limit)
      return SYS_BLACK;
    return style == SHEET_BEVEL ? SYS_CREAM : SYS_LIGHT_GREY;
  });
  t.outlined_text(std::to_string(value), 3, SYS_WHITE, SYS_DARK_GREY);
}

// The part of the sheet no tile covers: a quiet grid.
void sheet_ground(Canvas& sheet)
{
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x)
      sheet.at(x, y) = (x % 16 == 0 || y % 16 == 0) ? SYS_DARK_GREY : SYS_BLACK;
}

} // namespace

Canvas texture_sheet(SheetStyle style)
{
  Canvas sheet(640, 480);
  sheet_ground(sheet);
  for (int i = 0; i < 16; ++i)
    multiplying_tile({sheet, TILE * (i % 10), TILE * (i / 10)}, 2 + i / 2, i % 2, style);
  for (int i = 0; i < 2; ++i)
    global_tile({sheet, TILE * i, 128}, i, style);
  for (int k = 0; k < 6; ++k) {
    const Tile face{sheet, 128 + TILE * k, 128};
    face.each([&](int x, int y) { return style == SHEET_BEVEL ? bevel_face(k, x, y) : ring_face(k, x, y); });
    const Tile life{sheet, TILE * k, 320};
    life.each([&](int x, int y) { return style == SHEET_BEVEL ? orb(k, x, y) : star(k, x, y); });
  }
  for (int i = 0; i < 18; ++i)
    clock_tile({sheet, TILE * (i % 10), 192 + TILE * (i / 10)}, 10 + 5 * (i / 2), i % 2, style);
  return sheet;
}

} // namespace qgen
