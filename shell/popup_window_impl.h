// The shell's popup windows over the main window (the board surface and the score): their
// classes and their making share one form.
#pragma once

#include "platform/user/window.h"

// A class of popups with double clicks, the application's icon and the arrow cursor, differing
// only in procedure and background (a stock object); nonzero on success.
int ui_register_popup_class(win::HINSTANCE instance, const char* class_name, win::WNDPROC procedure, int background);
// The popup at a screen point, owned by owner, shown and painted at once. When it cannot be made,
// "Cannot create window" with its name, and null.
win::HWND ui_create_popup(const char* class_name, const char* name, win::DWORD style, win::POINT at, win::SIZE size,
                          win::HWND owner);
