// Copies of device-independent bitmaps to the screen.
#pragma once

#include "platform/windef.h"

namespace win {

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight; // above 0: rows from the bottom; below 0: rows from the top
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// The header, followed by the colour table (RGBQUADs, or WORDs with DIB_PAL_COLORS).
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

inline constexpr DWORD BI_RGB = 0;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;
inline constexpr DWORD SRCCOPY = 0x00CC0020;

// Copies an 8-bit DIB to the device context 1:1 (source and destination of one size), SRCCOPY,
// with a colour table of indices into the selected palette (DIB_PAL_COLORS); clipped to what is
// visible of the window. Returns the number of rows copied, 0 for a call it cannot carry out.
int StretchDIBits(HDC hdc, int dest_x, int dest_y, int dest_width, int dest_height, int src_x, int src_y,
                  int src_width, int src_height, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

} // namespace win
