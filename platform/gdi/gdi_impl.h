// GDI objects: brushes, fonts, palettes and device contexts, in one table of handles.
#pragma once

#include <array>
#include <variant>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/region.h"
#include "platform/gdi/text.h"

namespace win::detail {

struct Brush {
  COLORREF colour = 0;
  bool hollow = false;
};

struct Font {
  LOGFONT description{};
};

struct Palette {
  std::vector<PALETTEENTRY> entries;
  // Hardware entry of each logical entry, as last realized (empty: never realized).
  std::vector<uint8_t> hardware;
  bool is_default = false;
};

// Pixels rows from the top, each the colour 0x00bbggrr it shows.
struct Bitmap {
  LONG width = 0;
  LONG height = 0;
  WORD bits_pixel = 1;
  std::vector<COLORREF> pixels;
};

enum class DcKind { CLIENT, WINDOW, SCREEN, MEMORY };

// Where the window manager puts a window's device context: the screen position of its point
// (0, 0), what shows of it (screen coordinates), and who hears that realizing it changed the
// hardware palette. Contexts without one draw on the whole screen.
struct DcPlacement {
  POINT (*origin)(HWND hwnd, DcKind kind);
  Region (*visible)(HWND hwnd, DcKind kind);
  void (*palette_changed)(HWND cause);
};

struct DeviceContext {
  HWND hwnd = nullptr;
  DcKind kind = DcKind::CLIENT;
  const DcPlacement* placement = nullptr;
  bool painting = false;
  RECT paint_rect{}; // screen coordinates, while painting
  HPALETTE palette = nullptr;
  bool palette_background = false;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  COLORREF text_colour = RGB(0, 0, 0);
  COLORREF background_colour = RGB(255, 255, 255);
  int background_mode = OPAQUE;
  int stretch_mode = BLACKONWHITE;
  HBITMAP bitmap = nullptr; // memory contexts only
};

struct GdiObject {
  std::variant<Brush, Font, Palette, DeviceContext, Bitmap> data;
  bool stock = false;
};

GdiObject* gdi_get(HGDIOBJ handle);
template <class T> T* gdi_get_as(HGDIOBJ handle)
{
  GdiObject* object = gdi_get(handle);
  return object ? std::get_if<T>(&object->data) : nullptr;
}
HGDIOBJ gdi_add(GdiObject object);
bool gdi_remove(HGDIOBJ handle);

DeviceContext* dc_get(HDC hdc);
HDC dc_create(HWND hwnd, DcKind kind, const DcPlacement* placement);
// The screen position of the context's point (0, 0), and where it may draw (screen coordinates).
POINT dc_origin(const DeviceContext& dc);
Region dc_clip(const DeviceContext& dc);
// The hardware entry that a colour of this context draws with.
uint8_t dc_colour_index(const DeviceContext& dc, COLORREF colour);
// The selected palette, or the default palette.
Palette& dc_palette(const DeviceContext& dc);
// Writes one colour into the visible parts of a screen rectangle.
void screen_fill(const Region& clip, const RECT& screen, uint8_t index);

// Inverts the hardware entry of every other pixel of a screen rectangle's outline.
void screen_invert_dotted_frame(const Region& clip, const RECT& screen);

// The memory contexts' first bitmap: 1 x 1, monochrome.
HBITMAP default_bitmap();

// The stock SYSTEM_FONT's description.
LOGFONT system_font_description();

void gdi_reset();

} // namespace win::detail
