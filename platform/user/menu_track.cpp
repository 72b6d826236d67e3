// Tracking the menu: the modal loop that runs while a menu is open, and its drawing.
#include <algorithm>

#include "platform/host/host.h"
#include "platform/host/overlay.h"
#include "platform/rect.h"
#include "platform/text_util.h"
#include "platform/user/input.h"
#include "platform/user/input_impl.h"
#include "platform/user/menu_impl.h"
#include "platform/user/menu_metrics.h"
#include "platform/user/nonclient_impl.h"
#include "platform/user/system_colours.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Runs the open menu as a modal loop: menu_track takes messages itself, hands input to
// handle_input and dispatches the rest, until a choice or a cancellation ends it. The mouse and
// key handlers change the shared tracking state, which holds the selected bar item and the open
// popups, and the paint functions draw from it. Handlers don't run a command: finish only notes
// it, and menu_track posts WM_COMMAND once the state is cleared. Menus are held by handle and
// looked up again when used, since a dispatched message may destroy them.
struct OpenPopup {
  HMENU menu = nullptr;
  PopupLayout layout;
  int selected = -1;
};

// State of one run of the menu. popups[0] hangs from the bar, and each further entry opens from
// the selected item of the one before it, so cutting the vector at a level closes the popups
// beyond it.
struct Tracking {
  bool active = false;
  HWND hwnd = nullptr;
  HMENU bar = nullptr; // the window's menu when tracking began
  int bar_selected = -1;
  std::vector<OpenPopup> popups;
  bool close_on_release = false; // the press fell on the bar item whose popup was open
  // Set by finish; a cancellation clears active instead, so no command is sent.
  bool done = false;
  UINT command = 0;
};

Tracking tracking;

// A message dispatched while the menu is open may replace or destroy it: tracking then ends.
bool menus_intact()
{
  if (GetMenu(tracking.hwnd) != tracking.bar)
    return false;
  return std::all_of(tracking.popups.begin(), tracking.popups.end(),
                     [](const OpenPopup& popup) { return menu_get(popup.menu) != nullptr; });
}

Menu* bar_menu() { return menu_get(GetMenu(tracking.hwnd)); }

MenuItem* selected_item(const OpenPopup& popup)
{
  Menu* m = menu_get(popup.menu);
  if (!m || popup.selected < 0 || static_cast<size_t>(popup.selected) >= m->items.size())
    return nullptr;
  return &m->items[static_cast<size_t>(popup.selected)];
}

int first_selectable(HMENU menu, int from, int step)
{
  const Menu* m = menu_get(menu);
  if (!m || m->items.empty())
    return -1;
  const int n = static_cast<int>(m->items.size());
  for (int k = 0; k < n; ++k) {
    // The remainder is taken twice because it may be negative: of 4 items, from -1 gives (-1 + 4)
    // % 4 = 3, the last. With a step of 1 or -1 the n tries visit each item once; a menu of
    // separators alone gives -1.
    const int i = ((from + step * k) % n + n) % n;
    if (item_selectable(m->items[static_cast<size_t>(i)]))
      return i;
  }
  return -1;
}

void open_bar_item(int position, bool select_first)
{
  // Set before the checks, so that a position of -1 closes the popups and leaves the bar without a
  // selection.
  tracking.bar_selected = position;
  tracking.popups.clear();
  Menu* bar = bar_menu();
  if (!bar || position < 0 || static_cast<size_t>(position) >= bar->items.size())
    return;
  const HMENU popup = bar->items[static_cast<size_t>(position)].popup;
  if (popup) {
    tracking.popups.push_back({popup, popup_below(popup, bar_item_rect(tracking.hwnd, position)),
                               select_first ? first_selectable(popup, 0, 1) : -1});
  }
}

void open_submenu(size_t level, bool select_first)
{
  // Closes what is open beyond this level first. level must be that of an open popup, and the
  // references taken next hold only until push_back, which may move the vector.
  tracking.popups.resize(level + 1);
  const OpenPopup& parent = tracking.popups[level];
  const MenuItem* item = selected_item(parent);
  if (!item || !item->popup || !item_enabled(*item))
    return;
  const RECT& at = parent.layout.items[static_cast<size_t>(parent.selected)];
  tracking.popups.push_back({item->popup, popup_beside(item->popup, at), select_first ? first_selectable(item->popup, 0, 1) : -1});
}

