// The edit control ("edit"): one line of text with a caret and a selection.
#pragma once

#include "platform/windef.h"

namespace win {

inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;

inline constexpr UINT EM_GETSEL = 0x00B0;
// wParam start, lParam end (-1: the end of the text); start -1 removes the selection.
inline constexpr UINT EM_SETSEL = 0x00B1;
// At most wParam characters (0: the largest length).
inline constexpr UINT EM_LIMITTEXT = 0x00C5;

inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_UPDATE = 0x0400;
inline constexpr WORD EN_MAXTEXT = 0x0501;

} // namespace win
