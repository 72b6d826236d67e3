// Device-dependent bitmaps and memory device contexts, and the conversions between bitmaps and
// device-independent bitmaps (DIBs).
//
// A bitmap for the screen ("device format") holds what the emulated display can show: each pixel
// is the colour of a hardware palette entry, chosen through the palette of the device context it
// was made on. A bitmap made with CBM_CREATEDIB keeps the DIB's own colours and bit count.
#pragma once

#include "platform/gdi/dib.h"
#include "platform/gdi/palette.h"
#include "platform/windef.h"

namespace win {

struct HBITMAP__;
using HBITMAP = HBITMAP__*;

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};

// CreateDIBitmap: fill the bitmap from the bits; keep the DIB's own format.
inline constexpr DWORD CBM_CREATEDIB = 0x02;
inline constexpr DWORD CBM_INIT = 0x04;

// Stretch modes.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;

// A bitmap of the header's size; with CBM_INIT its pixels come from bits as the info describes
// them (DIB_RGB_COLORS: colours; DIB_PAL_COLORS: indices into the context's palette). Null for a
// format it cannot read, inconsistent sizes or a bitmap too large to hold.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);
// Reads scan lines start .. start + lines - 1 (counted from the bottom for a bottom-up DIB) into
// bits in the format of the info's header, and writes its colour table from the context's palette.
// With null bits only the header is completed (a bit count of 0 asks for the bitmap's own format)
// with the colour table. Returns the lines read (nonzero for a completed header), 0 on failure.
// Compressed formats cannot be written.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
// A memory device context: it holds a bitmap (a 1 x 1 monochrome one at first) and the palette
// and stretch mode used to convert bitmaps; nothing is drawn through it.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// Fills a BITMAP for a bitmap; returns the bytes written, 0 for other objects or a short buffer.
int GetObject(HGDIOBJ object, int size, void* buffer);
// Returns the previous mode, 0 for an unknown context or mode.
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);

// The 256 colours of the halftone palette: the 20 fixed colours in their places, a 6 x 6 x 6
// colour cube and 20 greys between them.
HPALETTE CreateHalftonePalette(HDC hdc);
// The entry nearest to the colour (CLR_INVALID for an unknown palette).
inline constexpr UINT CLR_INVALID = 0xFFFFFFFF;
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);

} // namespace win