void finish(UINT command)
{
  tracking.done = true;
  tracking.command = command;
}

// A menu-bar item without a popup is a command of its own.
void choose_bar_command()
{
  const Menu* bar = bar_menu();
  if (!bar || tracking.bar_selected < 0 || static_cast<size_t>(tracking.bar_selected) >= bar->items.size())
    return;
  const MenuItem& item = bar->items[static_cast<size_t>(tracking.bar_selected)];
  if (!item.popup && item_enabled(item) && item_selectable(item))
    finish(item.id);
}

// Chooses the selected item of a popup: opens its popup, or ends with its command.
void choose(size_t level, bool select_first)
{
  const MenuItem* item = selected_item(tracking.popups[level]);
  // A greyed item keeps the menu open instead of closing it.
  if (!item || !item_enabled(*item))
    return;
  if (item->popup)
    open_submenu(level, select_first);
  else
    finish(item->id);
}

struct Hit {
  int level = -2; // -1 the bar, 0... a popup, -2 nothing
  int index = -1;
};

Hit hit_test(POINT point)
{
  // From the deepest popup outwards, as a popup overlaps the one it opens from and lies on top.
  for (int level = static_cast<int>(tracking.popups.size()) - 1; level >= 0; --level) {
    const PopupLayout& layout = tracking.popups[static_cast<size_t>(level)].layout;
    if (!rect_contains(layout.rect, point))
      continue;
    for (size_t i = 0; i < layout.items.size(); ++i) {
      if (rect_contains(layout.items[i], point))
        return {level, static_cast<int>(i)};
    }
    // The popup's border counts as inside, so a press or release there doesn't close the menu.
    return {level, -1};
  }
  const int bar = bar_item_at(tracking.hwnd, point);
  return bar >= 0 ? Hit{-1, bar} : Hit{};
}

void mouse_moved(POINT point, bool pressed)
{
  const Hit hit = hit_test(point);
  if (hit.level == -1) {
    if (hit.index != tracking.bar_selected && (pressed || !tracking.popups.empty()))
      open_bar_item(hit.index, false);
    return;
  }
  if (hit.level < 0) {
    if (!tracking.popups.empty())
      tracking.popups.back().selected = -1;
    return;
  }
  const auto level = static_cast<size_t>(hit.level);
  OpenPopup& popup = tracking.popups[level];
  // Staying on an item whose popup is open changes nothing; going on would rebuild that popup and
  // lose its selection.
  if (popup.selected == hit.index && tracking.popups.size() > level + 1)
    return;
  const Menu* m = menu_get(popup.menu);
  popup.selected = (hit.index >= 0 && item_selectable(m->items[static_cast<size_t>(hit.index)])) ? hit.index : -1;
  tracking.popups.resize(level + 1);
  open_submenu(level, false);
}

void mouse_pressed(POINT point)
{
  const Hit hit = hit_test(point);
  tracking.close_on_release = false;
  if (hit.level == -2) {
    finish(0);
    return;
  }
  if (hit.level == -1) {
    // Pressing the bar item that is already open closes it on release, and only if the release
    // falls there too, so a drag into the popup can still choose.
    if (hit.index == tracking.bar_selected && !tracking.popups.empty())
      tracking.close_on_release = true;
    else
      open_bar_item(hit.index, false);
    return;
  }
  mouse_moved(point, true);
}

void mouse_released(POINT point)
{
  const Hit hit = hit_test(point);
  if (hit.level >= 0) {
    // choose takes the popup's selected item, not hit.index; mouse_moved leaves none selected over
    // a separator, and then nothing happens.
    if (hit.index >= 0)
      choose(static_cast<size_t>(hit.level), false);
    return;
  }
  if (hit.level == -1) {
    if (tracking.close_on_release && hit.index == tracking.bar_selected)
      finish(0);
    else if (tracking.popups.empty())
      choose_bar_command();
    return;
  }
  finish(0);
}

