// The graphics driver's display half over the platform's GDI: the identity
// palette, copies of DIB buffers to the target window, palette animation and the
// display tests.
#include "render/gdrv_display.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "render/gdrv_display_impl.h"
#include "win16/assertion.h"

win::HPALETTE gdrv_palette_handle = nullptr;
// Working copy of the entries: gdrv_set_palette refills it and passes it to GDI, and a new palette
// starts from whatever it holds.
win::LOGPALETTE palette_template = {0x300, 256, {}};

namespace {

constexpr int FIRST_PICTURE_ENTRY = 10;
constexpr int LAST_PICTURE_ENTRY = 245;

// copy_rect and palette_animate cast pointers to these types to their GDI counterparts, so the
// sizes must match.
static_assert(sizeof(DibInfoHeader) == sizeof(win::BITMAPINFOHEADER));
static_assert(sizeof(PaletteEntry) == sizeof(win::PALETTEENTRY));

win::HINSTANCE gdrv_instance = nullptr;
win::HWND gdrv_target_window = nullptr;
// Null outside a gdrv_begin_draw and gdrv_end_draw pair, or when GetDC failed; gdrv_draw_rect then
// does nothing.
win::HDC held_dc = nullptr;

void set_entry_flags(int first, int last, win::BYTE flags)
{
  for (int i = first; i <= last; ++i)
    palette_template.palPalEntry[i].peFlags = flags;
}

// Has to precede a DIB_PAL_COLORS copy, whose colour table holds indices into the palette selected
// in the device context.
void select_and_realize(win::HDC dc)
{
  win::SelectPalette(dc, gdrv_palette_handle, win::FALSE);
  win::RealizePalette(dc);
}

// StretchDIBits at 1:1 of the rectangle (rows from the top), first cut to the buffer;
// the DIB's rows run bottom-up, so its source origin is counted from the bottom.
void copy_rect(win::HDC dc, const BufferHeader* header, int src_x, int src_y, int dest_x, int dest_y, int width,
               int height)
{
  if (header == nullptr || header->kind != BUFFER_DIB)
    return;
  // A negative source start moves the destination too: src_x = -5, dest_x = 20 and width = 30
  // become left = 0, dest_x = 25 and width = 25 if the buffer is that wide.
  const int left = std::max(src_x, 0), top = std::max(src_y, 0);
  dest_x += left - src_x;
  dest_y += top - src_y;
  width = std::min(src_x + width, header->width) - left;
  height = std::min(src_y + height, header->height) - top;
  if (width <= 0 || height <= 0)
    return;
  // In a buffer 100 rows high, 20 rows from top = 10 start 100 - 20 - 10 = 70 rows from the
  // bottom.
  win::StretchDIBits(dc, dest_x, dest_y, width, height, left, header->height - height - top, width, height,
                     header->bits, reinterpret_cast<const win::BITMAPINFO*>(header->dib), win::DIB_PAL_COLORS,
                     win::SRCCOPY);
}

// One copy through a device context of the target window taken for it.
void blit_to_target(const BufferHeader* header, int src_x, int src_y, int dest_x, int dest_y, int width, int height)
{
  const win::HDC dc = win::GetDC(gdrv_target_window);
  if (dc == nullptr)
    return;
  select_and_realize(dc);
  copy_rect(dc, header, src_x, src_y, dest_x, dest_y, width, height);
  win::ReleaseDC(gdrv_target_window, dc);
}

// Gives 0 without a device context, which makes both display tests below answer 0.
int target_caps(int index)
{
  const win::HDC dc = win::GetDC(gdrv_target_window);
  if (dc == nullptr)
    return 0;
  const int value = win::GetDeviceCaps(dc, index);
  win::ReleaseDC(gdrv_target_window, dc);
  return value;
}

} // namespace

void gdrv_init(win::HINSTANCE instance, win::HWND window)
{
  gdrv_instance = instance;
  gdrv_target_window = window;
  // A repeated call keeps the existing palette and changes just the instance and the window.
  if (gdrv_palette_handle == nullptr)
    gdrv_palette_handle = win::CreatePalette(&palette_template);
  assertion_check(gdrv_palette_handle != nullptr, "gdrv_palette_handle", "gdrv", 192);
}

void gdrv_shutdown()
{
  if (gdrv_palette_handle != nullptr)
    win::DeleteObject(gdrv_palette_handle);
  gdrv_palette_handle = nullptr;
}

win::HWND gdrv_set_target_window(win::HWND window) { return std::exchange(gdrv_target_window, window); }

win::HWND gdrv_get_target_window() { return gdrv_target_window; }

