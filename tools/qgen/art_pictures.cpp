// The pictures of the sample art: backgrounds and colour-range pictures of the
// levels, the title, the win pictures and the lose picture. Each picture draws
// its artwork as offsets into its band, and its colour ranges rotate the band.
#include "tools/qgen/art_pictures.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <numbers>

#include "tools/qgen/art_sheet.h"

namespace qgen {
namespace {

constexpr double PI = std::numbers::pi;

struct Band {
  int first;
  int count;
};

constexpr Band WHOLE_BAND{BAND_FIRST, BAND_SIZE};

// A CRNG rate of n ticks of the game's 55 ms cycle timer per step (4,914 is one step a tick).
constexpr uint16_t rate_every(int ticks) { return static_cast<uint16_t>(4914 / ticks); }

IffColourRange range_of(Band band, uint16_t rate, bool reverse = false)
{
  return {rate, static_cast<uint16_t>(IFF_RANGE_ACTIVE | (reverse ? IFF_RANGE_REVERSE : 0)),
          static_cast<uint8_t>(band.first), static_cast<uint8_t>(band.first + band.count - 1)};
}

// The band entry of a pattern value; values wrap round the band.
uint8_t in_band(Band band, double value)
{
  const long v = std::lround(std::floor(value));
  const long wrapped = ((v % band.count) + band.count) % band.count;
  return static_cast<uint8_t>(band.first + wrapped);
}

template <typename Pattern> Canvas painted(int width, int height, Pattern pattern)
{
  Canvas canvas(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      canvas.at(x, y) = pattern(x, y);
  return canvas;
}

ArtPicture picture(std::string name, Canvas canvas, const ColourMap& map, std::vector<IffColourRange> ranges)
{
  return {std::move(name), IffPicture{canvas.width, canvas.height, std::move(canvas.pixels), colour_map_bytes(map),
                                      std::move(ranges)}};
}

ColourMap with_band(Band band, std::initializer_list<Rgb> stops, ColourMap map = layout_colour_map())
{
  fill_periodic_band(map, band.first, band.count, std::span<const Rgb>(stops.begin(), stops.size()));
  return map;
}

// Polar coordinates about (cx, cy).
double radius(double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy); }
double angle(double x, double y, double cx, double cy) { return std::atan2(y - cy, x - cx); }

// A few fixed stars, white and cream, from a small linear congruential sequence.
void scatter_stars(Canvas& canvas, int count, uint32_t seed)
{
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int x = static_cast<int>((seed >> 8) % static_cast<uint32_t>(canvas.width));
    seed = seed * 1103515245u + 12345u;
    const int y = static_cast<int>((seed >> 8) % static_cast<uint32_t>(canvas.height));
    canvas.put(x, y, i % 3 == 0 ? SYS_WHITE : SYS_CREAM);
  }
}

// Dawn: rings of light round a sun below the horizon, slowly breathing outward.
ArtPicture dawn()
{
  const Canvas canvas = painted(640, 480, [](int x, int y) {
    const double r = radius(x, y, 320, 560);
    const double rays = 6 * std::cos(angle(x, y, 320, 560) * 18);
    return in_band(WHOLE_BAND, r / 2.2 + rays);
  });
  const ColourMap map = with_band(WHOLE_BAND, {{28, 16, 60}, {84, 32, 96}, {170, 70, 110}, {230, 128, 72},
                                               {250, 190, 90}, {230, 128, 72}, {170, 70, 110}, {84, 32, 96}});
  return picture("dawn.lbm", canvas, map, {range_of(WHOLE_BAND, rate_every(3), true)});
}

// Meadow: a sky above rolling hills; both drift at their own pace.
ArtPicture meadow()
{
  static constexpr Band sky{BAND_FIRST, 90};
  static constexpr Band hills{BAND_FIRST + 90, BAND_SIZE - 90};
  const Canvas canvas = painted(640, 480, [](int x, int y) {
    const double ridge = 170 + 22 * std::sin(x / 61.0) + 11 * std::sin(x / 23.0 + 1.3);
    if (y < ridge)
      return in_band(sky, y / 2.0 + 4 * std::sin(x / 47.0));
    return in_band(hills, (y - ridge) / 1.6 + 9 * std::sin(x / 37.0 + y / 29.0));
  });
  ColourMap map = with_band(sky, {{70, 110, 170}, {120, 160, 210}, {170, 200, 230}, {120, 160, 210}});
  map = with_band(hills, {{24, 70, 30}, {50, 110, 40}, {110, 150, 50}, {180, 170, 70}, {110, 150, 50}, {50, 110, 40}},
                  map);
  return picture("meadow.lbm", canvas, map, {range_of(sky, rate_every(8)), range_of(hills, rate_every(2))});
}

// Night: a quarter of an aurora round the bottom-right corner; mirrored to full size
// it rings the board.
ArtPicture night()
{
  Canvas canvas = painted(320, 240, [](int x, int y) {
    const double r = radius(x, y, 320, 240);
    return in_band(WHOLE_BAND, r / 1.7 + 14 * std::sin(angle(x, y, 320, 240) * 7 + r / 40));
  });
  scatter_stars(canvas, 90, 7);
  const ColourMap map = with_band(WHOLE_BAND, {{6, 10, 40}, {10, 40, 80}, {20, 120, 110}, {60, 40, 120},
                                               {12, 20, 60}});
  return picture("night.lbm", canvas, map, {range_of(WHOLE_BAND, rate_every(2))});
}

// Tide: long waves rolling toward the viewer.
ArtPicture tide()
{
  const Canvas canvas = painted(640, 480, [](int x, int y) {
    return in_band(WHOLE_BAND, y * 1.3 + 16 * std::sin(x / 45.0 + y / 33.0) + 7 * std::sin(x / 17.0 - y / 51.0));
  });
  const ColourMap map = with_band(WHOLE_BAND, {{8, 24, 60}, {16, 60, 110}, {30, 110, 150}, {130, 200, 210},
                                               {30, 110, 150}, {16, 60, 110}});
  return picture("tide.lbm", canvas, map, {range_of(WHOLE_BAND, rate_every(1))});
}

// Garden: a quarter of a rosette round the bottom-right corner, a full flower once mirrored.
ArtPicture garden()
{
  const Canvas canvas = painted(320, 240, [](int x, int y) {
    const double r = radius(x, y, 320, 240);
    return in_band(WHOLE_BAND, r / 2.0 + 24 * std::cos(angle(x, y, 320, 240) * 12));
  });
  const ColourMap map = with_band(WHOLE_BAND, {{20, 50, 30}, {50, 100, 50}, {190, 90, 130}, {240, 160, 180},
                                               {190, 90, 130}, {50, 100, 50}});
  return picture("garden.lbm", canvas, map, {range_of(WHOLE_BAND, rate_every(3))});
}

// Colour-range pictures: their colour maps and ranges give a level new colours over
// any background of the layout.
ArtPicture ember()
{
  const Canvas canvas = painted(320, 240, [](int x, int y) {
    return in_band(WHOLE_BAND, radius(x, y, 320, 240) / 1.5 + 10 * std::sin(x / 13.0));
  });
  const ColourMap map = with_band(WHOLE_BAND, {{40, 8, 8}, {120, 30, 10}, {220, 110, 30}, {250, 200, 90},
                                               {220, 110, 30}, {120, 30, 10}});
  return picture("ember.lbm", canvas, map, {range_of(WHOLE_BAND, rate_every(1))});
}

ArtPicture aurora()
{
  const Canvas canvas = painted(320, 240, [](int x, int y) {
    return in_band(WHOLE_BAND, y * 0.8 + 20 * std::sin(x / 30.0));
  });
  const ColourMap map = with_band(WHOLE_BAND, {{10, 30, 40}, {30, 160, 110}, {120, 230, 170}, {90, 60, 170},
                                               {20, 20, 70}});
  return picture("aurora.lbm", canvas, map, {range_of(WHOLE_BAND, rate_every(2), true)});
}

// An isometric Light Body: top, left and right faces in three game colours.
void draw_cube(Canvas& canvas, int cx, int cy, int size)
{
  for (int y = cy - size; y <= cy + size; ++y)
    for (int x = cx - size; x <= cx + size; ++x) {
      const double u = (x - cx) / static_cast<double>(size);
      const double v = (y - cy) / static_cast<double>(size);
      const bool top = std::fabs(u) + 2 * std::fabs(v + 0.5) <= 1.0;
      const bool side = std::fabs(u) <= 1.0 && v >= -std::fabs(u) / 2 && v <= 1.0 - std::fabs(u) / 2;
      if (!top && !side)
        continue;
      const bool edge = std::fabs(std::fabs(u) + 2 * std::fabs(v + 0.5) - 1.0) < 0.04 ||
                        (!top && (std::fabs(u) < 0.02 || std::fabs(u) > 0.97 || v > 0.97 - std::fabs(u) / 2));
      if (edge) {
        canvas.put(x, y, SYS_BLACK);
      } else if (top) {
        canvas.put(x, y, u + v < -0.4 ? shade(2, SHADE_LIGHT) : shade(2, SHADE_PURE));
      } else if (u < 0) {
        canvas.put(x, y, v < 0.3 ? shade(0, SHADE_PURE) : shade(0, SHADE_MID));
      } else {
        canvas.put(x, y, v < 0.3 ? shade(3, SHADE_BRIGHT) : shade(3, SHADE_DARK));
      }
    }
}

// Title: the wordmark in a rainbow that runs through its letters, over slow waves.
ArtPicture title()
{
  static constexpr Band ground{BAND_FIRST, 130};
  static constexpr Band rainbow{BAND_FIRST + 130, BAND_SIZE - 130};
  Canvas canvas = painted(640, 480, [](int x, int y) {
    const double r = radius(x, y, 320, 240);
    return in_band(ground, r / 3.0 + 8 * std::sin(angle(x, y, 320, 240) * 5));
  });
  constexpr int scale = 9;
  const int width = text_width("QUIMBALT", scale);
  const int left = (640 - width) / 2, top = 96;
  draw_text(canvas, "QUIMBALT", left + 6, top + 6, scale, SYS_BLACK);
  draw_text_with(canvas, "QUIMBALT", left, top, scale, [](int x, int y) { return in_band(rainbow, (x + y) / 3.0); });
  draw_cube(canvas, 320, 320, 80);
  ColourMap map = with_band(ground, {{16, 8, 36}, {30, 16, 70}, {14, 40, 70}, {24, 12, 50}});
  map = with_band(rainbow, {{240, 60, 60}, {250, 200, 60}, {80, 220, 90}, {60, 200, 230}, {90, 90, 240},
                            {220, 80, 220}},
                  map);
  return picture("title.lbm", canvas, map, {range_of(ground, rate_every(6)), range_of(rainbow, rate_every(1))});
}

// Win pictures: bright, quick colours.
ArtPicture sunburst(std::string name)
{
  const Canvas canvas = painted(640, 480, [](int x, int y) {
    const double a = angle(x, y, 320, 240);
    return in_band(WHOLE_BAND, (a + PI) / (2 * PI) * BAND_SIZE * 3 + radius(x, y, 320, 240) / 6);
  });
  const ColourMap map = with_band(WHOLE_BAND, {{250, 230, 140}, {240, 150, 40}, {200, 60, 40}, {240, 150, 40}});
  return picture(std::move(name), canvas, map, {range_of(WHOLE_BAND, rate_every(1))});
}

ArtPicture bloom()
{
  const Canvas canvas = painted(320, 240, [](int x, int y) {
    const double r = radius(x, y, 320, 240);
    return in_band(WHOLE_BAND, r / 1.4 + 30 * std::cos(angle(x, y, 320, 240) * 10 + r / 30));
  });
  const ColourMap map = with_band(WHOLE_BAND, {{250, 120, 170}, {250, 220, 230}, {170, 60, 150}, {250, 200, 80}});
  return picture("win/bloom.lbm", canvas, map, {range_of(WHOLE_BAND, rate_every(1), true)});
}

ArtPicture starfall()
{
  Canvas canvas = painted(640, 480, [](int x, int y) {
    return in_band(WHOLE_BAND, (x + 2 * y) / 4.0 + 12 * std::sin(x / 25.0));
  });
  scatter_stars(canvas, 400, 11);
  const ColourMap map = with_band(WHOLE_BAND, {{20, 20, 80}, {80, 60, 180}, {200, 180, 250}, {80, 60, 180}});
  return picture("win/starfall.lbm", canvas, map, {range_of(WHOLE_BAND, rate_every(1))});
}

// The lose picture: dim, slow ripples, calm in the middle where the level's text goes.
ArtPicture no_win()
{
  const Canvas canvas = painted(640, 480, [](int x, int y) {
    return in_band(WHOLE_BAND, radius(x, y, 320, 240) / 3.0);
  });
  const ColourMap map = with_band(WHOLE_BAND, {{20, 24, 36}, {44, 52, 76}, {70, 80, 104}, {44, 52, 76}});
  return picture("qm_nowin.lbm", canvas, map, {range_of(WHOLE_BAND, rate_every(6), true)});
}

ArtPicture sheet(std::string name, SheetStyle style)
{
  return picture(std::move(name), texture_sheet(style), layout_colour_map(), {});
}

} // namespace

std::vector<ArtPicture> sample_art()
{
  return {sheet("texture.lbm", SHEET_BEVEL), sheet("texture2.lbm", SHEET_RINGS), title(), dawn(), meadow(), night(),
          tide(), garden(), ember(), aurora(), sunburst("qm_win.lbm"), sunburst("win/sunburst.lbm"), bloom(),
          starfall(), no_win()};
}

bool write_art(const std::filesystem::path& art_dir)
{
  bool ok = true;
  for (const ArtPicture& art : sample_art()) {
    const std::filesystem::path path = art_dir / art.name;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::vector<uint8_t> bytes = iff_write_picture(art.picture);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << "qgen: cannot write " << path << '\n';
      ok = false;
    }
  }
  return ok;
}

} // namespace qgen
