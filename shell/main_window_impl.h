// The main window's procedure and the operations the shell's other modules call on it.
#pragma once

#include "platform/windef.h"

win::LRESULT BLDMainWndProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
win::LRESULT BLD_MainDefProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

int mainwin_on_create(win::HWND window);
int mainwin_on_size(win::HWND window);
int mainwin_paint(win::HWND window);
// Sets the check marks of the options (start-up, after the options have been read).
void mainwin_check_menu_items();

win::HWND mainwin_handle();
// Gives the main window the keyboard focus.
void mainwin_focus();
// Marks the whole client area for repainting, with erasing.
void mainwin_invalidate();

// The first WM_PAINT hands the client rectangle to the renderer but draws no scene.
extern int mainwin_skip_first_paint;

void mainwin_reset();
