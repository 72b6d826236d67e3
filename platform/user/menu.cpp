// Menu objects: loading from templates, items by command or position, check marks and greying.
#include "platform/handles.h"
#include "platform/host/host.h"
#include "platform/text_util.h"
#include "platform/user/menu_impl.h"
#include "platform/user/paint_impl.h"
#include "platform/user/position_impl.h"
#include "platform/user/resource_impl.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Keeps the menu objects in one handle table and looks up and changes their items. A popup is a
// menu of its own in the same table, joined to its item by handle, so each step down the tree goes
// through menu_get and a null check. LoadMenu builds the tree from a flat template. Calls on
// single items go through find_item, and those that change flags end in menu_changed to have the
// screen drawn again.
HandleTable<HMENU, Menu> menus;

// Builds a menu from template items starting at pos; returns the position after its last item.
size_t build(const std::vector<MenuResourceItem>& items, size_t pos, Menu& menu)
{
  while (pos < items.size()) {
    const MenuResourceItem& source = items[pos++];
    MenuItem item{source.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR), source.id, source.text};
    // A popup's items follow it in the list up to the one with MF_END, so the recursion moves pos
    // past them. With File (popup), Open, Exit (MF_END), Help (MF_END), the inner call takes
    // positions 1 and 2 and returns 3, where the outer level goes on with Help.
    if (source.flags & MF_POPUP) {
      auto popup = std::make_unique<Menu>();
      pos = build(items, pos, *popup);
      item.popup = menus.add(std::move(popup));
      item.flags |= MF_POPUP;
      item.id = 0;
    }
    menu.items.push_back(item);
    // Tested after the popup is built: a popup item that is last in its menu carries MF_END
    // itself, and its own items must be read first.
    if (source.flags & MF_END)
      break;
  }
  return pos;
}

MenuItem* find_item(HMENU menu, UINT item, UINT flags)
{
  Menu* m = menu_get(menu);
  if (!m)
    return nullptr;
  if (flags & MF_BYPOSITION)
    return item < m->items.size() ? &m->items[item] : nullptr;
  return menu_find_command(menu, item);
}

void menu_changed() { host_request_present(); }

} // namespace

Menu* menu_get(HMENU menu) { return menus.get(menu); }

MenuItem* menu_find_command(HMENU menu, UINT id, HMENU* owner)
{
  Menu* m = menu_get(menu);
  if (!m)
    return nullptr;
  for (MenuItem& item : m->items) {
    // The first match in item order wins, and an item that opens a popup is never a match itself.
    // *owner stays unwritten when nothing is found.
    if (item.popup) {
      if (MenuItem* found = menu_find_command(item.popup, id, owner))
        return found;
    }
    else if (item.id == id && !(item.flags & MF_SEPARATOR)) {
      if (owner)
        *owner = menu;
      return &item;
    }
  }
  return nullptr;
}

ItemText item_text(const std::string& text)
{
  ItemText result;
  const size_t tab = text.find('\t');
  const std::string shown = text.substr(0, tab);
  if (tab != std::string::npos)
    result.accelerator = text.substr(tab + 1);
  for (size_t i = 0; i < shown.size(); ++i) {
    // "E&xit" gives the label Exit, mnemonic X and underline 1; "R&&D" gives R&D and no mnemonic.
    // Later single ampersands are dropped without changing the mnemonic, and one at the very end
    // is shown.
    if (shown[i] == '&' && i + 1 < shown.size()) {
      if (shown[i + 1] != '&' && !result.mnemonic) {
        result.mnemonic = ascii_upper(shown[i + 1]);
        result.underline = static_cast<int>(result.label.size());
      }
      result.label += shown[++i];
      continue;
    }
    result.label += shown[i];
  }
  return result;
}

void menus_reset() { menus.clear(); }

} // namespace win::detail

namespace win {

using namespace detail;

HMENU LoadMenu(HINSTANCE, LPCSTR name)
{
  const std::vector<MenuResourceItem>* items = resource_menu(name);
  if (!items)
    return nullptr;
  auto menu = std::make_unique<Menu>();
  build(*items, 0, *menu);
  return menus.add(std::move(menu));
}

BOOL DestroyMenu(HMENU menu)
{
  Menu* m = menu_get(menu);
  if (!m)
    return FALSE;
  // The popups go first, while m still gives their handles; m can't be used once this menu is
  // removed.
  for (const MenuItem& item : m->items) {
    if (item.popup)
      DestroyMenu(item.popup);
  }
  menus.remove(menu);
  menu_changed();
  return TRUE;
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
  Window* w = window_get(hwnd);
  if (!w || is_child(*w) || (menu && !menu_get(menu)))
    return FALSE;
  // The menu replaced here isn't destroyed, so its handle stays the caller's to destroy.
  w->menu = menu;
  invalidate_tree(hwnd);
  position_send_size_and_move(hwnd);
  return TRUE;
}

HMENU GetMenu(HWND hwnd)
{
  const Window* w = window_get(hwnd);
  // A window may still hold the handle of a destroyed menu, so it is looked up before it is given
  // out.
  return (w && !is_child(*w) && menu_get(w->menu)) ? w->menu : nullptr;
}

BOOL DrawMenuBar(HWND hwnd)
{
  if (!window_get(hwnd))
    return FALSE;
  menu_changed();
  return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position)
{
  const Menu* m = menu_get(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size())
    return nullptr;
  return m->items[static_cast<size_t>(position)].popup;
}

int GetMenuItemCount(HMENU menu)
{
  const Menu* m = menu_get(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
  MenuItem* found = find_item(menu, item, flags);
  if (!found)
    return 0xFFFFFFFF;
  const DWORD old = found->flags & MF_CHECKED;
  // flags also carries MF_BYPOSITION, so only the check bit is taken from it.
  found->flags = (found->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  menu_changed();
  return old;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
  MenuItem* found = find_item(menu, item, flags);
  if (!found)
    return 0xFFFFFFFF;
  const UINT old = found->flags & (MF_GRAYED | MF_DISABLED);
  found->flags = (found->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  menu_changed();
  return old;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
  const MenuItem* found = find_item(menu, item, flags);
  if (!found)
    return 0xFFFFFFFF;
  UINT state = found->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
  // The count keeps only its low 8 bits: a popup of 3 items adds 0x300, one of 256 adds 0.
  if (const Menu* popup = menu_get(found->popup))
    state |= static_cast<UINT>(popup->items.size() & 0xFF) << 8;
  return state;
}

int GetMenuString(HMENU menu, UINT item, LPSTR text, int size, UINT flags)
{
  const MenuItem* found = find_item(menu, item, flags);
  if (!found || !text || size <= 0)
    return 0;
  return copy_text(found->text, text, size);
}

} // namespace win
