// Painting: device contexts of windows, invalid areas and WM_PAINT.
#pragma once

#include "platform/windef.h"

namespace win {

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase; // the background still needs erasing (WM_ERASEBKGND answered 0)
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

// A device context of the window's client area (null or the desktop window: the whole screen);
// release it when done.
HDC GetDC(HWND hwnd);
// A device context of the whole window, non-client area included.
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

// Starts painting the invalid area: erases it (WM_ERASEBKGND) when asked to, validates it, and
// returns a device context that draws only inside it.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// Inverts every other pixel of the rectangle's outline; drawn twice it is gone.
BOOL DrawFocusRect(HDC hdc, const RECT* rect);

// Adds a client rectangle (null: all of it) to the area that WM_PAINT will paint.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
// Sends WM_PAINT at once when the window has something to paint.
BOOL UpdateWindow(HWND hwnd);

} // namespace win
