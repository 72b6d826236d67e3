// The default window procedure.
#include "platform/gdi/dc.h"
#include "platform/host/host.h"
#include "platform/text_util.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/input_impl.h"
#include "platform/user/menu_impl.h"
#include "platform/user/paint.h"
#include "platform/controls/control_impl.h"
#include "platform/user/dialog.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Answers the messages that a window's own procedure leaves alone. Keys and menu bar clicks do not
// act at once: they become a WM_SYSCOMMAND sent to the top-level window, whose procedure may take
// it, and when it comes back to DefWindowProc, system_command carries it out. Questions about
// activation and the cursor go to a child's parent first. A handle that names no window gets 0.
LRESULT erase_background(HWND hwnd, HDC hdc)
{
  const Window* w = window_get(hwnd);
  if (!w || !w->cls->background)
    return 0;
  RECT client{};
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, w->cls->background);
  return 1;
}

LRESULT set_text(HWND hwnd, LPCSTR text)
{
  Window* w = window_get(hwnd);
  if (!w)
    return FALSE;
  w->text = text ? text : "";
  // Only the window that stands for the host window passes its text on as the host's title.
  if (w->host)
    host_set_title(w->text.c_str());
  host_request_present();
  return TRUE;
}

LRESULT system_command(HWND hwnd, WPARAM command, LPARAM lParam)
{
  const HWND top = top_level_of(hwnd);
  // The low four bits do not belong to the command and are masked off, so 0xF063 still counts as
  // 0xF060.
  switch (command & 0xFFF0) {
  case SC_CLOSE:
    // Sent as a request, so the window's procedure can refuse to close.
    SendMessage(top, WM_CLOSE, 0, 0);
    break;
  case SC_MINIMIZE:
    ShowWindow(top, SW_MINIMIZE);
    break;
  case SC_MAXIMIZE:
    ShowWindow(top, SW_SHOWMAXIMIZED);
    break;
  case SC_RESTORE:
    ShowWindow(top, SW_RESTORE);
    break;
  case SC_MOUSEMENU:
    menu_track(top, true, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, 0);
    break;
  // The long parameter is the character typed with Alt, or 0 when F10 or Alt alone opened the
  // menu.
  case SC_KEYMENU:
    menu_track(top, false, {}, static_cast<int>(lParam));
    break;
  default:
    break;
  }
  return 0;
}

LRESULT send_system_command(HWND hwnd, WPARAM command, LPARAM lParam)
{
  return SendMessage(top_level_of(hwnd), WM_SYSCOMMAND, command, lParam);
}

} // namespace
} // namespace win::detail

namespace win {

using namespace detail;

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  const Window* w = window_get(hwnd);
  if (!w)
    return 0;
  switch (message) {
  case WM_NCCREATE: {
    // The caption is stored here, so a procedure that keeps WM_NCCREATE to itself gets no text by
    // this way.
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    if (cs && cs->lpszName)
      window_get(hwnd)->text = cs->lpszName;
    return TRUE;
  }
  case WM_CANCELMODE:
    // A capture held by an unrelated window is left alone.
    if (const HWND holder = GetCapture(); holder && (holder == hwnd || IsChild(hwnd, holder)))
      ReleaseCapture();
    return 0;
  case WM_CLOSE:
    DestroyWindow(hwnd);
    return 0;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    // The empty pair marks the window as painted; without it WM_PAINT would keep coming.
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
  }
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORLISTBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSCROLLBAR:
  case WM_CTLCOLORSTATIC:
    return reinterpret_cast<LRESULT>(control_default_colours(message, reinterpret_cast<HDC>(wParam)));
  case WM_ERASEBKGND:
    return erase_background(hwnd, reinterpret_cast<HDC>(wParam));
  case WM_SETTEXT:
    return set_text(hwnd, reinterpret_cast<LPCSTR>(lParam));
  case WM_GETTEXT:
    return copy_text(w->text, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
  case WM_GETTEXTLENGTH:
    return static_cast<LRESULT>(w->text.size());
  case WM_ACTIVATE:
    // A nonzero high word means the window is minimized, and then it gets no focus.
    if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
      SetFocus(hwnd);
    return 0;
  case WM_MOUSEACTIVATE:
    if (is_child(*w)) {
      // A nonzero answer from the parent wins; a parent that also ends up here asks its own parent
      // in turn.
      if (const LRESULT answer = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam))
        return answer;
    }
    return MA_ACTIVATE;
  case WM_SETCURSOR:
    if (is_child(*w) && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam))
      return TRUE;
    // A class without a cursor leaves the shape in the client area as it is, for the program to
    // set.
    if (LOWORD(lParam) == HTCLIENT && w->cls->cursor) {
      SetCursor(w->cls->cursor);
      return TRUE;
    }
    if (LOWORD(lParam) != HTCLIENT)
      SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return FALSE;
  case WM_NCLBUTTONDOWN:
    if (wParam == HTMENU)
      send_system_command(hwnd, SC_MOUSEMENU, lParam);
    return 0;
  case WM_SYSKEYDOWN:
    // Bit 29 says that Alt is down. Bit 30 says that the key was down already, so holding F10 does
    // not open the menu again and again.
    if (wParam == VK_F4 && (lParam & (1 << 29)))
      send_system_command(hwnd, SC_CLOSE, 0);
    else if (wParam == VK_F10 && !(lParam & (1 << 30)))
      send_system_command(hwnd, SC_KEYMENU, 0);
    return 0;
  case WM_SYSKEYUP:
    if (wParam == VK_MENU && keyboard_alt_tapped())
      send_system_command(hwnd, SC_KEYMENU, 0);
    return 0;
  case WM_SYSCHAR:
    if (lParam & (1 << 29))
      send_system_command(hwnd, SC_KEYMENU, static_cast<LPARAM>(wParam));
    return 0;
  case WM_SYSCOMMAND:
    return system_command(hwnd, wParam, lParam);
  default:
    return 0;
  }
}

} // namespace win
