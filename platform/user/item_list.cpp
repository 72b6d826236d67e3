/*
 * Lays out, paints and scrolls a list of equally high rows, with a scroll bar when they don't all
 * fit. Nothing is stored here: the caller keeps the list's area and count and the place's top and
 * selected rows, and the geometry is worked out afresh on each call, so painting and clicks agree.
 * Keys and clicks change the place and bring its top row back into range. Painting uses the top
 * row as it stands, so call item_list_reveal after changing the count, area or selection
 * elsewhere.
 */
#include "platform/user/item_list_impl.h"

#include <algorithm>

#include "platform/host/overlay.h"
#include "platform/rect.h"
#include "platform/user/button_paint_impl.h"
#include "platform/user/input.h"
#include "platform/user/nonclient_impl.h"
#include "platform/user/system_colours.h"

namespace win::detail {
namespace {

constexpr int FRAME = 2;
constexpr int BAR_WIDTH = 16;

int row_height() { return overlay::line_height() + 2; }

RECT inside(const ItemList& list)
{
  return {list.area.left + FRAME, list.area.top + FRAME, list.area.right - FRAME, list.area.bottom - FRAME};
}

// Counts whole rows only, but at least one however small the area: 100 pixels high leaves 96
// inside the frame, which is 5 rows of 18.
int rows_fitting(const ItemList& list) { return std::max(1, static_cast<int>(rect_height(inside(list))) / row_height()); }

bool has_bar(const ItemList& list) { return list.count > rows_fitting(list); }

RECT bar_rect(const ItemList& list)
{
  const RECT in = inside(list);
  return {in.right - BAR_WIDTH, in.top, in.right, in.bottom};
}

RECT rows_rect(const ItemList& list)
{
  RECT in = inside(list);
  if (has_bar(list))
    in.right -= BAR_WIDTH;
  return in;
}

// The largest top row that still fills the view: 20 rows with 5 fitting give 15; 0 when all fit.
int last_top(const ItemList& list) { return std::max(0, list.count - rows_fitting(list)); }

void paint_bar(const ItemList& list, const ListPlace& place)
{
  const RECT bar = bar_rect(list);
  overlay::fill(bar, RGB(224, 224, 224));
  const RECT up{bar.left, bar.top, bar.right, bar.top + BAR_WIDTH};
  const RECT down{bar.left, bar.bottom - BAR_WIDTH, bar.right, bar.bottom};
  for (const RECT& arrow : {up, down})
    paint_raised_edge(arrow, true);
  overlay::triangle_up({up.left + 4, up.top + 5, up.right - 4, up.bottom - 6}, COLOUR_TEXT);
  overlay::triangle_down({down.left + 4, down.top + 6, down.right - 4, down.bottom - 5}, COLOUR_TEXT);
  // The thumb's share of the track is the share of the rows that show.
  const int track = static_cast<int>(rect_height(bar)) - 2 * BAR_WIDTH;
  const int shown = rows_fitting(list);
  // With a track of 100 and 5 of 20 rows shown, the thumb is 25 high; at top row 15 its offset is
  // 75, so it ends exactly at the track's end. The minimum of 8 keeps it visible in long lists.
  const int thumb = std::max(8, track * shown / std::max(1, list.count));
  const int offset = last_top(list) ? (track - thumb) * place.top / last_top(list) : 0;
  paint_raised_edge({bar.left, bar.top + BAR_WIDTH + offset, bar.right, bar.top + BAR_WIDTH + offset + thumb}, true);
}

} // namespace

int item_list_rows_shown(const ItemList& list) { return rows_fitting(list); }

// Empty for a row that is scrolled out of view or doesn't exist.
RECT item_list_row_rect(const ItemList& list, const ListPlace& place, int index)
{
  if (index < place.top || index >= list.count || index >= place.top + rows_fitting(list))
    return {};
  const RECT rows = rows_rect(list);
  const LONG top = rows.top + (index - place.top) * row_height();
  return {rows.left, top, rows.right, top + row_height()};
}

void item_list_paint(const ItemList& list, const ListPlace& place, bool focused,
                     const std::function<void(int, const RECT&, COLORREF)>& paint_row)
{
  paint_sunken_field(list.area);
  // Keeps paint_row from drawing over the frame or the bar. The bar lies outside this clip, so it
  // is painted after the pop.
  overlay::push_clip(rows_rect(list));
  for (int i = place.top; i < list.count && i < place.top + rows_fitting(list); ++i) {
    const RECT row = item_list_row_rect(list, place, i);
    const bool selected = i == place.selected;
    if (selected)
      overlay::fill(row, COLOUR_SELECTION);
    paint_row(i, row, selected ? COLOUR_SELECTION_TEXT : COLOUR_TEXT);
    if (selected && focused)
      paint_focus_frame(row, COLOUR_SELECTION_TEXT);
  }
  overlay::pop_clip();
  if (has_bar(list))
    paint_bar(list, place);
}

// Scrolls no further than needed: with top 3, 5 rows shown and row 9 selected, top becomes 5.
// Without a selection only the range is enforced.
void item_list_reveal(const ItemList& list, ListPlace& place)
{
  const int shown = rows_fitting(list);
  if (place.selected >= 0) {
    if (place.selected < place.top)
      place.top = place.selected;
    else if (place.selected >= place.top + shown)
      place.top = place.selected - shown + 1;
  }
  place.top = std::clamp(place.top, 0, last_top(list));
}

bool item_list_key(const ItemList& list, ListPlace& place, WPARAM key)
{
  // An empty list still claims the navigation keys, but leaves the place alone.
  if (list.count == 0)
    return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_HOME || key == VK_END;
  // One row less than a full view, so a row of the old page stays visible.
  const int page = std::max(1, rows_fitting(list) - 1);
  int next = place.selected;
  switch (key) {
  case VK_UP: next = place.selected < 0 ? 0 : place.selected - 1; break;
  case VK_DOWN: next = place.selected + 1; break;
  case VK_PRIOR: next = place.selected - page; break;
  case VK_NEXT: next = place.selected + page; break;
  case VK_HOME: next = 0; break;
  case VK_END: next = list.count - 1; break;
  default: return false;
  }
  // Stops at the ends instead of wrapping; the empty list has already returned, so the upper bound
  // is never negative.
  place.selected = std::clamp(next, 0, list.count - 1);
  item_list_reveal(list, place);
  return true;
}

// Returns the row clicked, now selected, or -1 when none was hit. Clicks on the bar scroll without
// moving the selection.
int item_list_click(const ItemList& list, ListPlace& place, POINT p)
{
  if (has_bar(list) && rect_contains(bar_rect(list), p)) {
    const RECT bar = bar_rect(list);
    const int shown = rows_fitting(list);
    // The arrows move one row. Between them, the half of the bar that was hit decides the
    // direction of a page, wherever the thumb is.
    if (p.y < bar.top + BAR_WIDTH)
      --place.top;
    else if (p.y >= bar.bottom - BAR_WIDTH)
      ++place.top;
    else
      place.top += p.y < (bar.top + bar.bottom) / 2 ? -shown : shown;
    place.top = std::clamp(place.top, 0, last_top(list));
    return -1;
  }
  const RECT rows = rows_rect(list);
  if (!rect_contains(rows, p))
    return -1;
  // A strip too low for a whole row may remain at the bottom; a click there can select the next
  // row, which the reveal then scrolls fully into view.
  const int index = place.top + static_cast<int>(p.y - rows.top) / row_height();
  if (index >= list.count)
    return -1;
  place.selected = index;
  item_list_reveal(list, place);
  return index;
}

} // namespace win::detail
