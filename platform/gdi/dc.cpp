// GDI objects, device contexts, brushes and filling.
#include "platform/gdi/dc.h"

#include <utility>
#include <algorithm>
#include <cstring>

#include "platform/gdi/display_impl.h"
#include "platform/gdi/gdi_impl.h"
#include "platform/gdi/palette_impl.h"
#include "platform/handles.h"
#include "platform/rect.h"

namespace win::detail {
namespace {

// The table owns every object, device contexts included. A pointer obtained from it must not be
// used after its object is removed or the table is cleared.
HandleTable<HGDIOBJ, GdiObject> objects;
// While set, no device context can be made, as when the system's GDI memory has run out.
bool contexts_fail = false;

// Not one of GetStockObject's numbers: the memory contexts' first bitmap.
constexpr int DEFAULT_BITMAP_OBJECT = 0x100;

// Stock handles are computed, not allocated, so they can be named before the objects exist. The
// default bitmap, for instance, is 0xE0000100.
HGDIOBJ stock_handle(int index) { return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(0xE0000000u + index)); }

void add_stock(int index, GdiObject object)
{
  // DeleteObject relies on this flag to refuse stock objects.
  object.stock = true;
  objects.add_fixed(stock_handle(index), std::make_unique<GdiObject>(std::move(object)));
}

void ensure_stock()
{
  // The white brush stands for the whole set, since all of it is added together. After gdi_reset
  // the next call builds the set again.
  if (objects.get(stock_handle(WHITE_BRUSH)))
    return;
  add_stock(WHITE_BRUSH, {Brush{RGB(255, 255, 255), false}});
  add_stock(LTGRAY_BRUSH, {Brush{RGB(192, 192, 192), false}});
  add_stock(GRAY_BRUSH, {Brush{RGB(128, 128, 128), false}});
  add_stock(DKGRAY_BRUSH, {Brush{RGB(64, 64, 64), false}});
  add_stock(BLACK_BRUSH, {Brush{RGB(0, 0, 0), false}});
  add_stock(NULL_BRUSH, {Brush{0, true}});
  add_stock(SYSTEM_FONT, {Font{system_font_description()}});
  add_stock(DEFAULT_PALETTE, {default_palette()});
  add_stock(DEFAULT_BITMAP_OBJECT, {Bitmap{1, 1, 1, {RGB(0, 0, 0)}}});
}

RECT display_rect()
{
  // The origin places the display in screen coordinates: at (100, 50) with 640 x 480 pixels, the
  // rectangle ends at (740, 530).
  const Display& d = display();
  return {d.origin.x, d.origin.y, d.origin.x + d.width, d.origin.y + d.height};
}

} // namespace

GdiObject* gdi_get(HGDIOBJ handle)
{
  ensure_stock();
  return objects.get(handle);
}

HGDIOBJ gdi_add(GdiObject object)
{
  ensure_stock();
  return objects.add(std::make_unique<GdiObject>(std::move(object)));
}

// The stock flag is not looked at here, so callers must check what they remove.
bool gdi_remove(HGDIOBJ handle) { return objects.remove(handle); }

HBITMAP default_bitmap()
{
  ensure_stock();
  return static_cast<HBITMAP>(stock_handle(DEFAULT_BITMAP_OBJECT));
}

DeviceContext* dc_get(HDC hdc) { return gdi_get_as<DeviceContext>(hdc); }

// The placement is kept as a bare pointer and must outlive the context. The bitmap is not set
// here; CreateCompatibleDC does that for memory contexts.
HDC dc_create(HWND hwnd, DcKind kind, const DcPlacement* placement)
{
  if (contexts_fail)
    return nullptr;
  DeviceContext dc;
  dc.hwnd = hwnd;
  dc.kind = kind;
  dc.placement = placement;
  dc.palette = static_cast<HPALETTE>(stock_handle(DEFAULT_PALETTE));
  dc.brush = static_cast<HBRUSH>(stock_handle(WHITE_BRUSH));
  dc.font = static_cast<HFONT>(stock_handle(SYSTEM_FONT));
  return static_cast<HDC>(gdi_add({dc}));
}

POINT dc_origin(const DeviceContext& dc) { return dc.placement ? dc.placement->origin(dc.hwnd, dc.kind) : POINT{0, 0}; }

// The result is in screen coordinates and stays within the display, which screen_fill and the DIB
// copies need because they index pixels without a bounds test. A memory context has an empty
// region, so nothing is drawn for it.
Region dc_clip(const DeviceContext& dc)
{
  if (dc.kind == DcKind::MEMORY)
    return {};
  Region clip = dc.placement ? dc.placement->visible(dc.hwnd, dc.kind) : Region{display_rect()};
  region_intersect(clip, display_rect());
  if (dc.painting)
    region_intersect(clip, dc.paint_rect);
  return clip;
}

Palette& dc_palette(const DeviceContext& dc)
{
  Palette* palette = gdi_get_as<Palette>(dc.palette);
  // The context stores only a handle, which may outlive its palette; the default palette then
  // takes over. The reference returned is to the shared palette object, not to a copy.
  return palette ? *palette : *gdi_get_as<Palette>(stock_handle(DEFAULT_PALETTE));
}

