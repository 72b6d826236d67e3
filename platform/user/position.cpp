// Window rectangles, coordinates, z-order and show states.
#include <algorithm>

#include "platform/host/host.h"
#include "platform/rect.h"
#include "platform/user/cursor_impl.h"
#include "platform/user/focus_impl.h"
#include "platform/user/ipc_impl.h"
#include "platform/user/paint_impl.h"
#include "platform/user/position_impl.h"

namespace win::detail {
namespace {

// Rectangles are held in screen coordinates, so a move has to shift every descendant too. This
// changes only the records: no message is sent and nothing is repainted.
void offset_tree(HWND hwnd, LONG dx, LONG dy)
{
  Window* w = window_get(hwnd);
  if (!w)
    return;
  w->rect = rect_offset(w->rect, dx, dy);
  if (w->show_state != ShowState::NORMAL)
    w->normal_rect = rect_offset(w->normal_rect, dx, dy);
  for (HWND child : w->children)
    offset_tree(child, dx, dy);
}

// Every top-level window inside the host follows it when the host window moves.
void offset_inner_windows(LONG dx, LONG dy)
{
  for (HWND t : top_level_windows()) {
    if (t != host_window())
      offset_tree(t, dx, dy);
  }
}

// A window without an owner (the setup program's dialogs, a box before the main window) is drawn
// inside the host window, which grows within the desktop to hold where it is put, so that it is
// never cut. The host's move takes the window along; its caller places it again.
void grow_host_to_hold(const Window& w, const RECT& target)
{
  const Window* host = window_get(host_window());
  // The host itself is turned away here, which also ends the nested call that the SetWindowPos
  // below makes for it.
  if (!host || w.host || is_child(w) || w.owner)
    return;
  // On a 1024 x 768 desktop, a host covering (0, 0) to (640, 480) and a target from (600, 400) to
  // (800, 600) give a host of 800 x 600 at the origin.
  const RECT grown = rect_intersect(rect_union(host->rect, target), host_desktop());
  if (rect_empty(grown) || (grown.left == host->rect.left && grown.top == host->rect.top && grown.right == host->rect.right &&
      grown.bottom == host->rect.bottom))
    return;
  SetWindowPos(host_window(), nullptr, grown.left, grown.top, rect_width(grown), rect_height(grown),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

bool restores_to_maximized(const Window& w) { return w.show_state == ShowState::MINIMIZED && w.host && w.restore_max; }

// Moves and sizes the window to a new screen rectangle, with its children; repaints and notifies.
void place(HWND hwnd, const RECT& target, bool redraw)
{
  Window* w = window_get(hwnd);
  if (!w)
    return;
  const RECT old = w->rect;
  const bool moved = old.left != target.left || old.top != target.top;
  const bool sized = rect_width(old) != rect_width(target) || rect_height(old) != rect_height(target);
  // An unchanged rectangle sends no WM_SIZE or WM_MOVE and repaints nothing.
  if (!moved && !sized)
    return;
  const bool visible = window_visible(hwnd);
  // The whole tree moves by the shift of the top left corner; then the window alone takes its new
  // size. Children keep their size and their offset from that corner.
  offset_tree(hwnd, target.left - old.left, target.top - old.top);
  w->rect = target;
  if (w->host) {
    offset_inner_windows(target.left - old.left, target.top - old.top);
    host_set_rect(target);
  }
  if (visible && redraw) {
    // The old rectangle is exposed for whatever the window covered before; the window itself is
    // then invalidated at its new place.
    expose_screen_rect(old);
    invalidate_tree(hwnd);
  }
  if (sized || moved)
    position_send_size_and_move(hwnd);
}

void set_state(HWND hwnd, ShowState state)
{
  Window* w = window_get(hwnd);
  // Only the host window changes state here; for an inner window the call does nothing.
  if (!w || w->show_state == state || !w->host)
    return;
  const ShowState old = w->show_state;
  // Ends the wait begun by position_host_state, so that moves and sizes reported for the host
  // count again.
  w->restore_posted = false;
  // Saved only when leaving the normal state. From maximized to minimized the rectangle is the
  // desktop's, and saving it would lose the place to return to.
  if (old == ShowState::NORMAL)
    w->normal_rect = w->rect;
  w->restore_max = state == ShowState::MINIMIZED && old == ShowState::MAXIMIZED;
  w->show_state = state;
  switch (state) {
  // The rectangle stays as it is and nothing is repainted; the program hears only WM_SIZE with a
  // size of 0.
  case ShowState::MINIMIZED:
    host_minimize();
    cursor_refresh();
    SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
    return;
  case ShowState::MAXIMIZED:
    if (old == ShowState::MINIMIZED)
      host_restore();
    w->rect = host_desktop();
    host_set_rect(w->rect);
    host_maximize();
    break;
  case ShowState::NORMAL:
    host_restore();
    w->rect = w->normal_rect;
    host_set_rect(w->rect);
    break;
  }
  cursor_refresh();
  invalidate_tree(hwnd);
  position_send_size_and_move(hwnd);
}

void show(HWND hwnd, bool activate)
{
  Window* w = window_get(hwnd);
  if (!w)
    return;
  if (!(w->style & WS_VISIBLE)) {
    w->style |= WS_VISIBLE;
    SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    // The WM_SHOWWINDOW handler may have destroyed the window, after which w must not be used.
    if (!window_get(hwnd))
      return;
    window_host_if_shown_alone(hwnd);
    if (w->host) {
      host_show(true);
      cursor_refresh();
    }
    invalidate_tree(hwnd);
  }
  if (activate && !is_child(*w))
    activate_window(hwnd, WA_ACTIVE);
}

void hide(HWND hwnd)
{
  Window* w = window_get(hwnd);
  if (!w || !(w->style & WS_VISIBLE))
    return;
  // Has to be asked before the style bit is cleared, since afterwards the window no longer counts
  // as visible and the area under it would not be repainted.
  const bool visible = window_visible(hwnd);
  w->style &= ~WS_VISIBLE;
  SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
  w = window_get(hwnd);
  if (!w)
    return;
  if (visible)
    expose_screen_rect(w->rect);
  // Copied because w is not looked up again after the focus has moved on.
  const bool host = w->host;
  focus_on_window_hidden(hwnd);
  if (host) {
    host_show(false);
    cursor_refresh();
  }
}

HWND child_at(HWND hwnd, POINT point)
{
  const Window* w = window_get(hwnd);
  if (!w)
    return nullptr;
  // A point on the frame, caption or menu strip belongs to the window itself, even where a child's
  // rectangle reaches under it.
  if (!rect_contains(client_rect_screen(*w), point))
    return hwnd;
  // The first hit is the topmost child. One that is mouse_transparent is passed over, so the point
  // goes to a sibling beneath it or to the parent; a disabled child is still found.
  for (HWND child : w->children) {
    const Window* c = window_get(child);
    if (c && (c->style & WS_VISIBLE) && !c->mouse_transparent && rect_contains(c->rect, point))
      return child_at(child, point);
  }
  return hwnd;
}

} // namespace

bool position_tracking_limits(HWND hwnd, MINMAXINFO* info)
{
  const RECT desk = host_desktop();
  *info = {};
  // These are the defaults, which the program may change while it handles WM_GETMINMAXINFO. False
  // means that the handler destroyed the window, and the caller must drop its pointer to it.
  info->ptMaxSize = {rect_width(desk), rect_height(desk)};
  info->ptMaxPosition = {desk.left, desk.top};
  info->ptMinTrackSize = {112, 27};
  info->ptMaxTrackSize = {rect_width(desk) + 12, rect_height(desk) + 12};
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(info));
  return window_get(hwnd) != nullptr;
}

RECT position_within_limits(const RECT& rect, const MINMAXINFO& info)
{
  // std::clamp needs a lower bound no greater than the upper one, so a maximum below the minimum
  // is raised to it: a maximum of 100 with a minimum of 112 gives 112. The top left corner stays;
  // only right and bottom change.
  const LONG max_width = std::max(info.ptMaxTrackSize.x, info.ptMinTrackSize.x);
  const LONG max_height = std::max(info.ptMaxTrackSize.y, info.ptMinTrackSize.y);
  return {rect.left, rect.top, rect.left + std::clamp(rect_width(rect), info.ptMinTrackSize.x, max_width),
          rect.top + std::clamp(rect_height(rect), info.ptMinTrackSize.y, max_height)};
}

void position_send_size_and_move(HWND hwnd)
{
  Window* w = window_get(hwnd);
  if (!w)
    return;
  w->size_sent = true;
  // Both messages are worked out before either is sent, so WM_MOVE tells the position from before
  // the program's WM_SIZE handler ran.
  const RECT client = client_rect_screen(*w);
  const WPARAM kind = w->show_state == ShowState::MAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED;
  const LPARAM size = MAKELPARAM(static_cast<WORD>(rect_width(client)), static_cast<WORD>(rect_height(client)));
  POINT origin{client.left, client.top};
  if (is_child(*w)) {
    // A child's position is told relative to its parent's client area: a client area at (130, 90)
    // in a parent's at (100, 50) gives (30, 40). A top-level window's is in screen coordinates.
    if (const Window* parent = window_get(w->parent)) {
      const RECT pc = client_rect_screen(*parent);
      origin = {origin.x - pc.left, origin.y - pc.top};
    }
  }
  SendMessage(hwnd, WM_SIZE, kind, size);
  SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
}

void position_host_moved(int x, int y)
{
  Window* w = window_get(host_window());
  // Reports are ignored while a posted restore is pending, as set_state will set the rectangle
  // itself, and while minimized. A report of the place already recorded, such as one following
  // host_set_rect, ends here too.
  if (!w || w->restore_posted || w->show_state == ShowState::MINIMIZED || (w->rect.left == x && w->rect.top == y))
    return;
  const LONG dx = x - w->rect.left;
  const LONG dy = y - w->rect.top;
  // Where the window manager puts a maximized window is not where it returns to.
  const RECT normal = w->normal_rect;
  // offset_tree also shifts the normal rectangle of a maximized window, so the copy taken above is
  // put back after it.
  offset_tree(host_window(), dx, dy);
  w->normal_rect = normal;
  offset_inner_windows(dx, dy);
  position_send_size_and_move(host_window());
}

void position_host_resized(int width, int height)
{
  const HWND hwnd = host_window();
  Window* w = window_get(hwnd);
  if (!w || w->restore_posted || w->show_state == ShowState::MINIMIZED ||
      (rect_width(w->rect) == width && rect_height(w->rect) == height))
    return;
  // The top left corner stays and so do the children; it is up to the program to lay them out
  // again on WM_SIZE.
  w->rect.right = w->rect.left + width;
  w->rect.bottom = w->rect.top + height;
  invalidate_tree(hwnd);
  position_send_size_and_move(hwnd);
}

void position_host_state(ShowState state)
{
  const HWND hwnd = host_window();
  Window* w = window_get(hwnd);
  if (!w || w->show_state == state)
    return;
  // The window manager has already minimized the window, so this keeps the same records as
  // set_state but does not call host_minimize.
  if (state == ShowState::MINIMIZED) {
    if (w->show_state == ShowState::NORMAL)
      w->normal_rect = w->rect;
    w->restore_max = w->show_state == ShowState::MAXIMIZED;
    w->show_state = state;
    cursor_refresh();
    SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
    return;
  }
  // The window manager's restore of a maximized window is the system menu's Restore: the window
  // takes its normal rectangle back, where the window manager would keep the desktop's size that
  // the layer gave it. Posted, so that it comes after the window manager's own moves and sizes.
  if (state == ShowState::NORMAL && w->show_state == ShowState::MAXIMIZED) {
    // While this is set, position_host_moved and position_host_resized ignore their reports;
    // set_state clears it when the command arrives. If the message cannot be posted it stays false
    // and reports go on counting.
    w->restore_posted = PostMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0) != FALSE;
    return;
  }
  // The window manager reports the new size on its own; only the state changes here.
  if (w->show_state == ShowState::NORMAL)
    w->normal_rect = w->rect;
  w->show_state = state;
  cursor_refresh();
  invalidate_tree(hwnd);
  position_send_size_and_move(hwnd);
}

HWND window_at(POINT point)
{
  // Topmost first, so an inner window is found before the host beneath it. A point outside all of
  // them gives null.
  for (HWND t : top_level_windows()) {
    const Window* w = window_get(t);
    if (w && window_visible(t) && rect_contains(w->rect, point))
      return child_at(t, point);
  }
  return nullptr;
}

} // namespace win::detail

