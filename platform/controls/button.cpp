// The button control: pressed by the mouse or the space bar, clicked when released over itself;
// check boxes and radio buttons keep their check mark, group boxes only frame their group.
#include "platform/controls/button.h"

#include "platform/controls/control_impl.h"
#include "platform/controls/owner_draw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/user/cursor.h"
#include "platform/user/dialog.h"
#include "platform/user/focus_impl.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/system_colours.h"

namespace win::detail {
namespace {

constexpr char CLASS_NAME[] = "button";
constexpr int BOX_SIZE = 13;

// Attached at WM_NCCREATE. While the mouse button is held, tracking stays true even outside the
// button, and pushed follows whether the pointer is over it.
struct ButtonState : ControlState {
  WPARAM check = BST_UNCHECKED;
  bool pushed = false;     // shown pressed
  bool tracking = false;   // the mouse button went down on it
  bool focused = false;
};

// Read from the style each time, because BM_SETSTYLE can change the type of a living button.
DWORD type_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)) & BS_TYPEMASK; }

bool is_push(DWORD type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON; }
bool is_radio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

void set_pushed(HWND hwnd, ButtonState& s, bool pushed)
{
  // Mouse moves call this repeatedly; only a real change repaints.
  if (s.pushed == pushed)
    return;
  s.pushed = pushed;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Clears the other auto radio buttons of the button's group.
void uncheck_group(HWND hwnd)
{
  const HWND dialog = GetParent(hwnd);
  // The group is walked as a ring, so the loop ends on coming back to the starting button or on
  // finding no next one.
  for (HWND other = GetNextDlgGroupItem(dialog, hwnd, FALSE); other && other != hwnd;
       other = GetNextDlgGroupItem(dialog, other, FALSE)) {
    // BM_SETCHECK only sets the mark and does not pass through click, so the cleared buttons send
    // no BN_CLICKED.
    if (type_of(other) == BS_AUTORADIOBUTTON && window_get(other)->control)
      SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// What a click does before the parent hears of it.
void click(HWND hwnd)
{
  ButtonState* s = control_state<ButtonState>(hwnd);
  if (!s)
    return;
  switch (type_of(hwnd)) {
  case BS_AUTOCHECKBOX:
    // Goes through the message so that the change also repaints. Only the automatic types change
    // their own mark; for plain check boxes and radio buttons that is left to the parent.
    SendMessage(hwnd, BM_SETCHECK, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    break;
  case BS_AUTORADIOBUTTON:
    SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
    uncheck_group(hwnd);
    break;
  default:
    break;
  }
  // Sent last: the parent already reads the new mark, and its handler may destroy the button, so
  // the state is not touched afterwards.
  control_notify(hwnd, BN_CLICKED);
}

void paint_push(HWND hwnd, HDC hdc, const ButtonState& s, const RECT& client)
{
  control_colours(hwnd, hdc, WM_CTLCOLORBTN);
  const bool is_default = type_of(hwnd) == BS_DEFPUSHBUTTON;
  draw_button_edge(hdc, client, s.pushed, is_default);
  RECT text = client;
  // Moving the label one pixel right and down makes it sink with the pressed edge.
  if (s.pushed)
    text = {text.left + 1, text.top + 1, text.right + 1, text.bottom + 1};
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, COLOUR_TEXT);
  control_select_font(hwnd, hdc);
  draw_label(hdc, control_text(hwnd), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, IsWindowEnabled(hwnd) != FALSE);
  if (s.focused) {
    // The default button's focus rectangle sits one pixel further in.
    const int in = is_default ? 4 : 3;
    const RECT focus{client.left + in, client.top + in, client.right - in, client.bottom - in};
    DrawFocusRect(hdc, &focus);
  }
}

void paint_mark(HDC hdc, const RECT& box, bool radio, bool checked)
{
  if (!radio) {
    fill_colour(hdc, box, RGB(255, 255, 255));
    draw_sunken_edge(hdc, box);
    if (checked) {
      // A tick of three-pixel-high strokes.
      for (int i = 0; i < 7; ++i) {
        const int x = box.left + 3 + i;
        // Columns 0 to 2 go down, at 5, 6 and 7 below the top; columns 3 to 6 climb back through
        // 6, 5, 4 and 3.
        const int y = i < 3 ? box.top + 5 + i : box.top + 7 - (i - 2);
        fill_colour(hdc, {x, y, x + 1, y + 3}, COLOUR_TEXT);
      }
    }
    return;
  }
  // A disc with a sunken rim, row by row.
  const int n = BOX_SIZE - 1;
  // Half the disc's width in each row: the first row spans 4 pixels, the middle four rows all 12.
  static constexpr int half_width[12] = {2, 4, 5, 5, 6, 6, 6, 6, 5, 5, 4, 2};
  for (int row = 0; row < n; ++row) {
    const int cx = box.left + n / 2;
    const int w = half_width[row];
    const int y = box.top + row;
    // The full row is drawn in the rim colour, dark above and light below, which makes the disc
    // look sunken.
    fill_colour(hdc, {cx - w, y, cx + w, y + 1}, row < n / 2 ? COLOUR_SHADOW : COLOUR_HIGHLIGHT_3D);
    // White covers all but one pixel at each end, leaving the rim; the first and last rows stay
    // rim throughout.
    if (row > 0 && row < n - 1)
      fill_colour(hdc, {cx - w + 1, y, cx + w - 1, y + 1}, RGB(255, 255, 255));
  }
  // A 4 by 4 dot in the middle of the 12-pixel disc.
  if (checked)
    fill_colour(hdc, {box.left + 4, box.top + 4, box.left + 8, box.top + 8}, COLOUR_TEXT);
}

void paint_check(HWND hwnd, HDC hdc, const ButtonState& s, const RECT& client)
{
  const HBRUSH brush = control_colours(hwnd, hdc, WM_CTLCOLORSTATIC);
  FillRect(hdc, &client, brush);
  // Centres the box: in a client area 21 pixels high it starts 4 below the top.
  const int top = client.top + (client.bottom - client.top - BOX_SIZE) / 2;
  const RECT box{client.left, top, client.left + BOX_SIZE, top + BOX_SIZE};
  paint_mark(hdc, box, is_radio(type_of(hwnd)), s.check == BST_CHECKED);
  control_select_font(hwnd, hdc);
  const std::string text = control_text(hwnd);
  const SIZE size = text_size(hwnd, text);
  RECT label{box.right + 4, client.top, client.right, client.bottom};
  draw_label(hdc, text, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE, IsWindowEnabled(hwnd) != FALSE);
  if (s.focused && !text.empty()) {
    const int y = client.top + (client.bottom - client.top - size.cy) / 2;
    // The rectangle surrounds the text only, cut at the client edge when the label is longer than
    // the button.
    const RECT focus{label.left - 1, y, std::min(label.left + size.cx + 1, client.right), y + size.cy};
    DrawFocusRect(hdc, &focus);
  }
}

void paint_group(HWND hwnd, HDC hdc, const RECT& client)
{
  const HBRUSH brush = control_colours(hwnd, hdc, WM_CTLCOLORSTATIC);
  const std::string text = control_text(hwnd);
  // Without a caption, "X" still supplies a text height, so the frame's top line stays at the same
  // level.
  const SIZE size = text_size(hwnd, text.empty() ? "X" : text);
  // The top line runs through the middle of the caption: text 16 high puts it 8 pixels down.
  const int line = client.top + size.cy / 2;
  const RECT frame{client.left, line, client.right, client.bottom};
  // The etched look comes from dark lines with light ones one pixel further right and down. The
  // order matters at the corners, where later fills cover earlier ones.
  fill_colour(hdc, {frame.left, frame.top, frame.right - 1, frame.top + 1}, COLOUR_SHADOW);
  fill_colour(hdc, {frame.left, frame.top, frame.left + 1, frame.bottom - 1}, COLOUR_SHADOW);
  fill_colour(hdc, {frame.left + 1, frame.top + 1, frame.right - 2, frame.top + 2}, COLOUR_HIGHLIGHT_3D);
  fill_colour(hdc, {frame.left + 1, frame.top + 1, frame.left + 2, frame.bottom - 2}, COLOUR_HIGHLIGHT_3D);
  fill_colour(hdc, {frame.left, frame.bottom - 2, frame.right, frame.bottom - 1}, COLOUR_SHADOW);
  fill_colour(hdc, {frame.right - 2, frame.top, frame.right - 1, frame.bottom}, COLOUR_SHADOW);
  fill_colour(hdc, {frame.left, frame.bottom - 1, frame.right, frame.bottom}, COLOUR_HIGHLIGHT_3D);
  fill_colour(hdc, {frame.right - 1, frame.top, frame.right, frame.bottom}, COLOUR_HIGHLIGHT_3D);
  if (text.empty())
    return;
  // Blanks the frame line behind the caption with 2 pixels to spare on each side: for text 40 wide
  // it clears 8 to 52 and the text starts at 10.
  RECT label{client.left + 8, client.top, client.left + 8 + size.cx + 4, client.top + size.cy};
  FillRect(hdc, &label, brush);
  label.left += 2;
  control_select_font(hwnd, hdc);
  draw_label(hdc, text, label, DT_LEFT | DT_SINGLELINE, IsWindowEnabled(hwnd) != FALSE);
}

void paint_owner_drawn(HWND hwnd, HDC hdc, const ButtonState& s, const RECT& client)
{
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(control_id(hwnd));
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = (s.pushed ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) | (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
  item.hwndItem = hwnd;
  item.hDC = hdc;
  item.rcItem = client;
  // The structure lives on this stack frame, so the parent may use its pointer only while handling
  // the message.
  if (const HWND parent = GetParent(hwnd))
    SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// BeginPaint and EndPaint run even when there is no state; without them the window would stay
// marked for painting.
void paint(HWND hwnd)
{
  PAINTSTRUCT ps;
  const HDC hdc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  if (const ButtonState* s = control_state<ButtonState>(hwnd)) {
    const DWORD type = type_of(hwnd);
    if (is_push(type))
      paint_push(hwnd, hdc, *s, client);
    else if (type == BS_GROUPBOX)
      paint_group(hwnd, hdc, client);
    else if (type == BS_OWNERDRAW)
      paint_owner_drawn(hwnd, hdc, *s, client);
    else
      paint_check(hwnd, hdc, *s, client);
  }
  EndPaint(hwnd, &ps);
}

// Tells the dialog code how to treat the button: which push button is the default, which ones can
// become it, and which belong to a radio group.
LRESULT dialog_code(HWND hwnd)
{
  switch (type_of(hwnd)) {
  case BS_DEFPUSHBUTTON:
    return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  case BS_PUSHBUTTON:
  case BS_OWNERDRAW:
    return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  case BS_RADIOBUTTON:
  case BS_AUTORADIOBUTTON:
    return DLGC_BUTTON | DLGC_RADIOBUTTON;
  case BS_GROUPBOX:
    return DLGC_STATIC;
  default:
    return DLGC_BUTTON;
  }
}

bool inside(HWND hwnd, LPARAM lParam)
{
  RECT client{};
  GetClientRect(hwnd, &client);
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  // The right and bottom edges are outside: in a client area 75 wide, x = 74 counts and 75 does
  // not. With the mouse captured, coordinates can also be negative.
  return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

LRESULT mouse(HWND hwnd, ButtonState& s, UINT message, LPARAM lParam)
{
  switch (message) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    SetFocus(hwnd);
    // Taking the focus sends messages whose handlers may destroy the button; its state must not be
    // touched then.
    if (!window_get(hwnd))
      return 0;
    // Capture brings moves and the release here even when the pointer has left the button.
    SetCapture(hwnd);
    s.tracking = true;
    set_pushed(hwnd, s, true);
    return 0;
  case WM_MOUSEMOVE:
    if (s.tracking)
      set_pushed(hwnd, s, inside(hwnd, lParam));
    return 0;
  // The release, the one other message that button_proc passes on.
  default: {
    if (!s.tracking)
      return 0;
    s.tracking = false;
    // Saved before the press is undone, because clearing it and losing capture both reset pushed.
    // A release outside finds it false and does not click.
    const bool clicked = s.pushed;
    set_pushed(hwnd, s, false);
    ReleaseCapture();
    if (clicked)
      click(hwnd);
    return 0;
  }
  }
}

LRESULT button_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  if (control_common_message(hwnd, message, wParam, lParam, &result))
    return result;
  // Null until WM_NCCREATE has attached the state, and messages can arrive before that.
  ButtonState* s = control_state<ButtonState>(hwnd);
  if (message == WM_NCCREATE) {
    control_attach(hwnd, std::make_shared<ButtonState>());
    // A group box only frames its group: clicks go to what lies below it.
    if ((reinterpret_cast<const CREATESTRUCT*>(lParam)->style & BS_TYPEMASK) == BS_GROUPBOX)
      window_get(hwnd)->mouse_transparent = true;
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  // A group box handles painting, text and its dialog code here, so it never reaches the mouse,
  // key and check handling below.
  if (!s || type_of(hwnd) == BS_GROUPBOX) {
    if (message == WM_PAINT) {
      paint(hwnd);
      return 0;
    }
    if (message == WM_GETDLGCODE)
      return DLGC_STATIC;
    if (message == WM_SETTEXT) {
      result = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    return message == WM_ERASEBKGND ? 1 : DefWindowProc(hwnd, message, wParam, lParam);
  }
  switch (message) {
  case WM_PAINT:
    paint(hwnd);
    return 0;
  // Claims the background is erased, which leaves all drawing to WM_PAINT and avoids flicker.
  case WM_ERASEBKGND:
    return 1;
  case WM_SETTEXT:
    result = DefWindowProc(hwnd, message, wParam, lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return result;
  case WM_GETDLGCODE:
    return dialog_code(hwnd);
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
  case WM_MOUSEMOVE:
  case WM_LBUTTONUP:
    return mouse(hwnd, *s, message, lParam);
  // Capture taken away in mid-press cancels it without a click.
  case WM_CAPTURECHANGED:
    s->tracking = false;
    set_pushed(hwnd, *s, false);
    return 0;
  case WM_KEYDOWN:
    if (wParam == VK_SPACE)
      set_pushed(hwnd, *s, true);
    return 0;
  case WM_KEYUP:
    // Clicks only if the space bar's press still holds; a mouse press in progress decides on its
    // own release.
    if (wParam == VK_SPACE && s->pushed && !s->tracking) {
      set_pushed(hwnd, *s, false);
      click(hwnd);
    }
    return 0;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    s->focused = message == WM_SETFOCUS;
    // Losing the focus cancels a press made with the space bar, since its key-up will go
    // elsewhere. A mouse press goes on under capture.
    if (!s->focused && !s->tracking)
      set_pushed(hwnd, *s, false);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
  case BM_CLICK:
    click(hwnd);
    return 0;
  case BM_GETCHECK:
    return static_cast<LRESULT>(s->check);
  case BM_SETCHECK:
    // Keeps the low two bits and repaints only on a change. The parent is not notified, which
    // uncheck_group relies on.
    if (s->check != (wParam & 3)) {
      s->check = wParam & 3;
      InvalidateRect(hwnd, nullptr, FALSE);
    }
    return 0;
  case BM_GETSTATE:
    // Added up as bits: checked, pressed and focused together give 1 + 4 + 8 = 13.
    return static_cast<LRESULT>(s->check) | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0);
  case BM_SETSTATE:
    set_pushed(hwnd, *s, wParam != 0);
    return 0;
  case BM_SETSTYLE:
    if (Window* w = window_get(hwnd)) {
      // Replaces the type bits alone; visibility, tab stop and the other styles stay. The low word
      // of lParam asks for a repaint.
      w->style = (w->style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
      if (LOWORD(static_cast<uintptr_t>(lParam)))
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return 0;
  default:
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

} // namespace

// With CS_DBLCLKS the second of two quick presses arrives as WM_LBUTTONDBLCLK, which mouse treats
// as an ordinary press, so both count.
void register_button_class() { register_control_class(CLASS_NAME, button_proc, CS_DBLCLKS); }

} // namespace win::detail
