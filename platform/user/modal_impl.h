// What the layer's modal windows share (message boxes, file choosers): their place over the
// owner, the disabled owner, and the nested message loop.
#pragma once

#include <vector>

#include "platform/windef.h"

namespace win::detail {

// The outer size of a popup of this style whose client area has the given size.
SIZE modal_frame_size(DWORD style, SIZE client);
// Centres a window of this style and size over the owner (or the host window, or the desktop),
// inside the host window when it is drawn there.
RECT modal_place(HWND owner, DWORD style, SIZE size);
// Disables the owner, or with every_window and no owner every top-level window; returns the
// windows it disabled, for modal_enable.
std::vector<HWND> modal_disable(HWND owner, bool every_window);
void modal_enable(const std::vector<HWND>& disabled);
// Dispatches messages until done is set or the window is gone; a WM_QUIT that arrives is posted
// again for the outer loop. A dialog's keys go to IsDialogMessage first. True when the loop ended
// by done.
bool modal_loop(HWND window, const bool& done, bool dialog_keys = false);

} // namespace win::detail
