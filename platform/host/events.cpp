// The host's events: keys, mouse, focus, and what the window manager did to the host window,
// as neutral values for the window layer to take.
#include <SDL.h>

#include <algorithm>
#include <deque>

#include "platform/host/host.h"
#include "platform/host/host_impl.h"
#include "platform/host/keymap.h"
#include "platform/host/screen.h"
#include "platform/rect.h"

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

POINT frame_borders_for_test{};

// The left and top borders of the window manager's frame around the window, none when unknown.
POINT frame_borders(SDL_Window* window)
{
  if (frame_borders_for_test.x != 0 || frame_borders_for_test.y != 0)
    return frame_borders_for_test;
  int top = 0;
  int left = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) != 0)
    return {};
  return {left, top};
}

// A window manager that puts its frame, not the window, where the layer asked (as it does when the
// window first shows) reports the window moved by the frame's borders: ask again, now that the
// borders are known, and wait for that move. Else a saved placement would creep by them each run.
bool frame_put_where_asked(POINT reported)
{
  SDL_Window* window = host_sdl_window();
  if (!window || requested_positions.empty() || (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED))
    return false;
  const POINT borders = frame_borders(window);
  const POINT asked = requested_positions.back();
  if ((borders.x == 0 && borders.y == 0) || reported.x != asked.x + borders.x || reported.y != asked.y + borders.y)
    return false;
  SDL_SetWindowPosition(window, asked.x, asked.y);
  return true;
}

std::deque<HostEvent> pending;

void emit(HostEvent e) { pending.push_back(e); }

void emit_kind(HostEventKind kind) { emit({.kind = kind}); }

void window_event(const SDL_WindowEvent& e)
{
  switch (e.event) {
  case SDL_WINDOWEVENT_MOVED:
    if (was_requested(requested_positions, {e.data1, e.data2}) || frame_put_where_asked({e.data1, e.data2}))
      break;
    host_screen_set_origin({e.data1, e.data2});
    emit({.kind = HostEventKind::MOVED, .point = {e.data1, e.data2}});
    break;
  case SDL_WINDOWEVENT_SIZE_CHANGED:
    if (was_requested(requested_sizes, {e.data1, e.data2}))
      break;
    host_screen_resize(e.data1, e.data2);
    emit({.kind = HostEventKind::RESIZED, .point = {e.data1, e.data2}});
    break;
  case SDL_WINDOWEVENT_MINIMIZED:
    emit_kind(HostEventKind::MINIMIZED);
    break;
  case SDL_WINDOWEVENT_MAXIMIZED:
    emit_kind(HostEventKind::MAXIMIZED);
    break;
  case SDL_WINDOWEVENT_RESTORED:
    emit_kind(HostEventKind::RESTORED);
    break;
  case SDL_WINDOWEVENT_FOCUS_GAINED: {
    SDL_Event click;
    const bool click_follows = SDL_PeepEvents(&click, 1, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN) > 0;
    emit({.kind = HostEventKind::FOCUS_GAINED, .click_follows = click_follows});
    break;
  }
  case SDL_WINDOWEVENT_FOCUS_LOST:
    emit_kind(HostEventKind::FOCUS_LOST);
    break;
  case SDL_WINDOWEVENT_CLOSE:
    emit_kind(HostEventKind::CLOSE);
    break;
  default:
    host_request_present();
    break;
  }
}

POINT pointer_position(int x, int y)
{
  const HostScreen& d = host_screen();
  return {d.origin.x + x, d.origin.y + y};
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
    HostEvent key{.kind = HostEventKind::KEY,
                  .down = e.type == SDL_KEYDOWN,
                  .repeat = e.key.repeat != 0,
                  .num_lock = (e.key.keysym.mod & KMOD_NUM) != 0,
                  .caps_lock = (e.key.keysym.mod & KMOD_CAPS) != 0};
    if (keymap_translate(e, &key.key))
      emit(key);
    break;
  }
  case SDL_MOUSEMOTION:
    if (host_relative_mouse())
      emit({.kind = HostEventKind::MOTION, .point = {e.motion.xrel, e.motion.yrel}, .relative = true});
    else
      emit({.kind = HostEventKind::MOTION, .point = pointer_position(e.motion.x, e.motion.y)});
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    emit({.kind = HostEventKind::BUTTON,
          .down = e.type == SDL_MOUSEBUTTONDOWN,
          .button = button_index(e.button.button),
          .point = host_relative_mouse() ? POINT{0, 0} : pointer_position(e.button.x, e.button.y),
          .relative = host_relative_mouse()});
    break;
  case SDL_MOUSEWHEEL:
    if (e.wheel.y != 0)
      emit({.kind = HostEventKind::WHEEL, .wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y});
    break;
  case SDL_WINDOWEVENT:
    if (host_sdl_window() && e.window.windowID == SDL_GetWindowID(host_sdl_window()))
      window_event(e.window);
    break;
  case SDL_QUIT:
    emit_kind(HostEventKind::CLOSE);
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

POINT& host_frame_borders_for_test() { return frame_borders_for_test; }

void host_events_reset()
{
  frame_borders_for_test = {};
  requested_positions.clear();
  requested_sizes.clear();
  pending.clear();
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
}

bool host_next_event(HostEvent* event)
{
  if (pending.empty())
    return false;
  *event = pending.front();
  pending.pop_front();
  return true;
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
