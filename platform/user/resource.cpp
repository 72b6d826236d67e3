// The registry of the program's resources.
#include <map>

#include "platform/text_util.h"
#include "platform/user/resource_impl.h"

namespace win::detail {
namespace {

std::map<std::string, std::vector<MenuResourceItem>> menus;
std::map<std::string, std::vector<ACCEL>> accelerators;
std::map<std::string, IconImage> icons;
std::map<std::string, DialogResource> dialogs;

// Numbers and "#number" name the same resource; names are kept in capitals.
std::string key_of(LPCSTR name)
{
  // A null or empty name gives an empty key, which every Register function refuses, so no lookup
  // finds one.
  if (!name)
    return {};
  // The number test must come first, as a small number is not an address that could be read as
  // text. MAKEINTRESOURCE(5) and "#5" both become "#5".
  if (IS_INTRESOURCE(name))
    return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
  std::string key(name);
  for (char& c : key)
    c = ascii_upper(c);
  return key;
}

// Every popup, and the menu itself, must end with an MF_END item.
bool well_formed(std::span<const MenuTemplateItem> items)
{
  // For each open level: whether the level around it ends with it (its popup item had MF_END).
  std::vector<bool> open{false};
  // Example: a popup with MF_END followed by one item with MF_END makes the levels {false, true};
  // that item closes the popup and then the menu, leaving none open. Without MF_END on the popup,
  // the menu would stay open and need another last item.
  for (const MenuTemplateItem& item : items) {
    // An item after the menu has ended makes it malformed. An empty list also fails, since the
    // first level never closes.
    if (open.empty())
      return false;
    if (item.flags & MF_POPUP) {
      open.push_back((item.flags & MF_END) != 0);
      continue;
    }
    if (item.flags & MF_END) {
      bool outer_ends = true;
      while (outer_ends && !open.empty()) {
        outer_ends = open.back();
        open.pop_back();
      }
    }
  }
  return open.empty();
}

// The pointer leads into the map and stays valid until resources_reset(); registering the name
// again changes the contents behind it.
template <class Map> auto find(const Map& map, LPCSTR name) -> decltype(&map.begin()->second)
{
  const auto it = map.find(key_of(name));
  return it == map.end() ? nullptr : &it->second;
}

} // namespace

const std::vector<MenuResourceItem>* resource_menu(LPCSTR name) { return find(menus, name); }

const std::vector<ACCEL>* resource_accelerators(LPCSTR name) { return find(accelerators, name); }

const DialogResource* resource_dialog(LPCSTR name) { return find(dialogs, name); }

const IconImage* resource_icon(LPCSTR name) { return find(icons, name); }

void resources_reset()
{
  menus.clear();
  accelerators.clear();
  icons.clear();
  dialogs.clear();
}

} // namespace win::detail

namespace win {

using namespace detail;

bool RegisterMenuResource(LPCSTR name, std::span<const MenuTemplateItem> items)
{
  if (key_of(name).empty() || !well_formed(items))
    return false;
  // Texts are copied into strings, with null as empty, so the caller's template need not outlive
  // the call.
  std::vector<MenuResourceItem> copy;
  for (const MenuTemplateItem& item : items)
    copy.push_back({item.flags, item.id, item.text ? item.text : ""});
  menus[key_of(name)] = std::move(copy);
  return true;
}

bool RegisterAcceleratorResource(LPCSTR name, std::span<const ACCEL> entries)
{
  if (key_of(name).empty() || entries.empty())
    return false;
  accelerators[key_of(name)].assign(entries.begin(), entries.end());
  return true;
}

bool RegisterDialogResource(LPCSTR name, const DialogTemplate& dialog)
{
  if (key_of(name).empty() || dialog.cx <= 0 || dialog.cy <= 0)
    return false;
  // The copy is stored only after all items pass, so a refused dialog leaves an earlier one of
  // that name in place.
  DialogResource copy{dialog.caption ? dialog.caption : "", dialog.style, {dialog.cx, dialog.cy},
                      dialog.font_face ? dialog.font_face : "", dialog.font_points, {}};
  for (const DialogItemTemplate& item : dialog.items) {
    if (!item.class_name || !*item.class_name)
      return false;
    // Position and size become edges: x 10 with cx 50 gives left 10 and right 60.
    copy.items.push_back({item.class_name, item.id, item.text ? item.text : "", item.style,
                          {item.x, item.y, item.x + item.cx, item.y + item.cy}});
  }
  dialogs[key_of(name)] = std::move(copy);
  return true;
}

bool RegisterIconResource(LPCSTR name, int width, int height, std::span<const uint32_t> pixels)
{
  // The sides are checked as positive before they are converted to size_t, and the product is
  // taken in that type rather than int. A 32 by 32 icon needs exactly 1024 pixels.
  if (key_of(name).empty() || width <= 0 || height <= 0 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return false;
  icons[key_of(name)] = {width, height, {pixels.begin(), pixels.end()}};
  return true;
}

} // namespace win
