// The list box's items, shared with the combo box, whose drop-down list is a list box.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/control_impl.h"

namespace win::detail {

struct ListItem {
  std::string text;
  LPARAM data = 0;
};

// The messages of a control kind that work on its items (list box: LB_, combo box: CB_).
struct ItemMessages {
  UINT add, insert, remove, reset, set_selection, get_selection, get_text, text_length, count, get_data, set_data,
      find_exact;
};

// The items of a list with the selection, as the list box and combo box messages see them.
struct ItemList {
  // Answers one of the item messages; false for another message. Errors are -1.
  bool answer(const ItemMessages& kind, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  std::vector<ListItem> items;
  intptr_t selection = -1;
  bool sorted = false;

  // Adds a text in its sorted place (at the end when unsorted); the index, or -1.
  intptr_t add(std::string text);
  // Inserts at an index (-1: the end); the index, or -1 beyond the end.
  intptr_t insert(intptr_t index, std::string text);
  // The count left, or -1 for an index out of range.
  intptr_t remove(intptr_t index);
  // The first item after start (wrapping, -1: from the top) whose text equals it in either case.
  intptr_t find_exact(intptr_t start, std::string_view text) const;
  // The first item after start whose text begins with the character, in either case.
  intptr_t find_prefix(intptr_t start, char c) const;
  // The item's text into a buffer that the caller made large enough, and its length.
  intptr_t copy_text(intptr_t index, LPARAM buffer) const;
  intptr_t text_length(intptr_t index) const;
  intptr_t data(intptr_t index) const;
  // False for an index out of range. These and the calls above give -1 for one.
  bool set_data(intptr_t index, LPARAM value);
  bool valid(intptr_t index) const { return index >= 0 && index < static_cast<intptr_t>(items.size()); }
};

// What the list box and the combo box keep alike: the items and whether the control has the
// focus.
struct ItemsState : ControlState {
  ItemList list;
  bool focused = false;
};

// The combo box hears of what happens in its drop-down list: a choice (true) or a cancel.
void combo_list_ended(HWND combo, bool chosen);
// The list of a drop-down: it reports to the combo box, takes no activation, and tracks the mouse.
HWND listbox_create_dropdown(HWND combo, const RECT& screen, HFONT font);
ItemList* listbox_items(HWND list);
// Shows the selection (scrolled into view) after the combo box changed it.
void listbox_selection_changed(HWND list);

} // namespace win::detail
