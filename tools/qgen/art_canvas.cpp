/*
 * Lays out the shared 256-colour palette and draws rectangles and block text on a canvas of
 * palette indices. A picture starts from layout_colour_map, which leaves its band black, then has
 * fill_periodic_band colour that band, and colour_map_bytes finally flattens the map for storage.
 * Text goes through glyph_rows, which finds a character's bitmap in the font table. Colours are
 * mixed in whole numbers, so the results are the same on any machine.
 */
#include "tools/qgen/art_canvas.h"

#include <algorithm>

namespace qgen {
namespace {

// The 20 static colours of a palette display: entries 0-9 and 246-255.
constexpr std::array<Rgb, 10> SYSTEM_LOW = {{{0, 0, 0},
                                              {128, 0, 0},
                                              {0, 128, 0},
                                              {128, 128, 0},
                                              {0, 0, 128},
                                              {128, 0, 128},
                                              {0, 128, 128},
                                              {192, 192, 192},
                                              {192, 220, 192},
                                              {166, 202, 240}}};
constexpr std::array<Rgb, 10> SYSTEM_HIGH = {{{255, 251, 240},
                                               {160, 160, 164},
                                               {128, 128, 128},
                                               {255, 0, 0},
                                               {0, 255, 0},
                                               {255, 255, 0},
                                               {0, 0, 255},
                                               {255, 0, 255},
                                               {0, 255, 255},
                                               {255, 255, 255}}};

// Red, green, yellow, blue, magenta, cyan: the game colours 0 to 5.
constexpr std::array<Rgb, 6> GAME_COLOURS = {
    {{222, 56, 48}, {64, 184, 72}, {240, 204, 48}, {56, 100, 224}, {196, 64, 196}, {48, 196, 208}}};

// The product is formed as an int and rounded down: 222 at 70 % gives 155. The percentage must
// stay within 0 to 100 for the result to fit a byte.
uint8_t scaled(uint8_t v, int percent) { return static_cast<uint8_t>(v * percent / 100); }
Rgb scaled(Rgb c, int percent) { return {scaled(c.r, percent), scaled(c.g, percent), scaled(c.b, percent)}; }
// Moves each channel by a share of its distance to 255: 222 at 55 % gains 33 * 55 / 100 = 18 and
// becomes 240. It can never overflow within 0 to 100 %.
Rgb toward_white(Rgb c, int percent)
{
  const auto mix = [percent](uint8_t v) { return static_cast<uint8_t>(v + (255 - v) * percent / 100); };
  return {mix(c.r), mix(c.g), mix(c.b)};
}

// Step 0 gives a, and step equal to steps would give b. The difference may be negative, which int
// arithmetic allows; steps must not be 0.
Rgb lerp(Rgb a, Rgb b, int step, int steps)
{
  const auto mix = [step, steps](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * step / steps); };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

struct Glyph {
  char c;
  std::array<std::string_view, GLYPH_HEIGHT> rows;
};

// Only these characters can be drawn. The rows are exactly GLYPH_WIDTH long, because
// draw_text_with reads that many columns without checking.
constexpr std::array<Glyph, 19> FONT = {{
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'x', {"     ", "#   #", " # # ", "  #  ", " # # ", "#   #", "     "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
}};

} // namespace

ColourMap layout_colour_map()
{
  // The empty braces zero the map, which is what makes the band black until a picture fills it.
  ColourMap map{};
  std::copy(SYSTEM_LOW.begin(), SYSTEM_LOW.end(), map.begin());
  std::copy(SYSTEM_HIGH.begin(), SYSTEM_HIGH.end(), map.begin() + 246);
  // The shades end right below the upper system colours: colour 5 with SHADE_PURE is 210 + 30 + 5
  // = 245.
  for (int k = 0; k < 6; ++k) {
    const Rgb c = GAME_COLOURS[static_cast<size_t>(k)];
    map[game_colour(k)] = c;
    map[shade(k, SHADE_MID)] = scaled(c, 70);
    map[shade(k, SHADE_BRIGHT)] = scaled(c, 85);
    map[shade(k, SHADE_LIGHT)] = toward_white(c, 55);
    map[shade(k, SHADE_DEEP)] = scaled(c, 30);
    map[shade(k, SHADE_DARK)] = scaled(c, 50);
    map[shade(k, SHADE_PURE)] = c;
  }
  return map;
}

// Needs at least one stop, and the entries must lie inside the map. A count of 0 writes nothing.
void fill_periodic_band(ColourMap& map, int first, int count, std::span<const Rgb> stops)
{
  const int n = static_cast<int>(stops.size());
  for (int i = 0; i < count; ++i) {
    // Scaling by n avoids fractions when count is no multiple of it. With 194 entries and 4 stops,
    // entry 48 is at 192, still between stops 0 and 1, and entry 49 at 196 is 2/194 past stop 1.
    // The last, at 772, is 190/194 of the way from stop 3 back to stop 0, one step short of
    // repeating it.
    const int position = i * n;  // in units of count / n entries per stop
    const int stop = position / count;
    const int within = position % count;
    map[static_cast<size_t>(first + i)] = lerp(stops[static_cast<size_t>(stop)],
                                               stops[static_cast<size_t>((stop + 1) % n)], within, count);
  }
}

std::vector<uint8_t> colour_map_bytes(const ColourMap& map)
{
  std::vector<uint8_t> bytes;
  bytes.reserve(768);
  for (const Rgb& c : map) {
    bytes.push_back(c.r);
    bytes.push_back(c.g);
    bytes.push_back(c.b);
  }
  return bytes;
}

// The loop bounds clip the rectangle, so at needs no check: x = -2 with w = 5 fills columns 0 to
// 2, and a negative size fills nothing.
void Canvas::fill_rect(int x, int y, int w, int h, uint8_t c)
{
  for (int yy = std::max(y, 0); yy < std::min(y + h, height); ++yy)
    for (int xx = std::max(x, 0); xx < std::min(x + w, width); ++xx)
      at(xx, yy) = c;
}

std::span<const std::string_view> glyph_rows(char c)
{
  // Iterating by reference matters: the returned span points into the table and stays valid, while
  // one into a copy would dangle.
  for (const Glyph& g : FONT) {
    if (g.c == c)
      return g.rows;
  }
  return {};
}

// A character advances by its 5 columns plus a gap, and the gap after the last is taken off: 8
// letters at scale 9 give 8 * 6 * 9 - 9 = 423. Unknown characters count too, as drawing also moves
// on past them.
int text_width(std::string_view text, int scale)
{
  return text.empty() ? 0 : static_cast<int>(text.size()) * (GLYPH_WIDTH + 1) * scale - scale;
}

void draw_text(Canvas& canvas, std::string_view text, int x, int y, int scale, uint8_t colour)
{
  draw_text_with(canvas, text, x, y, scale, [colour](int, int) { return colour; });
}

} // namespace qgen
