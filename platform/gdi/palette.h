// The display's colours: logical palettes, the system (hardware) palette of the 256-colour
// display, palette animation and the device's capabilities.
//
// The display keeps 256 hardware entries; 0-9 and 246-255 hold the fixed system colours unless
// SYSPAL_NOSTATIC frees them. The program is always the foreground application, so realizing a
// palette puts each free logical entry into the hardware entry of the same number.
#pragma once

#include "platform/windef.h"

namespace win {

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

// Entry flags.
inline constexpr BYTE PC_RESERVED = 0x01;
inline constexpr BYTE PC_EXPLICIT = 0x02;
inline constexpr BYTE PC_NOCOLLAPSE = 0x04;

// A logical palette of palNumEntries entries (at most 256, the size of the array here).
struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[256];
};

inline constexpr UINT SYSPAL_ERROR = 0;
inline constexpr UINT SYSPAL_STATIC = 1;
inline constexpr UINT SYSPAL_NOSTATIC = 2;
inline constexpr UINT SYSPAL_NOSTATIC256 = 3;

// Colours that name palette entries instead of a mixture.
constexpr COLORREF PALETTEINDEX(WORD index) { return 0x01000000u | index; }
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b) { return 0x02000000u | RGB(r, g, b); }

// Null for no entries or more than 256.
HPALETTE CreatePalette(const LOGPALETTE* palette);
// Returns the palette selected before; every device context starts with DEFAULT_PALETTE.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL force_background);
// Maps the selected palette onto the hardware palette; returns the number of hardware entries
// that changed. A change is announced to every top-level window with WM_PALETTECHANGED.
UINT RealizePalette(HDC hdc);
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
BOOL ResizePalette(HPALETTE palette, UINT count);
// Changes the entries that carry PC_RESERVED; on a palette display the screen shows the new
// colours at once, without drawing anything again.
BOOL AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
// Hardware entries (flags 0); with no buffer, the palette's size. 0 on a display without a palette.
UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries);
// Returns the previous use, SYSPAL_ERROR on a display without a palette.
UINT SetSystemPaletteUse(HDC hdc, UINT use);

// GetDeviceCaps indices and raster capabilities.
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int SIZEPALETTE = 104;
inline constexpr int NUMRESERVED = 106;
inline constexpr int COLORRES = 108;
inline constexpr int RC_BITBLT = 0x0001;
inline constexpr int RC_DI_BITMAP = 0x0080;
inline constexpr int RC_PALETTE = 0x0100;
inline constexpr int RC_DIBTODEV = 0x0200;
inline constexpr int RC_STRETCHDIB = 0x2000;

int GetDeviceCaps(HDC hdc, int index);

} // namespace win
