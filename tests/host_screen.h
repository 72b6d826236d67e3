// The host window's surface as a test sees it.
#pragma once

#include "platform/ui_test.h"
#include "platform/user/window.h"

// The host's screen is this top-level window's size: the window has the surface and is shown whole.
inline bool screen_is_window(win::HWND hwnd)
{
  win::RECT r{};
  win::GetWindowRect(hwnd, &r);
  int width = 0;
  int height = 0;
  win::test::screen(&width, &height);
  return width == r.right - r.left && height == r.bottom - r.top;
}
