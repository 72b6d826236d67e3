// Positions and show states: what the window code and the host's events share.
#pragma once

#include "platform/user/window_impl.h"

namespace win::detail {

// WM_SIZE and WM_MOVE for the window's current rectangle and state.
void position_send_size_and_move(HWND hwnd);

// The host's window manager moved, sized, minimized, maximized or restored the host window.
void position_host_moved(int x, int y);
void position_host_resized(int width, int height);
void position_host_state(ShowState state);

// The deepest visible window whose rectangle holds the screen point, or null.
HWND window_at(POINT point);

} // namespace win::detail