// A letter or digit picks the item whose mnemonic it is, in the deepest open popup or the bar.
void mnemonic_typed(char mnemonic)
{
  if (tracking.popups.empty()) {
    const Menu* bar = bar_menu();
    for (size_t i = 0; bar && i < bar->items.size(); ++i) {
      if (item_text(bar->items[i].text).mnemonic == mnemonic) {
        open_bar_item(static_cast<int>(i), true);
        if (tracking.popups.empty())
          choose_bar_command();
        return;
      }
    }
    return;
  }
  OpenPopup& popup = tracking.popups.back();
  const Menu* m = menu_get(popup.menu);
  for (size_t i = 0; m && i < m->items.size(); ++i) {
    // The first match is taken. If it is greyed it becomes selected but choose does nothing, so
    // the menu stays open.
    if (item_selectable(m->items[i]) && item_text(m->items[i].text).mnemonic == mnemonic) {
      popup.selected = static_cast<int>(i);
      choose(tracking.popups.size() - 1, true);
      return;
    }
  }
}

void move_on_bar(int step)
{
  const int count = GetMenuItemCount(GetMenu(tracking.hwnd));
  if (count <= 0)
    return;
  const bool was_open = !tracking.popups.empty();
  // Wraps at both ends: of 5 items, one step left of 0 gives (-1 + 5) % 5 = 4.
  const int next = ((tracking.bar_selected + step) % count + count) % count;
  if (was_open)
    open_bar_item(next, true);
  else
    tracking.bar_selected = next;
}

void key_pressed(int vk)
{
  const size_t depth = tracking.popups.size();
  switch (vk) {
  case VK_ESCAPE:
    if (depth == 0)
      finish(0);
    else
      tracking.popups.pop_back();
    return;
  case VK_MENU:
  case VK_F10:
    finish(0);
    return;
  case VK_LEFT:
    // The first popup has no parent popup to return to, so Left goes to the neighbouring bar item.
    if (depth > 1)
      tracking.popups.pop_back();
    else
      move_on_bar(-1);
    return;
  case VK_RIGHT: {
    const MenuItem* item = depth ? selected_item(tracking.popups.back()) : nullptr;
    if (item && item->popup && item_enabled(*item))
      open_submenu(depth - 1, true);
    else
      move_on_bar(1);
    return;
  }
  case VK_UP:
  case VK_DOWN: {
    if (depth == 0) {
      open_bar_item(tracking.bar_selected, true);
      return;
    }
    OpenPopup& popup = tracking.popups.back();
    const int step = vk == VK_DOWN ? 1 : -1;
    // With nothing selected, Down starts at item 0 and Up at -1, which first_selectable wraps to
    // the last.
    const int from = popup.selected < 0 ? (step > 0 ? 0 : -1) : popup.selected + step;
    popup.selected = first_selectable(popup.menu, from, step);
    return;
  }
  case VK_RETURN:
    if (depth == 0) {
      open_bar_item(tracking.bar_selected, true);
      if (tracking.popups.empty())
        choose_bar_command();
    }
    else
      choose(depth - 1, true);
    return;
  default:
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
      mnemonic_typed(static_cast<char>(vk));
    return;
  }
}

void handle_input(const MSG& msg)
{
  switch (msg.message) {
  case WM_MOUSEMOVE:
  case WM_NCMOUSEMOVE:
    mouse_moved(msg.pt, GetKeyState(VK_LBUTTON) < 0);
    break;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
  case WM_NCLBUTTONDOWN:
    mouse_pressed(msg.pt);
    break;
  case WM_LBUTTONUP:
  case WM_NCLBUTTONUP:
    mouse_released(msg.pt);
    break;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    key_pressed(static_cast<int>(msg.wParam));
    break;
  // Key releases and characters end here unused, so the window doesn't get them while the menu is
  // open.
  default:
    break;
  }
  host_request_present();
}

bool is_input(UINT message)
{
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCLBUTTONUP);
}

