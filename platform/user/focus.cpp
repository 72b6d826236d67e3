// Activation of top-level windows, activation of the program by the host, and keyboard focus.
#include "platform/host/host.h"
#include "platform/user/cursor_impl.h"
#include "platform/user/focus_impl.h"
#include "platform/user/input.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Keeps one active top-level window and one focus window for the program and reports changes to
// the windows by messages. SetFocus first activates the top-level window and then moves the focus
// inside it, while activate_window itself leaves the focus alone. The new state is stored before
// the messages about it go out, because their handlers can call back in here and change it again.
bool app_active = true;
HWND active;
HWND focus;
HWND last_active; // what activation returns to when the program becomes active again

bool in_subtree(HWND root, HWND hwnd) { return hwnd && (hwnd == root || IsChild(root, hwnd)); }

bool can_activate(HWND hwnd)
{
  const Window* w = window_get(hwnd);
  return w && !w->destroying && (w->style & WS_VISIBLE) && window_enabled(hwnd);
}

// The window that takes over when hwnd stops being active: its owner, else the topmost other one.
HWND successor_of(HWND hwnd)
{
  const Window* w = window_get(hwnd);
  if (w && can_activate(w->owner))
    return w->owner;
  for (HWND t : top_level_windows()) {
    const Window* o = window_get(t);
    if (t != hwnd && can_activate(t) && o->owner != hwnd)
      return t;
  }
  return nullptr;
}

void set_focus_now(HWND hwnd)
{
  const HWND old = focus;
  if (old == hwnd)
    return;
  focus = hwnd;
  if (old)
    SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // The WM_KILLFOCUS handler may have moved the focus elsewhere; then hwnd no longer has it and
  // must not be told that it does.
  if (hwnd && focus == hwnd)
    SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

void deactivate_window(HWND hwnd)
{
  active = nullptr;
  SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(hwnd) ? 1 : 0), 0);
  if (in_subtree(hwnd, focus))
    set_focus_now(nullptr);
}

} // namespace

void activate_window(HWND hwnd, WORD how)
{
  hwnd = top_level_of(hwnd);
  if (!can_activate(hwnd))
    return;
  if (!app_active) {
    last_active = hwnd;
    return;
  }
  if (hwnd == active)
    return;
  const HWND old = active;
  active = hwnd;
  last_active = hwnd;
  zorder_raise(hwnd);
  host_request_present();
  if (old && window_get(old))
    SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), reinterpret_cast<LPARAM>(hwnd));
  // Skipped when the old window's handler has activated another window in the meantime.
  if (active == hwnd)
    SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(hwnd) ? 1 : 0), reinterpret_cast<LPARAM>(old));
}

bool app_is_active() { return app_active; }

void app_activate()
{
  if (app_active)
    return;
  app_active = true;
  // Walks a copy of the list, since a handler may create or destroy windows. The flag is already
  // set, as activate_window would otherwise only note the target.
  for (HWND t : std::vector<HWND>(top_level_windows()))
    SendMessage(t, WM_ACTIVATEAPP, TRUE, 0);
  HWND target = can_activate(last_active) ? last_active : successor_of(nullptr);
  if (target)
    activate_window(target, WA_ACTIVE);
  cursor_on_activation();
}

void app_deactivate()
{
  if (!app_active)
    return;
  const HWND old = active;
  // Remembered before active is cleared, so that app_activate can return to this window.
  last_active = old;
  active = nullptr;
  if (old)
    SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), 0);
  app_active = false;
  for (HWND t : std::vector<HWND>(top_level_windows()))
    SendMessage(t, WM_ACTIVATEAPP, FALSE, 0);
  set_focus_now(nullptr);
  cursor_on_activation();
}

void focus_on_window_hidden(HWND hwnd)
{
  if (last_active == hwnd)
    last_active = successor_of(hwnd);
  if (active == hwnd) {
    if (const HWND next = successor_of(hwnd))
      activate_window(next, WA_ACTIVE);
    else
      deactivate_window(hwnd);
  }
  else if (in_subtree(hwnd, focus)) {
    const HWND top = top_level_of(hwnd);
    // A hidden child passes the focus up to its top-level window if that one is active; otherwise
    // nothing has the focus.
    set_focus_now(top != hwnd && top == active ? top : nullptr);
  }
}

void focus_on_window_gone(HWND hwnd)
{
  focus_on_window_hidden(hwnd);
  // Activating a successor does not itself take the focus out of the old window, so what still
  // points at the vanishing window or its children is cleared here.
  if (in_subtree(hwnd, focus))
    set_focus_now(nullptr);
  if (active == hwnd)
    active = nullptr;
  if (last_active == hwnd)
    last_active = nullptr;
}

void focus_on_window_disabled(HWND hwnd)
{
  if (in_subtree(hwnd, focus))
    set_focus_now(nullptr);
}

void focus_reset()
{
  app_active = true;
  active = focus = last_active = nullptr;
}

} // namespace win::detail

namespace win {

using namespace detail;

HWND SetFocus(HWND hwnd)
{
  const HWND before = focus;
  if (!hwnd) {
    set_focus_now(nullptr);
    return before;
  }
  if (!window_get(hwnd) || !window_enabled(hwnd))
    return nullptr;
  if (!app_active) {
    // Only the top-level window is remembered while another program is active; the focus does not
    // move.
    last_active = top_level_of(hwnd);
    return before;
  }
  const HWND top = top_level_of(hwnd);
  if (top != active)
    activate_window(top, WA_ACTIVE);
  // Activation can be refused, for example for a hidden top-level window, and its handlers may
  // destroy hwnd or activate another window, so both conditions are tested again.
  if (!window_get(hwnd) || top_level_of(hwnd) != active)
    return nullptr;
  set_focus_now(hwnd);
  return before;
}

HWND GetFocus() { return focus; }

HWND GetActiveWindow() { return active; }

HWND SetActiveWindow(HWND hwnd)
{
  const HWND before = active;
  activate_window(hwnd, WA_ACTIVE);
  return before;
}

BOOL SetForegroundWindow(HWND hwnd)
{
  if (!window_get(hwnd))
    return FALSE;
  activate_window(hwnd, WA_ACTIVE);
  host_raise();
  // TRUE says that the window exists; activate_window may have refused it or only noted it for
  // later.
  return TRUE;
}

} // namespace win
