// Activation and keyboard focus: what windows, input and the host's events share.
#pragma once

#include "platform/windef.h"

namespace win::detail {

// Makes the top-level window of hwnd the active window (WM_ACTIVATE to the old and the new one).
// While another program is active it only becomes the window that activation returns to.
void activate_window(HWND hwnd, WORD how);

bool app_is_active();
// The host's window gained or lost the keyboard focus of the desktop.
void app_activate();
void app_deactivate();

// The window is being hidden, destroyed or disabled: activation and focus move away from it.
void focus_on_window_hidden(HWND hwnd);
void focus_on_window_gone(HWND hwnd);
void focus_on_window_disabled(HWND hwnd);

void focus_reset();

} // namespace win::detail
