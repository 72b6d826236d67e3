// The cursor and icons.
#pragma once

#include "platform/windef.h"

namespace win {

// System cursors and icons, named by number.
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);

// A null instance loads a system cursor (IDC_ARROW, IDC_WAIT) or icon (IDI_APPLICATION);
// otherwise an icon of the program's resources (platform/user/resource.h).
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
// Draws the icon at the device context's point, mapping its colours to the palette's fixed colours.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);

// The display count: the cursor shows while it is 0 or more. Returns the new count. While the
// cursor is hidden and the program is active, the layer follows the mouse by its movements alone
// (a virtual cursor), so SetCursorPos and the positions read back are exact on every host.
int ShowCursor(BOOL show);
// Returns the cursor that was set; a null cursor hides it.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Screen coordinates; the cursor stays on the desktop.
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);

} // namespace win
