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

// Keeps the state of the emulated display and answers questions about it. Pixels and palette live
// in the host's screen, while the palette use and the reported kind are held here and handed out
// by reference, so callers change them in place. Colour lookups compare against the palette as it
// stands at that moment, reached through display(), which loads the fixed colours on first use.
// GetDeviceCaps derives its answers from the kind and the size of the host's desktop.
UINT system_use = SYSPAL_STATIC;
test::DisplayKind kind = test::DisplayKind::PALETTE_256;

// Index 9 stays at entry 9, 10 goes to 246 and 19 to 255.
int static_slot(int i) { return i < 10 ? i : 236 + i; }

// The squared distance is enough for ranking and needs no root; its largest value, 3 * 255 * 255 =
// 195075, fits an int.
int distance(const PALETTEENTRY& a, int r, int g, int b)
{
  const int dr = a.peRed - r;
  const int dg = a.peGreen - g;
  const int db = a.peBlue - b;
  return dr * dr + dg * dg + db * db;
}

} // namespace

Display& display()
{
  // Runs once, on the first call. The restore goes through host_screen() and not display(), which
  // would enter this initialisation again.
  static const bool loaded = (display_restore_static_colours(), true);
  (void)loaded;
  return host_screen();
}

UINT& display_system_use() { return system_use; }

test::DisplayKind& display_kind() { return kind; }

bool display_is_palette_device() { return kind == test::DisplayKind::PALETTE_256; }

uint8_t display_nearest_static(COLORREF colour)
{
  int best = 0;
  int best_distance = INT_MAX;
  for (int i = 0; i < 20; ++i) {
    const int slot = static_slot(i);
    const int dist = distance(display().palette[slot], GetRValue(colour), GetGValue(colour), GetBValue(colour));
    // The strict comparison lets the lowest entry win a tie.
    if (dist < best_distance) {
      best = slot;
      best_distance = dist;
    }
  }
  return static_cast<uint8_t>(best);
}

uint8_t display_nearest_entry(const PALETTEENTRY& colour)
{
  // Searches all 256 entries, fixed ones included. In a freshly reset palette black gives entry 0,
  // although the unused entries are black as well.
  int best = 0;
  int best_distance = INT_MAX;
  for (int i = 0; i < 256; ++i) {
    const int dist = distance(display().palette[i], colour.peRed, colour.peGreen, colour.peBlue);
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
    host_screen().palette[static_slot(i)] = static_colours[i];
  host_screen_touch_palette();
}

void display_reset()
{
  HostScreen& s = host_screen();
  std::fill(s.pixels.begin(), s.pixels.end(), 0);
  // The palette is emptied before the fixed colours are restored at the end; the other order would
  // wipe them. The display kind is left as it was.
  s.palette = {};
  s.origin = {};
  s.dirty = {};
  system_use = SYSPAL_STATIC;
  display_restore_static_colours();
}

} // namespace win::detail

namespace win {

using namespace detail;

// The context is ignored, so every handle, even null, gets the same answers; an unknown index
// gives 0.
int GetDeviceCaps(HDC, int index)
{
  const RECT desk = host_desktop();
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
    // The palette display counts only its 20 fixed colours here, while SIZEPALETTE reports all 256
    // entries; -1 stands for too many colours to count.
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