uint8_t dc_colour_index(const DeviceContext& dc, COLORREF colour)
{
  const Palette& palette = dc_palette(dc);
  // The top byte selects how the colour is read: 0x01000005 means palette entry 5, and 0x02
  // followed by RGB means the nearest palette entry. An index past the palette's end gives
  // hardware entry 0. Anything else is matched to the fixed colours.
  switch (colour >> 24) {
  case 0x01: {
    const size_t index = colour & 0xFFFF;
    return index < palette.entries.size() ? palette_hardware_index(palette, index) : 0;
  }
  case 0x02: {
    const PALETTEENTRY wanted{GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
    return palette_hardware_index(palette, palette_nearest(palette, wanted));
  }
  default:
    return display_nearest_static(colour & 0xFFFFFF);
  }
}

void screen_fill(const Region& clip, const RECT& screen, uint8_t index)
{
  Display& d = display();
  for (const RECT& part : clip) {
    // Screen coordinates become pixel positions by subtracting the origin: with an origin of x =
    // 100, a left edge at 110 is column 10. The clip must already lie within the display.
    const RECT r = rect_offset(rect_intersect(part, screen), -d.origin.x, -d.origin.y);
    if (rect_empty(r))
      continue;
    for (LONG y = r.top; y < r.bottom; ++y)
      std::memset(&d.pixels[static_cast<size_t>(y) * d.width + r.left], index, static_cast<size_t>(rect_width(r)));
    host_screen_touch(r);
  }
}

void screen_invert_dotted_frame(const Region& clip, const RECT& screen)
{
  Display& d = display();
  // XOR with 0xFF undoes itself, so drawing the same frame twice restores the pixels. For the same
  // reason the search stops at the first part holding the point: a second inversion would cancel
  // the first.
  const auto invert = [&](LONG x, LONG y) {
    for (const RECT& part : clip) {
      if (x >= part.left && x < part.right && y >= part.top && y < part.bottom) {
        const LONG lx = x - d.origin.x;
        const LONG ly = y - d.origin.y;
        if (lx < 0 || ly < 0 || lx >= d.width || ly >= d.height)
          return;
        uint8_t& p = d.pixels[static_cast<size_t>(ly) * d.width + lx];
        p = static_cast<uint8_t>(p ^ 0xFF);
        host_screen_touch({lx, ly, lx + 1, ly + 1});
        return;
      }
    }
  };
  for (LONG x = screen.left; x < screen.right; x += 2) {
    invert(x, screen.top);
    // A frame one row high has the same top and bottom row, which must be inverted only once.
    if (screen.bottom - 1 > screen.top)
      invert(x, screen.bottom - 1);
  }
  // The sides start two rows down and stop before the last row, because the horizontal pass has
  // handled the corners. A frame from (0, 0) to (5, 5) inverts x = 0, 2, 4 in rows 0 and 4, then
  // only y = 2 at the sides.
  for (LONG y = screen.top + 2; y < screen.bottom - 1; y += 2) {
    invert(screen.left, y);
    if (screen.right - 1 > screen.left)
      invert(screen.right - 1, y);
  }
}

void gdi_reset()
{
  // Stock objects and device contexts go too, so handles created earlier no longer resolve.
  objects.clear();
  contexts_fail = false;
}

} // namespace win::detail

namespace win {

using namespace detail;

HGDIOBJ GetStockObject(int object)
{
  ensure_stock();
  return objects.get(stock_handle(object)) ? stock_handle(object) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF colour) { return static_cast<HBRUSH>(gdi_add({Brush{colour, false}})); }

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
  DeviceContext* dc = dc_get(hdc);
  GdiObject* selected = gdi_get(object);
  if (!dc || !selected)
    return nullptr;
  // The type of the object decides which slot is exchanged. Only the handle is stored, so the
  // context does not own what is selected. Palettes, contexts, and bitmaps for a context that is
  // not a memory context fall through to null.
  if (std::holds_alternative<Brush>(selected->data))
    return std::exchange(dc->brush, static_cast<HBRUSH>(object));
  if (std::holds_alternative<Font>(selected->data))
    return std::exchange(dc->font, static_cast<HFONT>(object));
  if (std::holds_alternative<Bitmap>(selected->data) && dc->kind == DcKind::MEMORY)
    return std::exchange(dc->bitmap, static_cast<HBITMAP>(object));
  return nullptr;
}

BOOL DeleteObject(HGDIOBJ object)
{
  const GdiObject* found = gdi_get(object);
  // Device contexts live in the same table but are not deleted through this function; DeleteDC
  // handles memory contexts.
  if (!found || found->stock || std::holds_alternative<DeviceContext>(found->data))
    return FALSE;
  return gdi_remove(object) ? TRUE : FALSE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
  const DeviceContext* dc = dc_get(hdc);
  const Brush* b = gdi_get_as<Brush>(brush);
  if (!dc || !rect || !b)
    return 0;
  // A hollow brush paints nothing, yet the call counts as a success.
  if (b->hollow)
    return 1;
  const POINT origin = dc_origin(*dc);
  // The rectangle is relative to the context and is moved to screen coordinates, the same ones the
  // clip uses.
  screen_fill(dc_clip(*dc), rect_offset(*rect, origin.x, origin.y), dc_colour_index(*dc, b->colour));
  return 1;
}

} // namespace win

namespace win::test {

// The setting lasts until it is changed here or gdi_reset clears it.
void set_device_context_creation_fails(bool fails) { detail::contexts_fail = fails; }

} // namespace win::test
