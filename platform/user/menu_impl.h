// Menus' internal side: the objects, their layout and drawing, and tracking.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/user/menu.h"
#include "platform/user/messages.h"

namespace win::detail {

struct MenuItem {
  UINT flags = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
  UINT id = 0;
  std::string text;
  HMENU popup = nullptr;
};

struct Menu {
  std::vector<MenuItem> items;
};

Menu* menu_get(HMENU menu);
// The item of a command in the menu or its popups, depth first; its menu goes to *owner.
MenuItem* menu_find_command(HMENU menu, UINT id, HMENU* owner = nullptr);
inline bool item_selectable(const MenuItem& item) { return !(item.flags & MF_SEPARATOR); }
inline bool item_enabled(const MenuItem& item) { return !(item.flags & (MF_GRAYED | MF_DISABLED)); }

// An item's text as shown: without "&", cut at the tab; the mnemonic (in capitals, or 0) and the
// index of the character it underlines (or -1); the accelerator's text after the tab.
struct ItemText {
  std::string label;
  char mnemonic = 0;
  int underline = -1;
  std::string accelerator;
};
ItemText item_text(const std::string& text);

// Layout, in screen coordinates.
RECT bar_item_rect(HWND hwnd, int position);
int bar_item_at(HWND hwnd, POINT point);
struct PopupLayout {
  RECT rect{};
  std::vector<RECT> items;
};
// A popup placed below a menu-bar item, or beside the item of the popup that opens it.
PopupLayout popup_below(HMENU menu, const RECT& bar_item);
PopupLayout popup_beside(HMENU menu, const RECT& parent_item);

// Tracking: a modal loop inside DefWindowProc, for the host window's menu.
// A mouse press at start opens the bar item there; a mnemonic opens its popup; else the bar is
// selected for the keyboard.
void menu_track(HWND hwnd, bool by_mouse, POINT start, int mnemonic);
void menu_cancel_tracking_for(HWND hwnd);
std::optional<RECT> menu_open_item_rect(UINT id);
// Screen points to click, in order, to choose the command from the window's menu bar.
std::vector<POINT> menu_path_to(HWND hwnd, UINT id);

void menu_paint_bar(HWND hwnd);
void menu_paint_popups();

void menus_reset();
void accelerators_reset();

} // namespace win::detail
