// Mouse messages: the window under the cursor or the capture, click activation, double clicks.
#include <cstdlib>
#include <utility>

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

// The window that receives the mouse wherever the cursor is; null when there is no capture.
HWND capture;
// Set when the next press is expected to activate the program; cleared by that press or by
// mouse_end_of_events.
bool activating_click;
WPARAM buttons; // MK_ flags of the buttons that are down

// The defaults match no press, so a cleared Click cannot be the first half of a double click.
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
  // Everything outside the client area, borders included, counts as caption, except in a host
  // window with a menu, where it counts as menu.
  return {hwnd, (w->host && w->menu) ? HTMENU : HTCAPTION};
}

WPARAM key_flags()
{
  return buttons | (keyboard_async_down(VK_SHIFT) ? MK_SHIFT : 0) | (keyboard_async_down(VK_CONTROL) ? MK_CONTROL : 0);
}

LPARAM client_point(HWND hwnd, POINT screen)
{
  ScreenToClient(hwnd, &screen);
  // The WORD casts keep the low 16 bits, so a point left of or above the client area survives: -5
  // is packed as 0xFFFB and reads back as -5 through GET_X_LPARAM.
  return MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
}

LPARAM screen_point(POINT screen) { return MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)); }

// Queued in client form with the screen point; its window is chosen when it is taken.
void post(UINT message, POINT point, bool activates_program = false)
{
  queue_post_input({{nullptr, message, key_flags(), 0, timeGetTime(), point}, 0, false, true, activates_program});
}

