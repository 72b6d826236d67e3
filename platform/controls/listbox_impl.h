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

// The items of a list with the selection, as the list box and combo box messages see them.
struct ItemList {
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
  bool valid(intptr_t index) const { return index >= 0 && index < static_cast<intptr_t>(items.size()); }
};

// The combo box hears of what happens in its drop-down list: a choice (true) or a cancel.
void combo_list_ended(HWND combo, bool chosen);
// The list of a drop-down: it reports to the combo box, takes no activation, and tracks the mouse.
HWND listbox_create_dropdown(HWND combo, const RECT& screen, HFONT font);
ItemList* listbox_items(HWND list);
// Shows the selection (scrolled into view) after the combo box changed it.
void listbox_selection_changed(HWND list);

} // namespace win::detail
