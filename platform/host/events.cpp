// The host's events: keys, mouse, focus, and what the window manager did to the host window.
#include <SDL.h>

#include <algorithm>
#include <deque>

#include "platform/gdi/display_impl.h"
#include "platform/host/host.h"
#include "platform/host/host_impl.h"
#include "platform/host/keymap.h"
#include "platform/rect.h"
#include "platform/user/cursor.h"
#include "platform/user/cursor_impl.h"
#include "platform/user/focus_impl.h"
#include "platform/user/input_impl.h"
#include "platform/user/position_impl.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Positions and sizes the layer gave the host window and the host has not reported yet.
std::deque<POINT> requested_positions;
std::deque<POINT> requested_sizes;

// True when the host reports what the layer asked for (and forgets the requests before it).
bool was_requested(std::deque<POINT>& requests, POINT reported)
{
  const auto it = std::find_if(requests.begin(), requests.end(),
                               [&](const POINT& p) { return p.x == reported.x && p.y == reported.y; });
  if (it == requests.end())
    return false;
  requests.erase(requests.begin(), it + 1);
  return true;
}

void close_requested()
{
  const HWND hwnd = host_window();
  if (hwnd && IsWindowEnabled(hwnd))
    PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void window_event(const SDL_WindowEvent& e)
{
  switch (e.event) {
  case SDL_WINDOWEVENT_MOVED:
    if (was_requested(requested_positions, {e.data1, e.data2}))
      break;
    display_set_origin({e.data1, e.data2});
    position_host_moved(e.data1, e.data2);
    break;
  case SDL_WINDOWEVENT_SIZE_CHANGED:
    if (was_requested(requested_sizes, {e.data1, e.data2}))
      break;
    display_resize(e.data1, e.data2);
    position_host_resized(e.data1, e.data2);
    break;
  case SDL_WINDOWEVENT_MINIMIZED:
    position_host_state(ShowState::MINIMIZED);
    break;
  case SDL_WINDOWEVENT_MAXIMIZED:
    position_host_state(ShowState::MAXIMIZED);
    break;
  case SDL_WINDOWEVENT_RESTORED:
    position_host_state(ShowState::NORMAL);
    break;
  case SDL_WINDOWEVENT_FOCUS_GAINED: {
    SDL_Event click;
    if (SDL_PeepEvents(&click, 1, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN) > 0)
      mouse_expect_activating_click();
    else
      app_activate();
    break;
  }
  case SDL_WINDOWEVENT_FOCUS_LOST:
    app_deactivate();
    break;
  case SDL_WINDOWEVENT_CLOSE:
    close_requested();
    break;
  default:
    host_request_present();
    break;
  }
}

POINT pointer_position(int x, int y)
{
  const Display& d = display();
  return {d.origin.x + x, d.origin.y + y};
}

// In relative mode the cursor moves by the mouse's movements, inside the desktop.
POINT relative_position(int dx, int dy)
{
  POINT p{};
  GetCursorPos(&p);
  const RECT desk = host_desktop();
  return {std::clamp<LONG>(p.x + dx, desk.left, desk.right - 1), std::clamp<LONG>(p.y + dy, desk.top, desk.bottom - 1)};
}

int button_index(Uint8 button)
{
  switch (button) {
  case SDL_BUTTON_LEFT:
    return 0;
  case SDL_BUTTON_RIGHT:
    return 1;
  case SDL_BUTTON_MIDDLE:
    return 2;
  default:
    return -1;
  }
}

void handle(const SDL_Event& e)
{
  switch (e.type) {
  case SDL_KEYDOWN:
  case SDL_KEYUP: {
    HostKey key{};
    keyboard_sync_locks((e.key.keysym.mod & KMOD_NUM) != 0, (e.key.keysym.mod & KMOD_CAPS) != 0);
    if (keymap_translate(e, &key))
      keyboard_host_key(key, e.type == SDL_KEYDOWN, e.key.repeat != 0);
    break;
  }
  case SDL_MOUSEMOTION:
    mouse_host_motion(host_relative_mouse() ? relative_position(e.motion.xrel, e.motion.yrel)
                                            : pointer_position(e.motion.x, e.motion.y));
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    if (!host_relative_mouse())
      mouse_host_motion(pointer_position(e.button.x, e.button.y));
    mouse_host_button(button_index(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
    break;
  case SDL_WINDOWEVENT:
    if (host_sdl_window() && e.window.windowID == SDL_GetWindowID(host_sdl_window()))
      window_event(e.window);
    break;
  case SDL_QUIT:
    close_requested();
    break;
  default:
    break;
  }
}

} // namespace

void host_note_requested_rect(const RECT& rect)
{
  requested_positions.push_back({rect.left, rect.top});
  requested_sizes.push_back({rect_width(rect), rect_height(rect)});
  // Hosts without a window manager report nothing: keep only the recent requests.
  while (requested_positions.size() > 8)
    requested_positions.pop_front();
  while (requested_sizes.size() > 8)
    requested_sizes.pop_front();
}

void host_events_reset()
{
  requested_positions.clear();
  requested_sizes.clear();
}

void host_pump()
{
  if (!host_video_ready())
    return;
  SDL_Event e;
  // SDL_PollEvent stops at the marker that a wait leaves in the queue; take everything there is.
  SDL_PumpEvents();
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    if (e.type != SDL_POLLSENTINEL)
      handle(e);
  }
  mouse_end_of_events();
}

void host_wait(uint32_t ms)
{
  const uint32_t wait = std::min(ms, host_ms_to_next_frame());
  if (host_video_ready())
    SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
  else
    SDL_Delay(wait);
}

} // namespace win::detail
