// Invalid areas and visibility, shared by windows, painting and drawing.
#pragma once

#include "platform/gdi/gdi_impl.h"
#include "platform/gdi/region.h"
#include "platform/windef.h"

namespace win::detail {

// Invalidates the window and its children entirely, with erasing.
void invalidate_tree(HWND hwnd);
// Invalidates whatever lies under a screen rectangle that a window uncovered.
void expose_screen_rect(const RECT& screen);
// A visible window that has something to paint (within filter, when given), or null.
HWND paint_next_window(HWND filter);
// What is visible of the window (client area or whole window) on the screen, in screen
// coordinates: inside its ancestors and the host window, less the windows above it.
Region visible_region(HWND hwnd, bool client_only);
// A device context of the window placed by the window manager (the desktop's: the screen).
HDC window_dc_create(HWND hwnd, DcKind kind);

} // namespace win::detail