constexpr WPARAM button_flag[3] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};
constexpr UINT button_down[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr UINT button_up[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
constexpr UINT button_double[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};

// The button a press is of, or -1 for any other message.
int pressed_button(UINT message)
{
  for (int b = 0; b < 3; ++b) {
    if (message == button_down[b])
      return b;
  }
  return -1;
}

// The time difference is unsigned, so it stays right when the clock wraps: from 0xFFFFFF00 to
// 0x00000010 is 0x110, or 272 ms. Only classes with CS_DBLCLKS get double clicks.
bool is_double_click(HWND hwnd, int button, const MSG& press)
{
  const Window* w = window_get(hwnd);
  return w && (w->cls->style & CS_DBLCLKS) && last_click.hwnd == hwnd && last_click.button == button &&
         press.time - last_click.time <= DOUBLE_CLICK_MS && std::abs(press.pt.x - last_click.point.x) <= DOUBLE_CLICK_SLOP &&
         std::abs(press.pt.y - last_click.point.y) <= DOUBLE_CLICK_SLOP;
}

// The second click of a double click starts no new one.
void remember_click(const MSG& taken, int button)
{
  const bool twice = taken.message == button_double[button];
  last_click = twice ? Click{} : Click{taken.hwnd, button, taken.time, taken.pt};
}

// The hit code replaces the button flags in wParam and lParam goes back to screen coordinates.
// Right and middle buttons have no non-client form here, so their window is cleared and
// mouse_taken does not deliver them.
MSG non_client(MSG msg, int hit)
{
  msg.lParam = screen_point(msg.pt);
  msg.wParam = static_cast<WPARAM>(hit);
  if (msg.message == WM_MOUSEMOVE)
    msg.message = WM_NCMOUSEMOVE;
  else if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP)
    msg.message = msg.message == WM_LBUTTONDOWN ? WM_NCLBUTTONDOWN : WM_NCLBUTTONUP;
  else
    msg.hwnd = nullptr;
  return msg;
}

// WM_MOUSEACTIVATE for a click into a window that is not active; true when the click is eaten.
bool click_activates(const Target& t, int button, bool program_inactive)
{
  const HWND top = top_level_of(t.hwnd);
  // While the program is active, a captured mouse or a click in the active window activates
  // nothing. A click that brings the program back goes on regardless.
  if (!program_inactive && (capture || top == GetActiveWindow()))
    return false;
  // A disabled or missing target is not asked, and the default answer still activates its
  // top-level window.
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

// Turns a queued screen point into a message for a window. It reads the capture and the last click
// but changes neither; the lasting effects of a click are left to mouse_taken.
MSG mouse_addressed(const InputMessage& in)
{
  MSG msg = in.msg;
  const Target t = target_at(msg.pt);
  msg.hwnd = t.hwnd && window_enabled(t.hwnd) ? t.hwnd : nullptr;
  if (!msg.hwnd)
    return msg;
  if (t.hit != HTCLIENT)
    return non_client(msg, t.hit);
  msg.lParam = client_point(msg.hwnd, msg.pt);
  if (const int button = pressed_button(msg.message); button >= 0 && is_double_click(msg.hwnd, button, msg))
    msg.message = button_double[button];
  return msg;
}

MouseTaking mouse_taken(const InputMessage& in, const MSG& msg)
{
  // The button comes from the queued message, because msg may already have become a double click
  // or a non-client press, which pressed_button does not recognise.
  const int button = pressed_button(in.msg.message);
  if (button >= 0 && click_activates(target_at(in.msg.pt), button, in.activates_program))
    return MouseTaking::EATEN;
  if (!msg.hwnd)
    return button >= 0 ? MouseTaking::EATEN : MouseTaking::DROPPED;
  // The window is asked for a cursor on moves only, and not during capture, so the capturing
  // window's cursor stays.
  if ((msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) && !capture) {
    const WORD hit = msg.message == WM_MOUSEMOVE ? HTCLIENT : static_cast<WORD>(msg.wParam);
    SendMessage(msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd), MAKELPARAM(hit, WM_MOUSEMOVE));
  }
  // A caption press is not remembered, so it cannot pair with a later client press.
  if (button >= 0 && msg.message != WM_NCLBUTTONDOWN)
    remember_click(msg, button);
  // The handlers called above may have destroyed the window, so it is looked up again before
  // delivery.
  return window_get(msg.hwnd) ? MouseTaking::DELIVER : MouseTaking::EATEN;
}

void mouse_host_motion(POINT screen)
{
  POINT old{};
  GetCursorPos(&old);
  // A report of the same position queues nothing.
  if (old.x == screen.x && old.y == screen.y)
    return;
  cursor_set_position(screen);
  post(WM_MOUSEMOVE, screen);
}

void mouse_host_button(int button, bool down)
{
  if (button < 0 || button > 2)
    return;
  POINT point{};
  GetCursorPos(&point);
  // The flags change before the message is built: a press carries its own MK_ flag and a release
  // does not.
  buttons = down ? (buttons | button_flag[button]) : (buttons & ~button_flag[button]);
  // The && keeps a release from using up activating_click; only a press takes it.
  post(down ? button_down[button] : button_up[button], point, down && std::exchange(activating_click, false));
}

void mouse_host_wheel(int notches)
{
  POINT point{};
  GetCursorPos(&point);
  // The turn is signed in the high word: one notch towards the player is -120, stored as 0xFF88.
  const MSG wheel{nullptr, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(key_flags()), static_cast<WORD>(notches * WHEEL_DELTA)),
                  screen_point(point), timeGetTime(), point};
  queue_post_input({wheel, 0, true});
}

void mouse_expect_activating_click() { activating_click = true; }

void mouse_end_of_events()
{
  // The flag is still set only if no press followed, so the program is activated here without a
  // click.
  if (activating_click) {
    activating_click = false;
    app_activate();
  }
}

void capture_on_window_gone(HWND hwnd)
{
  // A captured child counts too, since it goes with its parent.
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
  // A null or unknown handle leaves the present capture as it is.
  if (!window_get(hwnd))
    return old;
  // The new capture is in place before the old window is told, so its handler already sees the new
  // owner through GetCapture.
  capture = hwnd;
  if (old && old != hwnd)
    SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  host_capture_mouse(true);
  return old;
}

BOOL ReleaseCapture()
{
  const HWND old = capture;
  // Cleared before the message is sent, so a handler that calls ReleaseCapture again sends no
  // second notice.
  capture = nullptr;
  host_capture_mouse(false);
  if (old)
    SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return capture; }

} // namespace win
