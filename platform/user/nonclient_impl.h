// The non-client areas: the host window's menu strip, the frames and captions of inner windows,
// and the order in which the top layer is painted.
#pragma once

#include "platform/user/window_impl.h"

namespace win::detail {

// The widths of the non-client area on each side.
RECT nc_insets(const Window& w);
// The insets a top-level window of this style will have inside the host window.
RECT nc_insets_of_popup(DWORD style);
int menu_bar_height();
// Fills a rectangle with the face colour inside a raised two-pixel edge: a window's or menu's
// frame, or (button) a push button's.
void paint_raised_edge(const RECT& r, bool button);
// Paints every window's part of the top layer, bottom to top, each clipped to what shows of it.
void paint_overlays();
// Calls paint once for each rectangle of what is visible of the window.
template <class Paint> void for_each_visible_part(HWND hwnd, Paint paint);

} // namespace win::detail

#include "platform/gdi/region.h"
#include "platform/host/overlay.h"
#include "platform/user/paint_impl.h"

template <class Paint> void win::detail::for_each_visible_part(HWND hwnd, Paint paint)
{
  for (const RECT& part : visible_region(hwnd, false)) {
    overlay::push_clip(part);
    paint();
    overlay::pop_clip();
  }
}