namespace win {

using namespace detail;

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
  if (!rect)
    return FALSE;
  if (hwnd == desktop_handle()) {
    *rect = host_desktop();
    return TRUE;
  }
  const Window* w = window_get(hwnd);
  if (!w)
    return FALSE;
  *rect = w->rect;
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
  RECT screen{};
  if (!rect)
    return FALSE;
  if (hwnd == desktop_handle()) {
    screen = host_desktop();
  }
  else {
    const Window* w = window_get(hwnd);
    if (!w)
      return FALSE;
    screen = client_rect_screen(*w);
  }
  *rect = {0, 0, rect_width(screen), rect_height(screen)};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point)
{
  const Window* w = window_get(hwnd);
  // For the desktop, client and screen coordinates are the same, so the point is left alone and
  // the call succeeds.
  if (!w || !point)
    return hwnd == desktop_handle() && point;
  const RECT client = client_rect_screen(*w);
  point->x += client.left;
  point->y += client.top;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point)
{
  const Window* w = window_get(hwnd);
  if (!w || !point)
    return hwnd == desktop_handle() && point;
  const RECT client = client_rect_screen(*w);
  point->x -= client.left;
  point->y -= client.top;
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int width, int height, UINT flags)
{
  Window* w = window_get(hwnd);
  if (!w)
    return FALSE;
  // A maximized or minimized host window keeps its place; the new rectangle is where it returns.
  const bool keeps_place = w->host && w->show_state != ShowState::NORMAL;
  RECT target = keeps_place ? w->normal_rect : w->rect;
  if (!(flags & SWP_NOMOVE)) {
    POINT origin{x, y};
    if (is_child(*w)) {
      if (const Window* parent = window_get(w->parent)) {
        const RECT pc = client_rect_screen(*parent);
        origin = {pc.left + x, pc.top + y};
      }
    }
    // Moves the rectangle with its size intact, so that SWP_NOSIZE keeps the old width and height.
    target = rect_offset(target, origin.x - target.left, origin.y - target.top);
  }
  if (!(flags & SWP_NOSIZE)) {
    // Right and bottom are counted from the new left and top, so this has to follow the move. A
    // negative size becomes 0.
    target.right = target.left + std::max(width, 0);
    target.bottom = target.top + std::max(height, 0);
    MINMAXINFO limits{};
    if (position_has_tracking_limits(*w)) {
      // This sends WM_GETMINMAXINFO, whose handler may destroy the window; the pointer is fetched
      // again afterwards.
      if (!position_tracking_limits(hwnd, &limits))
        return FALSE;
      target = position_within_limits(target, limits);
      w = window_get(hwnd);
    }
  }
  if (keeps_place) {
    // Nothing moves on the screen and no message is sent; the rectangle takes effect when
    // set_state returns the window to normal.
    w->normal_rect = target;
  } else {
    // Growing can move the host and this window with it. place comes second and measures from
    // wherever that left the window, so the window still ends at the target.
    grow_host_to_hold(*w, target);
    if (!window_get(hwnd))
      return FALSE;
    place(hwnd, target, !(flags & SWP_NOREDRAW));
  }
  if (!window_get(hwnd))
    return FALSE;
  if (!(flags & SWP_NOZORDER)) {
    // HWND_TOP is the null handle, so a null insert_after without SWP_NOZORDER raises the window.
    if (insert_after == HWND_TOP)
      zorder_raise(hwnd);
    else
      zorder_insert_after(hwnd, insert_after);
  }
  if (flags & SWP_HIDEWINDOW)
    hide(hwnd);
  if (flags & SWP_SHOWWINDOW)
    show(hwnd, false);
  // Activation comes last, when the window has its final place and visibility. The handle is
  // looked up again each time because the steps above run window procedures that may destroy it.
  if (!(flags & SWP_NOACTIVATE) && window_get(hwnd) && !is_child(*window_get(hwnd)) &&
      (window_get(hwnd)->style & WS_VISIBLE))
    activate_window(hwnd, WA_ACTIVE);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd)
{
  if (ipc_is_remote(hwnd))
    return ipc_call(hwnd, RemoteCall::BRING_TO_TOP);
  // SWP_NOACTIVATE is left out on purpose of the flags' meaning here: a visible top-level window
  // is activated as well as raised, while a child only changes its z-order.
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ShowWindow(HWND hwnd, int command)
{
  Window* w = window_get(hwnd);
  if (!w)
    return FALSE;
  // The result tells whether the window was visible before, not whether the command worked; FALSE
  // also stands for an unknown window or command.
  const BOOL was_visible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  switch (command) {
  case SW_HIDE:
    hide(hwnd);
    break;
  case SW_SHOWMINIMIZED:
  case SW_MINIMIZE:
  case SW_SHOWMINNOACTIVE:
    show(hwnd, false);
    set_state(hwnd, ShowState::MINIMIZED);
    break;
  case SW_SHOWMAXIMIZED:
    // The state is set before the window is shown, so it first appears at its maximized size.
    set_state(hwnd, ShowState::MAXIMIZED);
    show(hwnd, true);
    break;
  case SW_SHOWNORMAL:
  case SW_RESTORE:
  case SW_SHOWNOACTIVATE:
    // A window minimized while maximized goes back to maximized first; a second restore then
    // brings it to its normal rectangle.
    set_state(hwnd, restores_to_maximized(*w) ? ShowState::MAXIMIZED : ShowState::NORMAL);
    show(hwnd, command != SW_SHOWNOACTIVATE);
    break;
  case SW_SHOW:
    show(hwnd, true);
    break;
  case SW_SHOWNA:
    show(hwnd, false);
    break;
  default:
    return FALSE;
  }
  return was_visible;
}

BOOL IsWindowVisible(HWND hwnd)
{
  // Each child on the way up needs WS_VISIBLE, and the first window that is not a child decides. A
  // minimized or covered window still counts as visible.
  for (const Window* w = window_get(hwnd); w; w = is_child(*w) ? window_get(w->parent) : nullptr) {
    if (!(w->style & WS_VISIBLE))
      return FALSE;
    if (!is_child(*w))
      return TRUE;
  }
  return FALSE;
}

BOOL IsIconic(HWND hwnd)
{
  if (ipc_is_remote(hwnd))
    return ipc_call(hwnd, RemoteCall::IS_ICONIC);
  const Window* w = window_get(hwnd);
  return w && w->show_state == ShowState::MINIMIZED;
}

BOOL OpenIcon(HWND hwnd)
{
  if (ipc_is_remote(hwnd))
    return ipc_call(hwnd, RemoteCall::OPEN_ICON);
  if (!IsIconic(hwnd))
    return FALSE;
  ShowWindow(hwnd, SW_RESTORE);
  return TRUE;
}

BOOL IsZoomed(HWND hwnd)
{
  const Window* w = window_get(hwnd);
  return w && w->show_state == ShowState::MAXIMIZED;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
  const Window* w = window_get(hwnd);
  if (!w || !placement)
    return FALSE;
  const RECT desk = host_desktop();
  // While the window is in its normal state normal_rect may be out of date, so the current
  // rectangle is used instead.
  const RECT normal = w->show_state == ShowState::NORMAL ? w->rect : w->normal_rect;
  *placement = {};
  placement->length = sizeof(WINDOWPLACEMENT);
  placement->flags = restores_to_maximized(*w) ? 2 : 0; // WPF_RESTORETOMAXIMIZED
  placement->showCmd = w->show_state == ShowState::MINIMIZED   ? SW_SHOWMINIMIZED
                       : w->show_state == ShowState::MAXIMIZED ? SW_SHOWMAXIMIZED
                                                               : SW_SHOWNORMAL;
  placement->ptMinPosition = {-1, -1};
  placement->ptMaxPosition = {-1, -1};
  // Given relative to the desktop area's corner: with that area starting at (0, 30), a window at
  // (100, 130) is reported at (100, 100).
  placement->rcNormalPosition = rect_offset(normal, -desk.left, -desk.top);
  return TRUE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT16* placement)
{
  WINDOWPLACEMENT wide{};
  // The caller must have set length to the size of the 16-bit structure; otherwise nothing is
  // written.
  if (!placement || placement->length != sizeof(WINDOWPLACEMENT16) || !GetWindowPlacement(hwnd, &wide))
    return FALSE;
  // Keeps the low 16 bits, so a coordinate beyond 32767 wraps: 40000 becomes -25536.
  const auto narrow = [](LONG v) { return static_cast<int16_t>(v); };
  const auto point = [&](POINT p) { return POINT16{narrow(p.x), narrow(p.y)}; };
  const RECT& r = wide.rcNormalPosition;
  *placement = {sizeof(WINDOWPLACEMENT16), static_cast<uint16_t>(wide.flags), static_cast<uint16_t>(wide.showCmd),
                point(wide.ptMinPosition), point(wide.ptMaxPosition),
                {narrow(r.left), narrow(r.top), narrow(r.right), narrow(r.bottom)}};
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
  Window* w = window_get(hwnd);
  if (!w)
    return FALSE;
  // The result is the state before the call, which lets a caller put it back later. WM_ENABLE goes
  // out only when the state really changes.
  const BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (enable && was_disabled) {
    w->style &= ~WS_DISABLED;
    SendMessage(hwnd, WM_ENABLE, TRUE, 0);
  }
  else if (!enable && !was_disabled) {
    // The bit is set before any message, so handlers already see the window as disabled.
    // WM_CANCELMODE lets it end a mode such as mouse capture, then the focus is dealt with, and
    // WM_ENABLE comes last.
    w->style |= WS_DISABLED;
    SendMessage(hwnd, WM_CANCELMODE, 0, 0);
    focus_on_window_disabled(hwnd);
    SendMessage(hwnd, WM_ENABLE, FALSE, 0);
  }
  host_request_present();
  return was_disabled;
}

// The window's own state: a child of a disabled window still counts as enabled (and its control
// draws so), though the parent's state keeps input from it.
BOOL IsWindowEnabled(HWND hwnd)
{
  const Window* w = window_get(hwnd);
  return w && !(w->style & WS_DISABLED);
}

} // namespace win
