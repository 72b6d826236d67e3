// The host's events taken into the window layer: keys and mouse become input, what the window
// manager did to the host window becomes positions, show states and activation.
#include <algorithm>

#include "platform/host/host.h"
#include "platform/user/cursor.h"
#include "platform/user/focus_impl.h"
#include "platform/user/input_impl.h"
#include "platform/user/position_impl.h"
#include "platform/user/queue_impl.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

void close_requested()
{
  const HWND hwnd = host_window();
  if (hwnd && IsWindowEnabled(hwnd))
    PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// In relative mode the cursor moves by the mouse's movements, inside the desktop.
POINT cursor_after(const HostEvent& e)
{
  if (!e.relative)
    return e.point;
  POINT p{};
  GetCursorPos(&p);
  const RECT desk = host_desktop();
  return {std::clamp<LONG>(p.x + e.point.x, desk.left, desk.right - 1),
          std::clamp<LONG>(p.y + e.point.y, desk.top, desk.bottom - 1)};
}

void take(const HostEvent& e)
{
  switch (e.kind) {
  case HostEventKind::KEY:
    keyboard_sync_locks(e.num_lock, e.caps_lock);
    keyboard_host_key(e.key, e.down, e.repeat);
    break;
  case HostEventKind::MOTION:
    mouse_host_motion(cursor_after(e));
    break;
  case HostEventKind::BUTTON:
    if (!e.relative)
      mouse_host_motion(e.point);
    mouse_host_button(e.button, e.down);
    break;
  case HostEventKind::WHEEL:
    mouse_host_wheel(e.wheel);
    break;
  case HostEventKind::MOVED:
    position_host_moved(e.point.x, e.point.y);
    break;
  case HostEventKind::RESIZED:
    position_host_resized(e.point.x, e.point.y);
    break;
  case HostEventKind::MINIMIZED:
    position_host_state(ShowState::MINIMIZED);
    break;
  case HostEventKind::MAXIMIZED:
    position_host_state(ShowState::MAXIMIZED);
    break;
  case HostEventKind::RESTORED:
    position_host_state(ShowState::NORMAL);
    break;
  case HostEventKind::FOCUS_GAINED:
    if (e.click_follows)
      mouse_expect_activating_click();
    else
      app_activate();
    break;
  case HostEventKind::FOCUS_LOST:
    app_deactivate();
    break;
  case HostEventKind::CLOSE:
    close_requested();
    break;
  }
}

} // namespace

void input_take_host_events()
{
  host_pump();
  HostEvent e;
  while (host_next_event(&e))
    take(e);
  mouse_end_of_events();
}

} // namespace win::detail
