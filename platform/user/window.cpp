// Windows: creation, destruction, the window tree, texts and properties.
#include <algorithm>

#include "platform/controls/control_impl.h"
#include "platform/gdi/font_impl.h"
#include "platform/handles.h"
#include "platform/host/host.h"
#include "platform/rect.h"
#include "platform/text_util.h"
#include "platform/user/class_impl.h"
#include "platform/user/cursor_impl.h"
#include "platform/user/focus_impl.h"
#include "platform/user/icon_impl.h"
#include "platform/user/input_impl.h"
#include "platform/user/ipc_impl.h"
#include "platform/user/menu.h"
#include "platform/user/menu_impl.h"
#include "platform/user/nonclient_impl.h"
#include "platform/user/paint_impl.h"
#include "platform/user/position_impl.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Keeps the records of the windows that exist and runs their life from creation to removal.
// Records live in a handle table, while their order is kept apart: a child stands in its parent's
// children list, a top-level window in top_levels. One window at a time may hold the host's
// surface, named by host and flagged in its record, and removing that window starts a search for a
// successor. Messages sent during creation and destruction can destroy windows, so the code looks
// a handle up again after sending and walks copies of the lists.
HandleTable<HWND, Window> windows;
std::vector<HWND> top_levels; // topmost first
HWND host;
const HWND desktop = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xD0000000));

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so a plain non-zero test would take a window
// with just a border (0x00800000) for a captioned one.
bool has_caption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// Gives the window the host's one surface: it becomes the host window.
bool make_host(Window& w)
{
  const std::string font_file = font_file_for_family("sans-serif", false, false);
  if (!host_create_window(w.rect, w.text.c_str(), font_file.c_str(), paint_overlays, has_caption(w.style)))
    return false;
  host = w.handle;
  w.host = true;
  if (const Icon* icon = icon_get(w.cls->icon))
    host_set_icon(icon->image.pixels.data(), icon->image.width, icon->image.height);
  return true;
}

// The host window keeps its place but loses the surface, which another window is about to take.
void drop_host()
{
  if (Window* w = window_get(host))
    w->host = false;
  host = nullptr;
  host_destroy_window();
}

// When the host window goes, the topmost ownerless window still shown takes the surface (a status
// box under a message box that closed is seen again).
void pass_host_on()
{
  // The call may decline a window, so the loop tries them from the top down until one holds the
  // surface. When none qualifies, host stays null.
  for (HWND t : std::vector<HWND>(top_levels)) {
    window_host_if_shown_alone(t);
    if (const Window* w = window_get(host)) {
      host_show(true);
      cursor_refresh();
      invalidate_tree(w->handle);
      return;
    }
  }
}

std::vector<HWND>& sibling_list(const Window& w)
{
  if (is_child(w)) {
    if (Window* parent = window_get(w.parent))
      return parent->children;
  }
  return top_levels;
}

void unlink_window(HWND hwnd)
{
  Window* w = window_get(hwnd);
  if (!w)
    return;
  // The going window must be out of top_levels before pass_host_on walks it, or it could be given
  // the surface again. The class count is lowered before windows.remove because the record is gone
  // after it.
  auto& list = sibling_list(*w);
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
  const bool was_host = hwnd == host;
  if (was_host) {
    host = nullptr;
    host_destroy_window();
  }
  w->cls->windows--;
  windows.remove(hwnd);
  if (was_host)
    pass_host_on();
}

RECT initial_rect(const Window* parent, int x, int y, int width, int height)
{
  if (parent) {
    const RECT pc = client_rect_screen(*parent);
    return {pc.left + x, pc.top + y, pc.left + x + width, pc.top + y + height};
  }
  const RECT desk = host_desktop();
  // The default in x replaces y as well, and the default in width replaces height. On a 1024 by
  // 768 desktop at 0,0 both defaults give left 40, top 40, right 808 and bottom 616.
  if (x == CW_USEDEFAULT) {
    x = desk.left + 40;
    y = desk.top + 40;
  }
  if (width == CW_USEDEFAULT) {
    width = rect_width(desk) * 3 / 4;
    height = rect_height(desk) * 3 / 4;
  }
  return {x, y, x + width, y + height};
}

// A sizable top-level window keeps within its tracking limits; the host window applies the minimum.
void apply_min_max(HWND hwnd)
{
  MINMAXINFO info{};
  if (!position_tracking_limits(hwnd, &info))
    return;
  Window* w = window_get(hwnd);
  w->rect = position_within_limits(w->rect, info);
  w->normal_rect = w->rect;
  if (w->host) {
    host_set_min_size(info.ptMinTrackSize.x, info.ptMinTrackSize.y);
    host_set_rect(w->rect);
  }
}

