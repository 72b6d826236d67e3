// Where menu-bar items, popups and their items lie on the screen.
#include <algorithm>

#include "platform/host/overlay.h"
#include "platform/rect.h"
#include "platform/user/menu_impl.h"
#include "platform/user/menu_metrics.h"
#include "platform/user/nonclient_impl.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Works out screen rectangles for the menu bar and its popups from text widths and fixed sizes.
// Nothing is stored here, so drawing and hit-testing agree as long as they ask about the same
// menu. popup_below and popup_beside both have lay_out build the popup at its preferred place,
// then shift it towards the host window's area.
int item_height(const MenuItem& item) { return (item.flags & MF_SEPARATOR) ? SEPARATOR_HEIGHT : overlay::line_height() + 5; }

// Lays the popup's items out from its top-left corner.
PopupLayout lay_out(HMENU menu, POINT at)
{
  PopupLayout layout;
  const Menu* m = menu_get(menu);
  if (!m)
    return layout;
  int label_width = 0;
  int accelerator_width = 0;
  int height = 0;
  for (const MenuItem& item : m->items) {
    const ItemText text = item_text(item.text);
    label_width = std::max(label_width, overlay::text_width(text.label));
    accelerator_width = std::max(accelerator_width, overlay::text_width(text.accelerator));
    height += item_height(item);
  }
  // With a widest label of 40 and a widest accelerator of 30, the width is 6 + 18 + 40 + 16 + 30 +
  // 18 = 128; with no accelerators the gap goes too, leaving 82.
  const int width = POPUP_BORDER * 2 + CHECK_AREA + label_width + (accelerator_width ? ACCELERATOR_GAP + accelerator_width : 0) +
                    ARROW_AREA;
  layout.rect = {at.x, at.y, at.x + width, at.y + height + POPUP_BORDER * 2};
  LONG y = at.y + POPUP_BORDER;
  for (const MenuItem& item : m->items) {
    // Separators get a rectangle as well, so layout.items and the menu's items share their
    // indexes.
    layout.items.push_back({at.x + POPUP_BORDER, y, at.x + width - POPUP_BORDER, y + item_height(item)});
    y += item_height(item);
  }
  return layout;
}

// Moves a laid-out popup by an offset.
void shift(PopupLayout& layout, LONG dx, LONG dy)
{
  layout.rect = rect_offset(layout.rect, dx, dy);
  for (RECT& r : layout.items)
    r = rect_offset(r, dx, dy);
}

RECT host_area()
{
  const Window* host = window_get(host_window());
  return host ? host->rect : RECT{};
}

} // namespace

RECT bar_item_rect(HWND hwnd, int position)
{
  const Window* w = window_get(hwnd);
  const Menu* m = w ? menu_get(w->menu) : nullptr;
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size())
    return {};
  LONG x = w->rect.left + BAR_LEFT;
  for (int i = 0; i <= position; ++i) {
    const int width = overlay::text_width(item_text(m->items[static_cast<size_t>(i)].text).label) + 2 * BAR_PADDING;
    if (i == position)
      return {x, w->rect.top, x + width, w->rect.top + menu_bar_height()};
    x += width;
  }
  return {};
}

int bar_item_at(HWND hwnd, POINT point)
{
  const int count = GetMenuItemCount(GetMenu(hwnd));
  for (int i = 0; i < count; ++i) {
    if (rect_contains(bar_item_rect(hwnd, i), point))
      return i;
  }
  return -1;
}

PopupLayout popup_below(HMENU menu, const RECT& bar_item)
{
  PopupLayout layout = lay_out(menu, {bar_item.left, bar_item.bottom});
  const RECT area = host_area();
  // In an area from 0 to 640, a popup from 600 to 728 moves by max(-600, -88) = -88 and ends at
  // 640. One 700 wide moves by -600 only, so its left edge stays in view and its right overhangs.
  if (layout.rect.right > area.right)
    shift(layout, std::max(area.left - layout.rect.left, area.right - layout.rect.right), 0);
  if (layout.rect.bottom > area.bottom)
    shift(layout, 0, std::max(area.top - layout.rect.top, area.bottom - layout.rect.bottom));
  return layout;
}

PopupLayout popup_beside(HMENU menu, const RECT& parent_item)
{
  // Overlaps the parent popup's edge by one pixel and puts the first item level with the item that
  // opens it.
  PopupLayout layout = lay_out(menu, {parent_item.right + POPUP_BORDER - 1, parent_item.top - POPUP_BORDER});
  const RECT area = host_area();
  // Too far right, it goes to the other side of the parent; the next step holds it at the area's
  // left edge if there is no room there either.
  if (layout.rect.right > area.right)
    shift(layout, parent_item.left - POPUP_BORDER + 1 - layout.rect.right, 0);
  if (layout.rect.left < area.left)
    shift(layout, area.left - layout.rect.left, 0);
  if (layout.rect.bottom > area.bottom)
    shift(layout, 0, std::max(area.top - layout.rect.top, area.bottom - layout.rect.bottom));
  return layout;
}

} // namespace win::detail
