// The emulated 256-colour display: screen, hardware palette and device capabilities.
#include <algorithm>
#include <climits>

#include "platform/gdi/display_impl.h"
#include "platform/host/host.h"
#include "platform/rect.h"

namespace win::detail {
namespace {

// The twenty fixed colours of a palette display: 0-9 and 246-255.
constexpr std::array<PALETTEENTRY, 20> static_colours = {{
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
}};

Display with_static_colours()
{
  Display d;
  for (int i = 0; i < 20; ++i)
    d.palette[i < 10 ? i : 236 + i] = static_colours[i];
  return d;
}

Display the_display = with_static_colours();

int static_slot(int i) { return i < 10 ? i : 236 + i; }

int distance(const PALETTEENTRY& a, int r, int g, int b)
{
  const int dr = a.peRed - r;
  const int dg = a.peGreen - g;
  const int db = a.peBlue - b;
  return dr * dr + dg * dg + db * db;
}

} // namespace

Display& display() { return the_display; }

void display_resize(int width, int height)
{
  Display& d = the_display;
  if (width == d.width && height == d.height)
    return;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (int y = 0; y < std::min(height, d.height); ++y)
    std::copy_n(d.pixels.begin() + static_cast<ptrdiff_t>(y) * d.width, std::min(width, d.width),
                pixels.begin() + static_cast<ptrdiff_t>(y) * width);
  d.pixels = std::move(pixels);
  d.width = width;
  d.height = height;
  d.palette_changed = true;
  host_request_present();
}

void display_set_origin(POINT origin) { the_display.origin = origin; }

void display_touch(const RECT& local)
{
  the_display.dirty = rect_union(the_display.dirty, local);
  host_request_present();
}

void display_touch_palette()
{
  the_display.palette_changed = true;
  host_request_present();
}

bool display_is_palette_device() { return the_display.kind == test::DisplayKind::PALETTE_256; }

uint8_t display_nearest_static(COLORREF colour)
{
  int best = 0;
  int best_distance = INT_MAX;
  for (int i = 0; i < 20; ++i) {
    const int slot = static_slot(i);
    const int dist = distance(the_display.palette[slot], GetRValue(colour), GetGValue(colour), GetBValue(colour));
    if (dist < best_distance) {
      best = slot;
      best_distance = dist;
    }
  }
  return static_cast<uint8_t>(best);
}

uint8_t display_nearest_entry(const PALETTEENTRY& colour)
{
  int best = 0;
  int best_distance = INT_MAX;
  for (int i = 0; i < 256; ++i) {
    const int dist = distance(the_display.palette[i], colour.peRed, colour.peGreen, colour.peBlue);
    if (dist < best_distance) {
      best = i;
      best_distance = dist;
    }
  }
  return static_cast<uint8_t>(best);
}

void display_restore_static_colours()
{
  for (int i = 0; i < 20; ++i)
    the_display.palette[static_slot(i)] = static_colours[i];
  display_touch_palette();
}

void display_reset()
{
  const test::DisplayKind kind = the_display.kind;
  std::vector<uint8_t> pixels = std::move(the_display.pixels);
  const int width = the_display.width;
  const int height = the_display.height;
  the_display = Display{};
  the_display.kind = kind;
  std::fill(pixels.begin(), pixels.end(), 0);
  the_display.pixels = std::move(pixels);
  the_display.width = width;
  the_display.height = height;
  display_restore_static_colours();
}

} // namespace win::detail

namespace win {

using namespace detail;

int GetDeviceCaps(HDC, int index)
{
  const RECT desk = host_desktop();
  const test::DisplayKind kind = the_display.kind;
  switch (index) {
  case HORZRES:
    return rect_width(desk);
  case VERTRES:
    return rect_height(desk);
  case BITSPIXEL:
    return kind == test::DisplayKind::PALETTE_256 ? 8 : kind == test::DisplayKind::COLOUR_16 ? 4 : 32;
  case PLANES:
    return 1;
  case NUMCOLORS:
    return kind == test::DisplayKind::PALETTE_256 ? 20 : kind == test::DisplayKind::COLOUR_16 ? 16 : -1;
  case RASTERCAPS:
    return RC_BITBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHDIB |
           (kind == test::DisplayKind::PALETTE_256 ? RC_PALETTE : 0);
  case LOGPIXELSX:
  case LOGPIXELSY:
    return 96;
  case SIZEPALETTE:
    return kind == test::DisplayKind::PALETTE_256 ? 256 : 0;
  case NUMRESERVED:
    return kind == test::DisplayKind::PALETTE_256 ? 20 : 0;
  case COLORRES:
    return kind == test::DisplayKind::PALETTE_256 ? 18 : 24;
  default:
    return 0;
  }
}

} // namespace win
