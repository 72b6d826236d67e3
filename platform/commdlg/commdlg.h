// The common file dialogs: a file chooser of the layer for opening and for saving.
#pragma once

#include "platform/windef.h"

namespace win {

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// CommDlgExtendedError values.
inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

struct OPENFILENAME {
  DWORD lStructSize;        // sizeof(OPENFILENAME)
  HWND hwndOwner;
  LPCSTR lpstrFilter;       // pairs of description and patterns ("*.QSG;*.TXT"), each ending in NUL, two NULs at the end
  DWORD nFilterIndex;       // 1-based filter shown first (0 as 1); the one in use at the end
  LPSTR lpstrFile;          // the starting name in, the chosen full name out
  DWORD nMaxFile;           // size of lpstrFile in bytes
  LPCSTR lpstrInitialDir;   // null: where the last chooser was, else the current folder
  LPCSTR lpstrTitle;        // null: "Open" or "Save As"
  DWORD Flags;              // OFN_*; OFN_READONLY comes back with the read-only box
  WORD nFileOffset;         // out: where the name starts in lpstrFile
  WORD nFileExtension;      // out: where the extension starts, 0 when there is none
  LPCSTR lpstrDefExt;       // extension without '.' added to a name typed without one, or null
};

// Runs the chooser as a modal window over the owner; TRUE with the chosen file's full name in
// Windows form ("C:\GAME\MYGAME.QSG"), FALSE when cancelled or on an error.
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);
// Why the last chooser returned FALSE: 0 when the player cancelled.
DWORD CommDlgExtendedError();

} // namespace win