// The display rebuilds its system palette with the fixed colours in their places; the
// picture's entries then take the free slots of the same numbers (PC_NOCOLLAPSE) and are
// marked for animation (PC_RESERVED).
void gdrv_set_palette(const DibColour* colours)
{
  if (gdrv_palette_handle != nullptr)
    win::DeleteObject(gdrv_palette_handle);
  gdrv_palette_handle = win::CreatePalette(&palette_template);
  assertion_check(gdrv_palette_handle != nullptr, "gdrv_palette_handle", "gdrv", 226);

  const win::HDC dc = win::GetDC(nullptr);  // the whole screen, the desktop's device context
  win::SetSystemPaletteUse(dc, win::SYSPAL_NOSTATIC);
  win::SetSystemPaletteUse(dc, win::SYSPAL_STATIC);
  const win::HPALETTE previous = win::SelectPalette(dc, gdrv_palette_handle, win::FALSE);
  win::RealizePalette(dc);
  win::SelectPalette(dc, previous, win::FALSE);

  // Reads back the realized system palette, so entries 0-9 and 246-255 match the display's fixed
  // colours; 10-245 keep these values when colours is null.
  win::GetSystemPaletteEntries(dc, 0, 256, palette_template.palPalEntry);
  set_entry_flags(0, 255, 0);
  for (int i = FIRST_PICTURE_ENTRY; i <= LAST_PICTURE_ENTRY; ++i) {
    win::PALETTEENTRY& e = palette_template.palPalEntry[i];
    if (colours != nullptr)
      e = win::PALETTEENTRY{colours[i].red, colours[i].green, colours[i].blue, 0};
    // Without the flag, a colour equal to one already in the system palette would share its slot,
    // and pixel values would no longer equal display indices.
    e.peFlags = win::PC_NOCOLLAPSE;
  }
  win::ResizePalette(gdrv_palette_handle, 256);
  win::SetPaletteEntries(gdrv_palette_handle, 0, 256, palette_template.palPalEntry);
  select_and_realize(dc);

  // AnimatePalette changes only entries marked PC_RESERVED, so this flag replaces PC_NOCOLLAPSE
  // once the slots have been assigned.
  set_entry_flags(FIRST_PICTURE_ENTRY, LAST_PICTURE_ENTRY, win::PC_RESERVED);
  win::SetPaletteEntries(gdrv_palette_handle, 0, 256, palette_template.palPalEntry);
  win::ReleaseDC(nullptr, dc);
}

void gdrv_focus_gained() {}
void gdrv_focus_lost() {}

void gdrv_blit(const BufferHeader* header, int x, int y)
{
  if (header != nullptr)
    blit_to_target(header, 0, 0, x, y, header->width, header->height);
}

void gdrv_blit_rect(const BufferHeader* header, int src_x, int src_y, int dest_x, int dest_y, int width, int height)
{
  blit_to_target(header, src_x, src_y, dest_x, dest_y, width, height);
}

// Realizes the palette once for a series of gdrv_draw_rect calls. End the series before beginning
// another, since the held handle is overwritten, and keep the target window until then, since
// gdrv_end_draw releases against the current one.
void gdrv_begin_draw()
{
  held_dc = win::GetDC(gdrv_target_window);
  if (held_dc != nullptr)
    select_and_realize(held_dc);
}

void gdrv_draw_rect(const BufferHeader* header, int src_x, int src_y, int dest_x, int dest_y, int width, int height)
{
  if (held_dc != nullptr)
    copy_rect(held_dc, header, src_x, src_y, dest_x, dest_y, width, height);
}

void gdrv_end_draw()
{
  if (held_dc != nullptr)
    win::ReleaseDC(gdrv_target_window, held_dc);
  held_dc = nullptr;
}

// The device context stays the caller's: it is not released here, and the program's palette is
// left selected in it.
void gdrv_blit_rect_to(win::HDC dc, const BufferHeader* header, int src_x, int src_y, int dest_x, int dest_y,
                       int width, int height)
{
  select_and_realize(dc);
  copy_rect(dc, header, src_x, src_y, dest_x, dest_y, width, height);
}

int gdrv_window_client_height(win::HWND window)
{
  win::RECT client{};
  if (window == nullptr || !win::GetClientRect(window, &client))
    return 0;
  return client.bottom - client.top;
}

// On a palette display this recolours pixels already shown, without another copy; palette_template
// keeps its old colours.
void palette_animate(int first, int count, const PaletteEntry* entries)
{
  win::AnimatePalette(gdrv_palette_handle, static_cast<win::UINT>(first), static_cast<win::UINT>(count),
                      reinterpret_cast<const win::PALETTEENTRY*>(entries));
}

int palette_device_can_animate()
{
  // SIZEPALETTE has a meaning only on a device that reports RC_PALETTE, so that is tested first.
  return (target_caps(win::RASTERCAPS) & win::RC_PALETTE) != 0 && target_caps(win::SIZEPALETTE) == 256 ? 1 : 0;
}

int palette_device_is_16_colour()
{
  // Sixteen colours take 4 bits a pixel: four planes of 1 bit or one plane of 4.
  const int bits = target_caps(win::BITSPIXEL);
  const int planes = target_caps(win::PLANES);
  return (bits == 1 && planes == 4) || (bits == 4 && planes == 1) ? 1 : 0;
}
