// Device contexts of windows: where a window's drawing lands on the screen and what of it shows,
// and the announcement of palette changes that realizing through one causes.
#include <vector>

#include "platform/gdi/display_impl.h"
#include "platform/gdi/gdi_impl.h"
#include "platform/rect.h"
#include "platform/user/paint.h"
#include "platform/user/paint_impl.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Turns a window and the kind of context asked for into an origin and a visible region, both on
// the screen. These two functions and the palette announcement go to dc_create together in one
// placement record. GetDC and GetWindowDC check the handle and pick the kind; a null handle or the
// desktop means the whole screen.
POINT window_origin(HWND hwnd, DcKind kind)
{
  const Window* w = window_get(hwnd);
  if (kind == DcKind::SCREEN || !w)
    return {0, 0};
  const RECT r = kind == DcKind::WINDOW ? w->rect : client_rect_screen(*w);
  return {r.left, r.top};
}

Region window_visible(HWND hwnd, DcKind kind)
{
  if (kind == DcKind::SCREEN) {
    // The display need not start at 0,0: an origin of 100,50 and a size of 640 by 480 give the
    // rectangle 100, 50, 740, 530.
    const Display& d = display();
    return {RECT{d.origin.x, d.origin.y, d.origin.x + d.width, d.origin.y + d.height}};
  }
  return visible_region(hwnd, kind == DcKind::CLIENT);
}

void announce_palette_change(HWND cause)
{
  // A copy is walked, since a handler may create or destroy windows.
  for (HWND t : std::vector<HWND>(top_level_windows()))
    SendMessage(t, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(cause), 0);
}

constexpr DcPlacement placement{window_origin, window_visible, announce_palette_change};

} // namespace

HDC window_dc_create(HWND hwnd, DcKind kind) { return dc_create(hwnd, kind, &placement); }

} // namespace win::detail

namespace win {

using namespace detail;

HDC GetDC(HWND hwnd)
{
  if (!hwnd || hwnd == desktop_handle())
    return window_dc_create(desktop_handle(), DcKind::SCREEN);
  return window_get(hwnd) ? window_dc_create(hwnd, DcKind::CLIENT) : nullptr;
}

HDC GetWindowDC(HWND hwnd)
{
  if (!hwnd || hwnd == desktop_handle())
    return window_dc_create(desktop_handle(), DcKind::SCREEN);
  return window_get(hwnd) ? window_dc_create(hwnd, DcKind::WINDOW) : nullptr;
}

// The dc_get test comes first so that the handle of another kind of object is not removed.
int ReleaseDC(HWND, HDC hdc) { return dc_get(hdc) && gdi_remove(hdc) ? 1 : 0; }

BOOL DrawFocusRect(HDC hdc, const RECT* rect)
{
  const DeviceContext* dc = dc_get(hdc);
  if (!dc || !rect)
    return FALSE;
  const POINT origin = dc_origin(*dc);
  screen_invert_dotted_frame(dc_clip(*dc), rect_offset(*rect, origin.x, origin.y));
  return TRUE;
}

} // namespace win
