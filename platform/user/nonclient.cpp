// Non-client areas and the painting order of the top layer.
#include "platform/user/nonclient_impl.h"

#include "platform/host/overlay.h"
#include "platform/rect.h"
#include "platform/user/focus_impl.h"
#include "platform/user/input.h"
#include "platform/user/menu_impl.h"
#include "platform/user/system_colours.h"

namespace win::detail {
namespace {

// The caption's height inside the frame. paint_caption gives 17 rows to the bar and the last one
// to the line under it, and nc_insets_of_popup keeps all 18 out of the client area, so both must
// go on using this one value.
constexpr int CAPTION_HEIGHT = 18;

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together; comparing with the whole mask keeps a window
// that has only one of the two bits from counting as captioned.
bool has_caption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }
bool has_caption(const Window& w) { return has_caption(w.style); }

// The widest frame is tested first, because the styles overlap: a caption brings WS_BORDER and
// WS_DLGFRAME along, so it gives 3, or 4 with WS_THICKFRAME. Painting and insets both take the
// width from here and so agree.
int frame_width(DWORD style)
{
  if (style & WS_THICKFRAME)
    return 4;
  if (style & WS_DLGFRAME)
    return 3;
  return (style & WS_BORDER) ? 1 : 0;
}
int frame_width(const Window& w) { return frame_width(w.style); }

void paint_frame(const Window& w)
{
  const int frame = frame_width(w);
  if (frame == 0)
    return;
  const RECT r = w.rect;
  if (frame == 1) {
    overlay::frame(r, COLOUR_WINDOW_FRAME);
    return;
  }
  // Only the frame's strips: the client area shows the screen, where the window paints itself.
  const RECT strips[] = {{r.left, r.top, r.right, r.top + frame},
                         {r.left, r.bottom - frame, r.right, r.bottom},
                         {r.left, r.top + frame, r.left + frame, r.bottom - frame},
                         {r.right - frame, r.top + frame, r.right, r.bottom - frame}};
  // paint_raised_edge fills all of the rectangle it is given. Calling it with the whole window
  // once per strip keeps the edge lines continuous round the corners, while the clip holds the
  // fill off the client area.
  for (const RECT& strip : strips) {
    overlay::push_clip(strip);
    paint_raised_edge(r, false);
    overlay::pop_clip();
  }
}

void paint_caption(const Window& w)
{
  const int frame = frame_width(w);
  // With the window's top at 100 and a frame of 3, the bar covers rows 103 to 119, the line under
  // it is row 120, and the client area starts at 121.
  const RECT bar{w.rect.left + frame, w.rect.top + frame, w.rect.right - frame, w.rect.top + frame + CAPTION_HEIGHT - 1};
  const bool active = GetActiveWindow() == w.handle;
  overlay::fill(bar, active ? COLOUR_ACTIVE_CAPTION : COLOUR_INACTIVE_CAPTION);
  // The line under the caption is the frame's face; nothing else paints it.
  overlay::fill({bar.left, bar.bottom, bar.right, bar.bottom + 1}, COLOUR_FACE);
  overlay::push_clip(bar);
  overlay::text({bar.left + 4, bar.top + (rect_height(bar) - overlay::line_height()) / 2}, w.text,
                active ? COLOUR_CAPTION_TEXT : COLOUR_INACTIVE_CAPTION_TEXT);
  overlay::pop_clip();
}

void paint_window(HWND hwnd)
{
  const Window* w = window_get(hwnd);
  if (!w || !window_visible(hwnd))
    return;
  for_each_visible_part(hwnd, [&] {
    if (w->host && has_caption(*w)) {
      if (w->menu)
        menu_paint_bar(hwnd);
    }
    else if (!is_child(*w)) {
      paint_frame(*w);
      if (has_caption(*w))
        paint_caption(*w);
    }
    if (w->overlay)
      w->overlay(hwnd);
  });
  // Children are listed topmost first, so going backwards paints the lowest first. They come after
  // their parent's own parts; an invisible window has returned above and takes its whole subtree
  // with it.
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
    paint_window(*it);
}

} // namespace

RECT nc_insets(const Window& w)
{
  // The window manager frames a host window with a caption; the layer frames one without.
  if (w.host && has_caption(w))
    return {0, menu_get(w.menu) ? menu_bar_height() : 0, 0, 0};
  if (is_child(w)) {
    // The built-in controls draw their 3-D border inside themselves.
    const int frame = (w.style & WS_BORDER) && !w.control ? 1 : 0;
    return {frame, frame, frame, frame};
  }
  return nc_insets_of_popup(w.style);
}

RECT nc_insets_of_popup(DWORD style)
{
  // A captioned window without a thick frame gets 3 on the left, right and bottom and 3 + 18 = 21
  // at the top.
  const int frame = frame_width(style);
  const int caption = has_caption(style) ? CAPTION_HEIGHT : 0;
  return {frame, frame + caption, frame, frame};
}

int menu_bar_height() { return overlay::line_height() + 6; }

void paint_raised_edge(const RECT& r, bool button)
{
  const COLORREF outer_light = button ? COLOUR_HIGHLIGHT_3D : COLOUR_FACE;
  const COLORREF inner_light = button ? COLOUR_FACE : COLOUR_HIGHLIGHT_3D;
  // The fill has to come first, since the edge lines are drawn over it. The light lines end short
  // of the right and bottom edges, which belong to the shadows.
  overlay::fill(r, COLOUR_FACE);
  overlay::line({r.left, r.top}, {r.right - 2, r.top}, outer_light);
  overlay::line({r.left, r.top}, {r.left, r.bottom - 2}, outer_light);
  overlay::line({r.left + 1, r.top + 1}, {r.right - 3, r.top + 1}, inner_light);
  overlay::line({r.left + 1, r.top + 1}, {r.left + 1, r.bottom - 3}, inner_light);
  overlay::line({r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, COLOUR_DARK_SHADOW);
  overlay::line({r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, COLOUR_DARK_SHADOW);
  overlay::line({r.right - 2, r.top + 1}, {r.right - 2, r.bottom - 2}, COLOUR_SHADOW);
  overlay::line({r.left + 1, r.bottom - 2}, {r.right - 2, r.bottom - 2}, COLOUR_SHADOW);
}

void paint_overlays()
{
  const HWND host = host_window();
  paint_window(host);
  const auto& tops = top_level_windows();
  // The host went first because the inner windows lie over it, so it is skipped here. The rest
  // follow from the bottom of the z-order up, and the menu popups come last, over everything.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    if (*it != host)
      paint_window(*it);
  }
  menu_paint_popups();
}

} // namespace win::detail
