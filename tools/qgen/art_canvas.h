// Drawing surface and colour layout of the sample art.
//
// Every picture the game shows during a level uses one palette layout, so a
// background or a texture sheet shown with another picture's colour map still
// looks right:
//   0        black: square rims and the key of block textures
//   1-9      the system's static colours (the game never takes them from a picture)
//   10-203   the picture's own band, cycled by its colour ranges
//   204-209  the six game colours
//   210-245  six shades of each game colour, for the textures
//   246-255  the system's static colours
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qgen {

struct Rgb {
  uint8_t r;
  uint8_t g;
  uint8_t b;
};

using ColourMap = std::array<Rgb, 256>;

inline constexpr int BAND_FIRST = 10;
inline constexpr int BAND_LAST = 203;
inline constexpr int BAND_SIZE = BAND_LAST - BAND_FIRST + 1;
inline constexpr int GAME_COLOUR_BASE = 204;
inline constexpr int SHADE_BASE = 210;

// The shades of game colour k: SHADE_BASE + 6 k + one of these.
enum Shade : int {
  SHADE_MID = 0,       // 70 %
  SHADE_BRIGHT = 1,    // 85 %
  SHADE_LIGHT = 2,     // toward white
  SHADE_DEEP = 3,      // 30 %
  SHADE_DARK = 4,      // 50 %
  SHADE_PURE = 5,      // the colour itself
};

// System colours the textures use as neutral tones.
inline constexpr uint8_t SYS_BLACK = 0;
inline constexpr uint8_t SYS_LIGHT_GREY = 7;
inline constexpr uint8_t SYS_CREAM = 246;
inline constexpr uint8_t SYS_MID_GREY = 247;
inline constexpr uint8_t SYS_DARK_GREY = 248;
inline constexpr uint8_t SYS_WHITE = 255;

constexpr uint8_t shade(int colour, Shade s) { return static_cast<uint8_t>(SHADE_BASE + 6 * colour + s); }
constexpr uint8_t game_colour(int colour) { return static_cast<uint8_t>(GAME_COLOUR_BASE + colour); }

// The fixed entries of the layout; the band is black.
ColourMap layout_colour_map();
// Entries first .. first + count - 1 run through the stops and back to the first,
// so that rotating them cycles without a seam.
void fill_periodic_band(ColourMap& map, int first, int count, std::span<const Rgb> stops);
std::vector<uint8_t> colour_map_bytes(const ColourMap& map);

struct Canvas {
  int width;
  int height;
  std::vector<uint8_t> pixels;  // top row first

  Canvas(int w, int h, uint8_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  // Pixels outside the canvas are dropped.
  void put(int x, int y, uint8_t c)
  {
    if (x >= 0 && y >= 0 && x < width && y < height)
      at(x, y) = c;
  }
  void fill_rect(int x, int y, int w, int h, uint8_t c);
};

// Text of a small block font (digits, 'x' as a times sign, the letters of the
// wordmark); each font pixel becomes scale x scale canvas pixels.
int text_width(std::string_view text, int scale);
void draw_text(Canvas& canvas, std::string_view text, int x, int y, int scale, uint8_t colour);
// As draw_text, with colour_at(x, y) choosing each pixel's colour.
template <typename ColourAt> void draw_text_with(Canvas& canvas, std::string_view text, int x, int y, int scale,
                                                 ColourAt colour_at);
// The rows of one glyph, 5 wide and 7 high ('#' set); empty for an unknown character.
std::span<const std::string_view> glyph_rows(char c);

inline constexpr int GLYPH_WIDTH = 5;
inline constexpr int GLYPH_HEIGHT = 7;

template <typename ColourAt> void draw_text_with(Canvas& canvas, std::string_view text, int x, int y, int scale,
                                                 ColourAt colour_at)
{
  for (char c : text) {
    const auto rows = glyph_rows(c);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int col = 0; col < GLYPH_WIDTH; ++col) {
        if (rows[r][col] != '#')
          continue;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) {
            const int px = x + col * scale + dx, py = y + r * scale + dy;
            canvas.put(px, py, colour_at(px, py));
          }
      }
    x += (GLYPH_WIDTH + 1) * scale;
  }
}

} // namespace qgen
