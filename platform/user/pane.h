// Client panes: modeless dialogs that are children of a window, laid out in it by their kind and
// given the dialog manager's keys from the program's own message loop.
#pragma once

#include "platform/user/dialog.h"

namespace win {

// Kinds a pane answers to the kind query; the layout ignores other answers.
inline constexpr int PANE_KIND_TOP = 1;
inline constexpr int PANE_KIND_BOTTOM = 2;
inline constexpr int PANE_KIND_LEFT = 3;
inline constexpr int PANE_KIND_RIGHT = 4;
inline constexpr int PANE_KIND_FILL = 5;
inline constexpr int PANE_KIND_DIALOG = 6;

// The registered message that asks a window its pane kind: lParam points to the int it is written to.
inline constexpr char PANE_KIND_QUERY[] = "BLDToolbarMessage";

// The template as a borderless visible child of the parent (WS_CHILD | WS_VISIBLE |
// WS_CLIPSIBLINGS), modeless, given the focus; null when it cannot be made.
HWND PaneCreate(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc, LPARAM param);
// The same through a procedure instance (the Windows 3.1 form, see CreateDialog).
HWND PaneCreate(HINSTANCE instance, LPCSTR template_name, HWND parent, FARPROC proc);
// The list of panes whose keys the program's loop offers to the dialog manager.
bool PaneListAdd(HWND pane);
void PaneListRemove(HWND pane);
// Offers the message to every listed pane's IsDialogMessage; TRUE when one took it.
BOOL PaneTranslateMessage(MSG* msg);
// Sizes the pane's parent so that its client area holds the pane exactly, the pane at its origin.
BOOL PaneFitParent(HWND pane);
// Lays out the window's child panes by kind, in the order they were made: each top or bottom
// pane across what is left of the client area in its own height, each left or right one in its
// own width, and the first fill pane in the rest.
void PaneLayout(HWND parent);
// Gives the focus to the window's first child pane (the first made); FALSE when it has none.
BOOL PaneFocus(HWND parent);

} // namespace win