void send_destroy(HWND hwnd)
{
  // A parent hears WM_DESTROY before its children, while the tree is still whole. A handler may
  // remove the window itself, hence the second lookup and the copied child list.
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  const Window* w = window_get(hwnd);
  if (!w)
    return;
  for (HWND child : std::vector<HWND>(w->children))
    send_destroy(child);
}

void remove_tree(HWND hwnd)
{
  const Window* w = window_get(hwnd);
  if (!w)
    return;
  // Children go before the parent, because unlink_window needs the parent's record to find the
  // list a child stands in. A window already removed by its own WM_NCDESTROY handler is passed
  // over there.
  for (HWND child : std::vector<HWND>(w->children))
    remove_tree(child);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  unlink_window(hwnd);
}

// The host window covers its whole surface: a top-level window beneath it (one that was made
// before the host, without a surface of its own, and not raised since) is hidden by it.
bool above_host(HWND top_level)
{
  for (HWND t : top_levels) {
    if (t == host)
      return false;
    if (t == top_level)
      return true;
  }
  return false;
}

} // namespace

Window* window_get(HWND hwnd) { return windows.get(hwnd); }

const std::vector<HWND>& top_level_windows() { return top_levels; }

std::vector<HWND> all_windows() { return windows.handles(); }

HWND host_window() { return host; }

bool window_takes_host(DWORD style)
{
  const Window* h = window_get(host);
  return !(style & WS_CHILD) && has_caption(style) && (!h || !has_caption(h->style));
}

void window_host_if_shown_alone(HWND hwnd)
{
  Window* w = window_get(hwnd);
  if (w && !host && !is_child(*w) && !w->owner && (w->style & WS_VISIBLE) && w->show_state != ShowState::MINIMIZED)
    make_host(*w);
}

HWND desktop_handle() { return desktop; }

HWND top_level_of(HWND hwnd)
{
  const Window* w = window_get(hwnd);
  while (w && is_child(*w)) {
    hwnd = w->parent;
    w = window_get(hwnd);
  }
  return w ? hwnd : nullptr;
}

bool window_visible(HWND hwnd)
{
  for (const Window* w = window_get(hwnd); w; w = is_child(*w) ? window_get(w->parent) : nullptr) {
    if (!(w->style & WS_VISIBLE) || w->show_state == ShowState::MINIMIZED)
      return false;
    // The climb ends at the top-level window. One without the surface shows if the host does and
    // it stands higher; the inner call goes no deeper, since the host's own flag answers it.
    if (!is_child(*w))
      return w->host || (host && window_visible(host) && above_host(w->handle));
  }
  return false;
}

bool window_enabled(HWND hwnd)
{
  for (const Window* w = window_get(hwnd); w; w = is_child(*w) ? window_get(w->parent) : nullptr) {
    if (w->style & WS_DISABLED)
      return false;
    if (!is_child(*w))
      return true;
  }
  return false;
}

RECT client_rect_screen(const Window& w)
{
  const RECT in = nc_insets(w);
  RECT r{w.rect.left + in.left, w.rect.top + in.top, w.rect.right - in.right, w.rect.bottom - in.bottom};
  // Insets larger than the window give an empty area, not a negative one: a height of 20 with
  // insets of 15 and 10 puts bottom at 10, which is raised to 15.
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

const std::vector<HWND>& siblings_of(const Window& w) { return sibling_list(w); }

void zorder_raise(HWND hwnd)
{
  const Window* w = window_get(hwnd);
  if (!w)
    return;
  // The host window holds the top-level windows above it and keeps its place among them.
  auto& list = sibling_list(*w);
  if (!w->host && (list.empty() || list.front() != hwnd)) {
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    list.insert(list.begin(), hwnd);
    invalidate_tree(hwnd);
  }
  if (is_child(*w))
    return;
  // Owned windows stay above their owner; each keeps its place among them.
  std::vector<HWND> owned;
  for (HWND t : top_levels) {
    const Window* o = window_get(t);
    if (o && o->owner == hwnd)
      owned.push_back(t);
  }
  // Raising puts a window at the front, so the lowest goes first: with one owned window above
  // another, the lower is raised and then the upper, which keeps their order. The call also raises
  // the windows that these own in turn.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it)
    zorder_raise(*it);
}

void zorder_insert_after(HWND hwnd, HWND after)
{
  const Window* w = window_get(hwnd);
  if (!w || w->host)
    return;
  auto& list = sibling_list(*w);
  const std::vector<HWND> before = list;
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
  // The search runs after the erase, which would have invalidated its iterator. HWND_TOP (null),
  // an absent sibling or the window itself is not found and means the front. In a list of 1, 2, 3,
  // placing 1 after 2 gives 2, 1, 3.
  const auto it = after == HWND_BOTTOM ? list.end() : std::find(list.begin(), list.end(), after);
  list.insert(after == HWND_BOTTOM ? list.end() : (it == list.end() ? list.begin() : it + 1), hwnd);
  if (list != before)
    invalidate_tree(hwnd);
}

void windows_reset()
{
  windows.clear();
  top_levels.clear();
  if (host)
    host_destroy_window();
  host = nullptr;
  classes_reset();
}

} // namespace win::detail

