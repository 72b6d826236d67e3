// A list of rows in a sunken field, scrolled by a bar when the rows overflow: the list that the
// layer's own windows (file chooser, help viewer) draw and operate.
#pragma once

#include <functional>

#include "platform/windef.h"

namespace win::detail {

// A list's selection and first shown row.
struct ListPlace {
  int selected = -1;
  int top = 0;
};

struct ItemList {
  RECT area;  // screen coordinates, frame included
  int count;  // rows in all
};

int item_list_rows_shown(const ItemList& list);
// A row's rectangle on the screen; empty when it is scrolled out of view.
RECT item_list_row_rect(const ItemList& list, const ListPlace& place, int index);
// Paints the field, each shown row by paint_row (selected rows on the selection colour,
// focused: the selected row framed), and the bar.
void item_list_paint(const ItemList& list, const ListPlace& place, bool focused,
                     const std::function<void(int index, const RECT& row, COLORREF text)>& paint_row);
// Up, Down, Page Up, Page Down, Home and End move the selection and keep it in view; false for
// other keys.
bool item_list_key(const ItemList& list, ListPlace& place, WPARAM key);
// A click at a point of the list: the row clicked (selected and kept in view), or -1 for a click
// elsewhere (on the bar it scrolls).
int item_list_click(const ItemList& list, ListPlace& place, POINT screen);
// Makes the selected row one that shows, scrolling as little as needed.
void item_list_reveal(const ItemList& list, ListPlace& place);

} // namespace win::detail
