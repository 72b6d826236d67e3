// Fonts and text. Face names resolve to the host's installed fonts (a missing face falls back to
// another installed font); text is drawn without smoothing in the nearest fixed colour.
#pragma once

#include "platform/windef.h"

namespace win {

inline constexpr int LF_FACESIZE = 32;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;

// A height above 0 is the character cell's height in pixels, below 0 the characters' own height,
// 0 the default.
struct LOGFONT {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
};

HFONT CreateFontIndirect(const LOGFONT* font);

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
// Returns the previous mode, 0 on failure.
int SetBkMode(HDC hdc, int mode);

// DrawText formats.
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;

// Texts are in the Windows-1252 character set; a count of -1 means up to the terminator.
// DrawText lays the text out in the rectangle ("\n" breaks lines unless DT_SINGLELINE, "&"
// underlines the next character unless DT_NOPREFIX) and returns the text's height; with
// DT_CALCRECT it only measures, setting the rectangle's right (one line) or bottom edge.
int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format);
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
// The text's width and the font's cell height; FALSE when no font could be loaded.
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, SIZE* size);
// The Windows 3.1 spelling: the width in the low word, the height in the high word; 0 on failure.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);

} // namespace win
