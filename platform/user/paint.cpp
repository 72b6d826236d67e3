// Invalid areas, WM_PAINT, and the device contexts of windows.
#include "platform/gdi/gdi_impl.h"
#include "platform/host/host.h"
#include "platform/rect.h"
#include "platform/user/paint.h"
#include "platform/user/paint_impl.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

void add_update(Window& w, const RECT& client_rect, bool erase)
{
  const RECT client = client_rect_screen(w);
  const RECT bounds{0, 0, rect_width(client), rect_height(client)};
  const RECT part = rect_intersect(client_rect, bounds);
  if (rect_empty(part))
    return;
  w.update = rect_union(w.update, part);
  w.update_erase = w.update_erase || erase;
  // A parent that does not clip its children paints over them: they paint again after it.
  if (w.style & WS_CLIPCHILDREN)
    return;
  const RECT screen = rect_offset(part, client.left, client.top);
  for (HWND child : w.children) {
    Window* c = window_get(child);
    if (!c || !(c->style & WS_VISIBLE))
      continue;
    const RECT inner = client_rect_screen(*c);
    const RECT covered = rect_intersect(screen, inner);
    if (!rect_empty(covered))
      add_update(*c, rect_offset(covered, -inner.left, -inner.top), true);
  }
}

HWND next_in(HWND hwnd, HWND filter)
{
  const Window* w = window_get(hwnd);
  if (!w || !window_visible(hwnd))
    return nullptr;
  if (!rect_empty(w->update) && (!filter || hwnd == filter || IsChild(filter, hwnd)))
    return hwnd;
  for (HWND child : w->children) {
    if (const HWND found = next_in(child, filter))
      return found;
  }
  return nullptr;
}

const std::vector<HWND>& siblings(const Window& w)
{
  if (is_child(w)) {
    if (const Window* parent = window_get(w.parent))
      return parent->children;
  }
  return top_level_windows();
}

void update_tree(HWND hwnd)
{
  const Window* w = window_get(hwnd);
  if (!w || !window_visible(hwnd))
    return;
  if (!rect_empty(w->update))
    SendMessage(hwnd, WM_PAINT, 0, 0);
  if (const Window* after = window_get(hwnd)) {
    for (HWND child : std::vector<HWND>(after->children))
      update_tree(child);
  }
}

} // namespace

void invalidate_tree(HWND hwnd)
{
  Window* w = window_get(hwnd);
  if (!w)
    return;
  add_update(*w, {0, 0, rect_width(w->rect), rect_height(w->rect)}, true);
  for (HWND child : w->children)
    invalidate_tree(child);
  host_request_present();
}

void expose_screen_rect(const RECT& screen)
{
  for (HWND hwnd : all_windows()) {
    Window* w = window_get(hwnd);
    if (!w || w->destroying || !window_visible(hwnd))
      continue;
    const RECT client = client_rect_screen(*w);
    const RECT part = rect_intersect(screen, client);
    if (!rect_empty(part))
      add_update(*w, rect_offset(part, -client.left, -client.top), true);
  }
  host_request_present();
}

HWND paint_next_window(HWND filter)
{
  for (HWND t : top_level_windows()) {
    if (const HWND found = next_in(t, filter))
      return found;
  }
  return nullptr;
}

Region visible_region(HWND hwnd, bool client_only)
{
  const Window* w = window_get(hwnd);
  const Window* host = window_get(host_window());
  if (!w || !host || !window_visible(hwnd))
    return {};
  Region region{client_only ? client_rect_screen(*w) : w->rect};
  region_intersect(region, host->rect);
  for (const Window* a = is_child(*w) ? window_get(w->parent) : nullptr; a;
       a = is_child(*a) ? window_get(a->parent) : nullptr)
    region_intersect(region, client_rect_screen(*a));
  // Whatever lies above the window or one of its ancestors hides it.
  for (const Window* x = w; x; x = is_child(*x) ? window_get(x->parent) : nullptr) {
    if (x->host)
      break;
    const bool clip_siblings = !is_child(*x) || (x->style & WS_CLIPSIBLINGS);
    for (HWND s : siblings(*x)) {
      if (s == x->handle)
        break;
      const Window* above = window_get(s);
      if (clip_siblings && above && !above->host && window_visible(s))
        region_subtract(region, above->rect);
    }
  }
  if (w->host) {
    for (HWND t : top_level_windows()) {
      const Window* inner = window_get(t);
      if (inner && !inner->host && window_visible(t))
        region_subtract(region, inner->rect);
    }
  }
  if (client_only && (w->style & WS_CLIPCHILDREN)) {
    for (HWND child : w->children) {
      const Window* c = window_get(child);
      if (c && window_visible(child))
        region_subtract(region, c->rect);
    }
  }
  return region;
}

} // namespace win::detail

namespace win {

using namespace detail;

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint)
{
  Window* w = window_get(hwnd);
  if (!w || !paint)
    return nullptr;
  const RECT area = w->update;
  const bool erase = w->update_erase;
  // The area is valid even when no context can be had: else WM_PAINT would come back forever.
  w->update = {};
  w->update_erase = false;
  *paint = {};
  const HDC hdc = window_dc_create(hwnd, DcKind::CLIENT);
  DeviceContext* dc = dc_get(hdc);
  if (!dc)
    return nullptr;
  const RECT client = client_rect_screen(*w);
  dc->painting = true;
  dc->paint_rect = rect_offset(area, client.left, client.top);
  paint->hdc = hdc;
  paint->rcPaint = area;
  paint->fErase = erase && SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0;
  return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) { return paint && ReleaseDC(hwnd, paint->hdc); }

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
  Window* w = window_get(hwnd);
  if (!w)
    return FALSE;
  const RECT client = client_rect_screen(*w);
  add_update(*w, rect ? *rect : RECT{0, 0, rect_width(client), rect_height(client)}, erase != FALSE);
  host_request_present();
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
  Window* w = window_get(hwnd);
  if (!w)
    return FALSE;
  // The invalid area is kept as one rectangle: it goes when the rectangle covers it.
  if (!rect || rect_equal(rect_union(*rect, w->update), *rect)) {
    w->update = {};
    w->update_erase = false;
  }
  return TRUE;
}

// The window and its children paint now, and the frame goes to the host when one is due: a
// program that paints and then works without looking at its queue (a status box over a copy)
// is seen meanwhile.
BOOL UpdateWindow(HWND hwnd)
{
  if (!window_get(hwnd))
    return FALSE;
  update_tree(hwnd);
  host_present_if_due();
  return TRUE;
}

} // namespace win
