// Window timers: WM_TIMER reaches the window when its period has passed on the layer's clock
// (timeGetTime), after posted messages, input and paints, as on Windows.
#pragma once

#include "platform/windef.h"

namespace win {

inline constexpr UINT WM_TIMER = 0x0113;

// Starts or restarts the window's timer of this id; the id, or 0 for a window that does not
// exist. Window timers only: no caller of the layer passes a timer procedure.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

} // namespace win