namespace win {

using namespace detail;

HWND CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu_or_id, HINSTANCE instance, void* param)
{
  auto cls = class_find(class_name);
  if (!cls && controls_register_builtin(class_name))
    cls = class_find(class_name);
  if (!cls)
    return nullptr;
  const bool child = (style & WS_CHILD) != 0;
  const Window* parent_window = window_get(parent);
  if (child && !parent_window)
    return nullptr;

  auto record = std::make_unique<Window>();
  record->cls = cls;
  record->proc = cls->proc;
  // The record starts hidden and in the normal state. ShowWindow at the end applies these bits
  // from the caller's style, and minimized and maximized are kept in show_state, not here.
  record->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  record->ex_style = ex_style;
  record->extra.resize(static_cast<size_t>(cls->window_extra));
  record->text = title ? title : "";
  if (child) {
    record->parent = parent;
    record->id = reinterpret_cast<UINT_PTR>(menu_or_id);
  }
  else {
    record->owner = top_level_of(parent);
    record->menu = menu_or_id;
  }
  const bool becomes_host = window_takes_host(style);
  if (becomes_host && !host_video_init())
    return nullptr;
  record->rect = initial_rect(child ? parent_window : nullptr, x, y, width, height);
  record->normal_rect = record->rect;

  Window* w = record.get();
  const HWND hwnd = windows.add(std::move(record));
  w->handle = hwnd;
  cls->windows++;
  sibling_list(*w).insert(sibling_list(*w).begin(), hwnd);

  // A menu that the window takes from its class goes with it when the window cannot be made.
  HMENU class_menu = nullptr;
  if (!child && !w->menu && (cls->menu_id || !cls->menu_name.empty()))
    w->menu = class_menu = LoadMenu(cls->instance, cls->menu_id ? cls->menu_id : cls->menu_name.c_str());
  if (becomes_host) {
    if (host)
      drop_host();
    if (!make_host(*w)) {
      // No host is set at this point, so unlink_window does not look for a successor itself. The
      // separate pass_host_on gives the surface back to a window that qualifies.
      unlink_window(hwnd);
      pass_host_on();
      DestroyMenu(class_menu);
      return nullptr;
    }
  }
  if (position_has_tracking_limits(*w))
    apply_min_max(hwnd);
  if (!window_get(hwnd))
    return nullptr;

  // A top-level window is told its resolved screen position, after CW_USEDEFAULT and the tracking
  // limits were applied; a child gets the x and y it was given, relative to the parent's client
  // area. The style is the caller's, with the show bits still in it.
  CREATESTRUCT cs{param,
                  instance,
                  menu_or_id,
                  parent,
                  rect_height(w->rect),
                  rect_width(w->rect),
                  child ? y : w->rect.top,
                  child ? x : w->rect.left,
                  static_cast<LONG>(style),
                  title,
                  class_name,
                  ex_style};
  // A refusal here sends WM_NCDESTROY but no WM_DESTROY, and remove_tree leaves menus alone, so
  // the class menu is freed separately. A menu passed in by the caller stays with the caller.
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    remove_tree(hwnd);
    DestroyMenu(class_menu);
    return nullptr;
  }
  // A refusal here takes the full path: DestroyWindow sends WM_DESTROY and frees the window's
  // menu, so class_menu must not be freed again.
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  w = window_get(hwnd);
  if (!w)
    return nullptr;
  if (!w->size_sent)
    position_send_size_and_move(hwnd);
  w = window_get(hwnd);
  if (!w)
    return nullptr;
  if (!child && !w->owner)
    ipc_publish(hwnd, cls->name);
  if (style & WS_VISIBLE)
    ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW);
  return window_get(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menu_or_id, HINSTANCE instance, void* param)
{
  return CreateWindowEx(0, class_name, title, style, x, y, width, height, parent, menu_or_id, instance, param);
}