void paint_label(const RECT& r, const ItemText& text, bool selected, bool enabled, int left)
{
  const POINT at{left, r.top + (rect_height(r) - overlay::line_height()) / 2};
  COLORREF ink = selected ? COLOUR_SELECTION_TEXT : COLOUR_TEXT;
  if (!enabled) {
    // Drawn first, one pixel down and right, so the grey text over it looks engraved; on the
    // selection colour it is left out.
    if (!selected)
      overlay::text({at.x + 1, at.y + 1}, text.label, COLOUR_HIGHLIGHT_3D);
    ink = COLOUR_GREY_TEXT;
  }
  overlay::text(at, text.label, ink);
  if (text.underline >= 0) {
    const std::string& l = text.label;
    // The widths of the label before and through the marked character give the ends of the
    // underline: for Exit with underline 1, those of "E" and "Ex".
    const int x0 = at.x + overlay::text_width(std::string_view(l).substr(0, static_cast<size_t>(text.underline)));
    const int x1 = at.x + overlay::text_width(std::string_view(l).substr(0, static_cast<size_t>(text.underline) + 1));
    const LONG y = at.y + overlay::baseline() + 1;
    overlay::line({x0, y}, {x1 - 1, y}, ink);
  }
}

void paint_popup(const OpenPopup& popup)
{
  const Menu* m = menu_get(popup.menu);
  if (!m)
    return;
  paint_raised_edge(popup.layout.rect, false);
  int accelerator_column = 0;
  // The widest label, as in lay_out, so the accelerators start where their column was reserved.
  for (const MenuItem& item : m->items)
    accelerator_column = std::max(accelerator_column, overlay::text_width(item_text(item.text).label));
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& item = m->items[i];
    const RECT& box = popup.layout.items[i];
    if (item.flags & MF_SEPARATOR) {
      const LONG y = (box.top + box.bottom) / 2 - 1;
      overlay::line({box.left + 1, y}, {box.right - 2, y}, COLOUR_SHADOW);
      overlay::line({box.left + 1, y + 1}, {box.right - 2, y + 1}, COLOUR_HIGHLIGHT_3D);
      continue;
    }
    const bool selected = popup.selected == static_cast<int>(i);
    const bool enabled = item_enabled(item);
    if (selected)
      overlay::fill(box, COLOUR_SELECTION);
    const COLORREF ink = selected ? COLOUR_SELECTION_TEXT : (enabled ? COLOUR_TEXT : COLOUR_GREY_TEXT);
    const ItemText text = item_text(item.text);
    if (item.flags & MF_CHECKED)
      overlay::check_mark({box.left + 4, box.top + 3, box.left + CHECK_AREA - 4, box.bottom - 3}, ink);
    paint_label(box, text, selected, enabled, box.left + CHECK_AREA);
    if (!text.accelerator.empty())
      paint_label(box, {text.accelerator, 0, -1, {}}, selected, enabled,
                  box.left + CHECK_AREA + accelerator_column + ACCELERATOR_GAP);
    if (item.popup) {
      const LONG mid = (box.top + box.bottom) / 2;
      overlay::triangle_right({box.right - 12, mid - 4, box.right - 8, mid + 4}, ink);
    }
  }
}

} // namespace

void menu_track(HWND hwnd, bool by_mouse, POINT start, int mnemonic)
{
  // One menu at a time, and only for the host window. GetMenu gives null for an unknown window, so
  // it must be tested before the window's pointer is followed.
  if (tracking.active || !GetMenu(hwnd) || !window_get(hwnd)->host)
    return;
  tracking = {};
  // Set before WM_INITMENU goes out: its handler may come back here, which is then refused, or
  // cancel, which clears active.
  tracking.active = true;
  tracking.hwnd = hwnd;
  SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(hwnd)), 0);
  // Read again, because the handler may have given the window another menu.
  tracking.bar = GetMenu(hwnd);
  if (tracking.active && tracking.bar) {
    if (by_mouse)
      open_bar_item(bar_item_at(hwnd, start), false);
    else if (mnemonic)
      mnemonic_typed(ascii_upper(static_cast<char>(mnemonic)));
    else
      tracking.bar_selected = 0;
    // The test of done keeps a bar command that the mnemonic has just chosen from being replaced
    // by 0.
    if (mnemonic && tracking.popups.empty() && !tracking.done)
      finish(0); // no menu has that mnemonic
  }
  SetCapture(hwnd);
  host_request_present();
  MSG msg{};
  while (tracking.active && !tracking.done && window_get(hwnd) && menus_intact()) {
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      // WM_QUIT is put back for the message loop outside, which must see it too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (is_input(msg.message))
      handle_input(msg);
    else
      DispatchMessage(&msg);
  }
  // Copied out before the state is cleared; a cancelled run gives 0, for which nothing is posted.
  const UINT command = tracking.done ? tracking.command : 0;
  tracking = {};
  keyboard_forget_alt_press();
  if (GetCapture() == hwnd)
    ReleaseCapture();
  host_request_present();
  // A dispatched message may have destroyed the window. The command is posted, not sent, so it is
  // handled after the menu has closed.
  if (command && window_get(hwnd))
    PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
}

