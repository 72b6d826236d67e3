// The static control: a text or an icon on the background its parent gives.
#include "platform/controls/static.h"

#include "platform/controls/control_impl.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/user/cursor.h"
#include "platform/user/dialog.h"
#include "platform/user/paint.h"

namespace win::detail {
namespace {

constexpr char CLASS_NAME[] = "static";

// Only the icon branch of paint needs the instance, and created stores it from the CREATESTRUCT,
// so an icon cannot be loaded before then.
struct StaticState : ControlState {
  void created(const CREATESTRUCT& cs) override { instance = cs.hInstance; }

  HINSTANCE instance = nullptr; // whose resources an icon comes from
};

void paint(HWND hwnd)
{
  PAINTSTRUCT ps;
  const HDC hdc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
  const HBRUSH brush = control_colours(hwnd, hdc, WM_CTLCOLORSTATIC);
  FillRect(hdc, &client, brush);
  // The low four bits hold one kind, not separate flags: SS_ICON is 3, which is also SS_CENTER |
  // SS_RIGHT, so the whole value is compared. A style of 0x0082 gives 2, right-aligned, with
  // SS_NOPREFIX read separately.
  if ((style & 0x0F) == SS_ICON) {
    const StaticState* s = control_state<StaticState>(hwnd);
    // Without a state, an instance or a loadable icon, only the background is painted.
    if (const HICON icon = s && s->instance ? LoadIcon(s->instance, control_text(hwnd).c_str()) : nullptr)
      DrawIcon(hdc, 0, 0, icon);
  } else {
    control_select_font(hwnd, hdc);
    const UINT align = (style & 0x0F) == SS_CENTER ? DT_CENTER : (style & 0x0F) == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    draw_label(hdc, control_text(hwnd), client, align | DT_WORDBREAK | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0),
               IsWindowEnabled(hwnd) != FALSE);
  }
  EndPaint(hwnd, &ps);
}

LRESULT static_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  // When control_open returns false, its result is the final answer and the switch is not reached.
  if (!control_open<StaticState>(hwnd, message, wParam, lParam, paint, &result))
    return result;
  switch (message) {
  case WM_SETTEXT:
    // The default procedure stores the new text first; the invalidation then has the whole control
    // repainted with it.
    result = DefWindowProc(hwnd, message, wParam, lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return result;
  case WM_GETDLGCODE:
    return DLGC_STATIC;
  default:
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

} // namespace

void register_static_class() { register_control_class(CLASS_NAME, static_proc, 0); }

} // namespace win::detail
