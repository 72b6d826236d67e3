// Window classes and windows: creation, the window tree, positions, show state, properties,
// texts, and the search for a window of another copy of the program.
//
// The program's first captioned top-level window is the host's window on the desktop; its
// caption and border belong to the host's window manager, and its non-client area is the menu
// strip. Every other top-level window is drawn inside it at its screen position.
#pragma once

#include "platform/user/messages.h"
#include "platform/windef.h"

namespace win {

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Class styles.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

struct CREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// SetWindowPos flags and insertion points.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);

// GetWindow relations.
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

// GetWindowLong and GetClassLong fields.
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWL_ID = -12;
inline constexpr int GCL_HBRBACKGROUND = -10;

struct WINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};

// The Windows 3.1 form of the placement record: the same fields at 16 bits, 22 bytes.
struct POINT16 {
  int16_t x;
  int16_t y;
};
struct RECT16 {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
};
struct WINDOWPLACEMENT16 {
  uint16_t length;
  uint16_t flags;
  uint16_t showCmd;
  POINT16 ptMinPosition;
  POINT16 ptMaxPosition;
  RECT16 rcNormalPosition;
};
static_assert(sizeof(WINDOWPLACEMENT16) == 22);

// Classes. Names compare without regard to case; a second class of a name is refused (0).
WORD RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCSTR class_name, HINSTANCE instance);
LONG_PTR GetClassLongPtr(HWND hwnd, int index);

// Creation and destruction. A popup or overlapped window's parent argument is its owner.
// A window whose WM_NCCREATE answers 0 or whose WM_CREATE answers -1 is not made (null).
HWND CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu_or_id, HINSTANCE instance, void* param);
HWND CreateWindow(LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menu_or_id, HINSTANCE instance, void* param);
// Destroys the window's owned windows, then the window and its children (WM_DESTROY parent first).
BOOL DestroyWindow(HWND hwnd);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The tree.
BOOL IsWindow(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
// The parent of a child window, or the owner of a popup.
HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetDesktopWindow();
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
// Stores a value in the window's extra bytes at the offset index (0 and up) and returns the value
// before; 0 when the class did not give the window bytes enough there. The negative indexes of the
// layer's fields cannot be changed this way.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);

// Positions. Window rectangles are in screen coordinates; the desktop is the display's usable area.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// Child positions are in the parent's client coordinates.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int width, int height, UINT flags);
BOOL BringWindowToTop(HWND hwnd);

// Show state.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
// Restores and activates a minimized window.
BOOL OpenIcon(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
// Refuses a record whose length is not its size, as the 16-bit system does.
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT16* placement);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

// Texts and properties.
BOOL SetWindowText(HWND hwnd, LPCSTR text);
BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data);
HANDLE GetProp(HWND hwnd, LPCSTR name);
HANDLE RemoveProp(HWND hwnd, LPCSTR name);

// Finds a top-level window by class (and title, when given) in this program, else in another copy
// of it run by the same user; the second kind of window can only be sent messages.
HWND FindWindow(LPCSTR class_name, LPCSTR title);
// The previous-instance argument of WinMain for a program that runs as the module: non-null when
// another copy of it already runs for this user. The first copy holds the module until it ends.
HINSTANCE GetPreviousInstance(LPCSTR module_name);

} // namespace win