void menu_cancel_tracking_for(HWND hwnd)
{
  if (tracking.active && tracking.hwnd == hwnd) {
    // menu_track may be waiting in GetMessage, so an empty message is posted to wake it and have
    // active tested again.
    tracking.active = false;
    PostMessage(nullptr, WM_NULL, 0, 0);
  }
}

std::optional<RECT> menu_open_item_rect(UINT id)
{
  for (const OpenPopup& popup : tracking.popups) {
    const Menu* m = menu_get(popup.menu);
    for (size_t i = 0; m && i < m->items.size(); ++i) {
      if (!m->items[i].popup && m->items[i].id == id)
        return popup.layout.items[i];
    }
  }
  return std::nullopt;
}

std::vector<POINT> menu_path_to(HWND hwnd, UINT id)
{
  const auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  const Menu* bar = menu_get(GetMenu(hwnd));
  for (size_t b = 0; bar && b < bar->items.size(); ++b) {
    const RECT bar_rect = bar_item_rect(hwnd, static_cast<int>(b));
    // Holds the points to click from the bar down to the popup on top of the stack: while the
    // stack isn't empty, one point for each of its entries.
    std::vector<POINT> path{centre(bar_rect)};
    // Depth-first through the popups, laid out as they will open.
    struct Step {
      HMENU menu;
      PopupLayout layout;
      size_t next;
    };
    const HMENU first = bar->items[b].popup;
    if (!first)
      continue;
    std::vector<Step> stack{{first, popup_below(first, bar_rect), 0}};
    while (!stack.empty()) {
      Step& top = stack.back();
      const Menu* m = menu_get(top.menu);
      if (!m || top.next >= m->items.size()) {
        stack.pop_back();
        if (path.size() > 1)
          path.pop_back();
        continue;
      }
      // Advanced before going down, so that coming back goes on with the next item.
      const size_t i = top.next++;
      const MenuItem& item = m->items[i];
      if (item.popup) {
        path.push_back(centre(top.layout.items[i]));
        const RECT at = top.layout.items[i];
        stack.push_back({item.popup, popup_beside(item.popup, at), 0});
        continue;
      }
      if (item.id == id && item_selectable(item)) {
        // For a command in a popup Zoom under the bar item View, the path is View, Zoom and the
        // item: three points.
        path.push_back(centre(top.layout.items[i]));
        return path;
      }
    }
  }
  return {};
}

void menu_paint_bar(HWND hwnd)
{
  const Window* w = window_get(hwnd);
  const Menu* m = w ? menu_get(w->menu) : nullptr;
  if (!m)
    return;
  overlay::fill({w->rect.left, w->rect.top, w->rect.right, w->rect.top + menu_bar_height()}, COLOUR_FACE);
  for (size_t i = 0; i < m->items.size(); ++i) {
    const RECT r = bar_item_rect(hwnd, static_cast<int>(i));
    const bool selected = tracking.active && tracking.hwnd == hwnd && tracking.bar_selected == static_cast<int>(i);
    if (selected)
      overlay::fill(r, COLOUR_SELECTION);
    paint_label(r, item_text(m->items[i].text), selected, item_enabled(m->items[i]), r.left + BAR_PADDING);
  }
}

void menu_paint_popups()
{
  if (!tracking.active)
    return;
  // Outermost first, so deeper popups are drawn over those they open from, in the order hit_test
  // relies on.
  for (const OpenPopup& popup : tracking.popups) {
    overlay::push_clip(popup.layout.rect);
    paint_popup(popup);
    overlay::pop_clip();
  }
}

} // namespace win::detail
