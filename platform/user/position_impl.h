// Positions and show states: what the window code and the host's events share.
#pragma once

#include "platform/user/window_impl.h"

namespace win::detail {

// WM_SIZE and WM_MOVE for the window's current rectangle and state.
void position_send_size_and_move(HWND hwnd);

// Sizable and captioned top-level windows keep their size within the tracking limits that their
// procedure answers to WM_GETMINMAXINFO.
inline bool position_has_tracking_limits(const Window& w)
{
  return !is_child(w) && (w.style & (WS_THICKFRAME | WS_CAPTION)) != 0;
}
// False when the window went while it answered.
bool position_tracking_limits(HWND hwnd, MINMAXINFO* info);
// The rectangle with the same top-left corner and its size within the limits.
RECT position_within_limits(const RECT& rect, const MINMAXINFO& info);

// The host's window manager moved, sized, minimized, maximized or restored the host window.
void position_host_moved(int x, int y);
void position_host_resized(int width, int height);
void position_host_state(ShowState state);

// The deepest visible window whose rectangle holds the screen point, or null.
HWND window_at(POINT point);

} // namespace win::detail
