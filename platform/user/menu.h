// Menus and accelerators. Menus come from templates registered as resources (resource.h); the
// host window draws its menu in its non-client strip. Opening a menu, by mouse or keyboard
// (F10, Alt, Alt with a mnemonic), sends WM_INITMENU first; choosing an item posts WM_COMMAND.
#pragma once

#include "platform/user/messages.h"
#include "platform/user/resource.h"
#include "platform/windef.h"

namespace win {

HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
BOOL DestroyMenu(HMENU menu);
// Gives a top-level window its menu (null: none); the client area changes by the strip.
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL DrawMenuBar(HWND hwnd);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);

// Items by command (found in the popups too) or by position (MF_BYPOSITION). Each returns the
// item's previous state, or 0xFFFFFFFF when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
// MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_POPUP, MF_SEPARATOR; a popup's item count in bits 8-15.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Copies the item's text (at most size - 1 characters and the terminator); the characters copied,
// 0 for an unknown item.
int GetMenuString(HMENU menu, UINT item, LPSTR text, int size, UINT flags);

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
// When the key message matches an entry: WM_INITMENU to the window first if the command is an
// item of its menu, then WM_COMMAND (high word 1) unless that item is greyed or disabled, or the
// window minimized. Returns non-zero when the message was an accelerator.
int TranslateAccelerator(HWND hwnd, HACCEL table, const MSG* msg);

} // namespace win