BOOL DestroyWindow(HWND hwnd)
{
  Window* w = window_get(hwnd);
  if (!w)
    return FALSE;
  // A handler that destroys its own window again during WM_DESTROY gets TRUE here, which stops
  // endless recursion.
  if (w->destroying)
    return TRUE;
  if (!is_child(*w)) {
    // Owned windows go first, from a copy because the recursion takes handles out of top_levels.
    // Their handlers may destroy this window too, so it is looked up again afterwards.
    for (HWND t : std::vector<HWND>(top_levels)) {
      const Window* o = window_get(t);
      if (o && o->owner == hwnd)
        DestroyWindow(t);
    }
  }
  w = window_get(hwnd);
  if (!w)
    return TRUE;
  w->destroying = true;
  menu_cancel_tracking_for(hwnd);
  if (w->style & WS_VISIBLE)
    ShowWindow(hwnd, SW_HIDE);
  focus_on_window_gone(hwnd);
  capture_on_window_gone(hwnd);
  send_destroy(hwnd); // still reachable from other programs: a conversation ends in WM_DESTROY
  ipc_unpublish(hwnd);
  w = window_get(hwnd);
  if (!w)
    return TRUE;
  if (!is_child(*w) && w->menu) {
    DestroyMenu(w->menu);
    w->menu = nullptr;
  }
  remove_tree(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return window_get(hwnd) != nullptr || ipc_is_remote(hwnd); }

BOOL IsChild(HWND parent, HWND hwnd)
{
  // The climb starts at the window's own parent, so a window is not its own child, and a
  // grandchild counts. It stops at a top-level window: being owned does not count.
  for (const Window* w = window_get(hwnd); w && is_child(*w); w = window_get(w->parent)) {
    if (w->parent == parent)
      return TRUE;
  }
  return FALSE;
}

HWND GetParent(HWND hwnd)
{
  const Window* w = window_get(hwnd);
  if (!w)
    return nullptr;
  return is_child(*w) ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT relation)
{
  // The desktop's children are the top-level windows.
  if (hwnd == desktop && relation == GW_CHILD)
    return top_levels.empty() ? nullptr : top_levels.front();
  const Window* w = window_get(hwnd);
  if (!w)
    return nullptr;
  if (relation == GW_OWNER)
    return is_child(*w) ? nullptr : w->owner;
  if (relation == GW_CHILD)
    return w->children.empty() ? nullptr : w->children.front();
  const auto& list = sibling_list(*w);
  const auto it = std::find(list.begin(), list.end(), hwnd);
  if (relation == GW_HWNDNEXT)
    return (it == list.end() || it + 1 == list.end()) ? nullptr : *(it + 1);
  if (relation == GW_HWNDPREV)
    return (it == list.begin() || it == list.end()) ? nullptr : *(it - 1);
  return nullptr;
}

HWND GetDesktopWindow() { return desktop; }

LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
  const Window* w = window_get(hwnd);
  if (!w)
    return 0;
  switch (index) {
  case GWL_STYLE:
    // CreateWindowEx strips these two bits from the stored style, so they are rebuilt from
    // show_state.
    return static_cast<LONG_PTR>(w->style | (w->show_state == ShowState::MINIMIZED ? WS_MINIMIZE : 0) |
                                 (w->show_state == ShowState::MAXIMIZED ? WS_MAXIMIZE : 0));
  case GWL_EXSTYLE:
    return static_cast<LONG_PTR>(w->ex_style);
  case GWL_ID:
    return static_cast<LONG_PTR>(w->id);
  default:
    // Other indexes are read as offsets into the extra bytes; a negative one not listed above
    // gives 0.
    return window_extra_long(*w, index);
  }
}

BOOL SetWindowText(HWND hwnd, LPCSTR text)
{
  if (!window_get(hwnd))
    return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data)
{
  Window* w = window_get(hwnd);
  if (!w || !name || IS_INTRESOURCE(name))
    return FALSE;
  for (auto& prop : w->props) {
    if (equal_nocase(prop.first, name)) {
      // Names that differ in case are one property, so setting it again replaces the value. A
      // stored null reads back from GetProp just like a missing name.
      prop.second = data;
      return TRUE;
    }
  }
  w->props.emplace_back(name, data);
  return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name)
{
  const Window* w = window_get(hwnd);
  if (!w || !name || IS_INTRESOURCE(name))
    return nullptr;
  for (const auto& prop : w->props) {
    if (equal_nocase(prop.first, name))
      return prop.second;
  }
  return nullptr;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name)
{
  Window* w = window_get(hwnd);
  if (!w || !name || IS_INTRESOURCE(name))
    return nullptr;
  for (auto it = w->props.begin(); it != w->props.end(); ++it) {
    if (equal_nocase(it->first, name)) {
      HANDLE data = it->second;
      w->props.erase(it);
      return data;
    }
  }
  return nullptr;
}

} // namespace win
