// Mouse messages: the window under the cursor or the capture, click activation, double clicks.
#include <cstdlib>

#include "platform/host/host.h"
#include "platform/mm/time.h"
#include "platform/rect.h"
#include "platform/user/cursor.h"
#include "platform/user/cursor_impl.h"
#include "platform/user/focus_impl.h"
#include "platform/user/input.h"
#include "platform/user/input_impl.h"
#include "platform/user/position_impl.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

constexpr DWORD DOUBLE_CLICK_MS = 500;
constexpr LONG DOUBLE_CLICK_SLOP = 2; // the second click lies within a 4 x 4 square

HWND capture;
bool activating_click;
WPARAM buttons; // MK_ flags of the buttons that are down

struct Click {
  HWND hwnd = nullptr;
  int button = -1;
  DWORD time = 0;
  POINT point{};
};
Click last_click;

struct Target {
  HWND hwnd = nullptr;
  int hit = HTNOWHERE;
};

Target target_at(POINT point)
{
  if (capture)
    return {capture, HTCLIENT};
  const HWND hwnd = window_at(point);
  const Window* w = window_get(hwnd);
  if (!w)
    return {};
  if (rect_contains(client_rect_screen(*w), point))
    return {hwnd, HTCLIENT};
  return {hwnd, (w->host && w->menu) ? HTMENU : HTCAPTION};
}

WPARAM key_flags()
{
  return buttons | (keyboard_async_down(VK_SHIFT) ? MK_SHIFT : 0) | (keyboard_async_down(VK_CONTROL) ? MK_CONTROL : 0);
}

LPARAM client_point(HWND hwnd, POINT screen)
{
  ScreenToClient(hwnd, &screen);
  return MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
}

void post(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, POINT point)
{
  queue_post_input({{hwnd, message, wparam, lparam, timeGetTime(), point}, 0});
}

constexpr WPARAM button_flag[3] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};
constexpr UINT button_down[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr UINT button_up[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
constexpr UINT button_double[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};

bool is_double_click(HWND hwnd, int button, POINT point)
{
  const Window* w = window_get(hwnd);
  const DWORD now = timeGetTime();
  const bool twice = w && (w->cls->style & CS_DBLCLKS) && last_click.hwnd == hwnd && last_click.button == button &&
                     now - last_click.time <= DOUBLE_CLICK_MS &&
                     std::abs(point.x - last_click.point.x) <= DOUBLE_CLICK_SLOP &&
                     std::abs(point.y - last_click.point.y) <= DOUBLE_CLICK_SLOP;
  last_click = twice ? Click{} : Click{hwnd, button, now, point};
  return twice;
}

// WM_MOUSEACTIVATE for a click into a window that is not active; true when the click is eaten.
bool click_activates(const Target& t, int button)
{
  const HWND top = top_level_of(t.hwnd);
  const bool program_inactive = activating_click;
  activating_click = false;
  if (!program_inactive && (capture || top == GetActiveWindow()))
    return false;
  LRESULT answer = MA_ACTIVATE;
  if (t.hwnd && window_enabled(t.hwnd))
    answer = SendMessage(t.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                         MAKELPARAM(static_cast<WORD>(t.hit), static_cast<WORD>(button_down[button])));
  if (program_inactive)
    app_activate();
  if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT)
    activate_window(top, WA_CLICKACTIVE);
  return answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
}

} // namespace

void mouse_host_motion(POINT screen)
{
  POINT old{};
  GetCursorPos(&old);
  if (old.x == screen.x && old.y == screen.y)
    return;
  cursor_set_position(screen);
  const Target t = target_at(screen);
  if (!t.hwnd || !window_enabled(t.hwnd))
    return;
  if (!capture)
    SendMessage(t.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(t.hwnd), MAKELPARAM(static_cast<WORD>(t.hit), WM_MOUSEMOVE));
  if (t.hit == HTCLIENT)
    post(t.hwnd, WM_MOUSEMOVE, key_flags(), client_point(t.hwnd, screen), screen);
  else
    post(t.hwnd, WM_NCMOUSEMOVE, static_cast<WPARAM>(t.hit), MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)), screen);
}

void mouse_host_button(int button, bool down)
{
  if (button < 0 || button > 2)
    return;
  POINT point{};
  GetCursorPos(&point);
  const Target t = target_at(point);
  if (down && click_activates(t, button))
    return;
  buttons = down ? (buttons | button_flag[button]) : (buttons & ~button_flag[button]);
  if (!t.hwnd || !window_enabled(t.hwnd))
    return;
  if (t.hit != HTCLIENT) {
    if (button == 0)
      post(t.hwnd, down ? WM_NCLBUTTONDOWN : WM_NCLBUTTONUP, static_cast<WPARAM>(t.hit),
           MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)), point);
    return;
  }
  UINT message = button_up[button];
  if (down)
    message = is_double_click(t.hwnd, button, point) ? button_double[button] : button_down[button];
  post(t.hwnd, message, key_flags(), client_point(t.hwnd, point), point);
}

void mouse_host_wheel(int notches)
{
  const HWND focus = GetFocus();
  if (!focus || !window_enabled(focus))
    return;
  POINT point{};
  GetCursorPos(&point);
  post(focus, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(key_flags()), static_cast<WORD>(notches * WHEEL_DELTA)),
       MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)), point);
}

void mouse_expect_activating_click() { activating_click = true; }

void mouse_end_of_events()
{
  if (activating_click) {
    activating_click = false;
    app_activate();
  }
}

void capture_on_window_gone(HWND hwnd)
{
  if (capture && (capture == hwnd || IsChild(hwnd, capture)))
    ReleaseCapture();
}

void input_reset()
{
  input_reset_keyboard();
  capture = nullptr;
  activating_click = false;
  buttons = 0;
  last_click = {};
}

} // namespace win::detail

namespace win {

using namespace detail;

HWND SetCapture(HWND hwnd)
{
  const HWND old = capture;
  if (!window_get(hwnd))
    return old;
  capture = hwnd;
  if (old && old != hwnd)
    SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  host_capture_mouse(true);
  return old;
}

BOOL ReleaseCapture()
{
  const HWND old = capture;
  capture = nullptr;
  host_capture_mouse(false);
  if (old)
    SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return capture; }

} // namespace win
