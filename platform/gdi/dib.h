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
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;
inline constexpr DWORD SRCCOPY = 0x00CC0020;

// Copies a rectangle of a DIB (1, 4, 8, 16, 24 or 32 bits, uncompressed, run-length coded or with
// colour masks) to a rectangle of the device context, SRCCOPY, clipped to what is visible of the
// window; a source rectangle of another size is stretched or shrunk by taking the nearest source
// pixel, whatever the stretch mode. DIB_PAL_COLORS tables name entries of the selected palette;
// DIB_RGB_COLORS colours and direct colours draw with the palette's nearest entry. Returns the
// number of source rows, 0 for a call it cannot carry out (memory contexts are not drawn into).
int StretchDIBits(HDC hdc, int dest_x, int dest_y, int dest_width, int dest_height, int src_x, int src_y,
                  int src_width, int src_height, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

} // namespace win
