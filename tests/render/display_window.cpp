/*
 * Opens the main window that display tests draw on, resetting the layer first so that nothing from
 * an earlier test remains.
 */
#include "display_window.h"

#include "platform/ui_test.h"
#include "platform/user/window.h"

win::HWND open_display_window(int x, int y, int width, int height)
{
  win::test::reset();
  win::WNDCLASS wc{};
  wc.lpfnWndProc = win::DefWindowProc;
  wc.lpszClassName = "DisplayTest";
  if (win::RegisterClass(&wc) == 0)
    return nullptr;
  const win::HWND window = win::CreateWindow("DisplayTest", "Main", win::WS_OVERLAPPEDWINDOW, x, y, width, height,
                                             nullptr, nullptr, nullptr, nullptr);
  win::ShowWindow(window, win::SW_SHOW);
  // Messages queued by creating and showing the window are handled before a test draws.
  win::test::pump_messages();
  return window;
}
