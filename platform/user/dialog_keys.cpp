// The dialog manager's keyboard: Tab and Shift+Tab between tab stops, arrows within a group,
// Enter to the default button, Escape to Cancel, and mnemonics.
#include <string>

#include "platform/controls/button.h"
#include "platform/controls/edit.h"
#include "platform/text_util.h"
#include "platform/user/dialog_impl.h"
#include "platform/user/input.h"
#include "platform/user/msgbox.h"

namespace win::detail {
namespace {

// Lets the keyboard drive a dialog. IsDialogMessage finds the control that holds the focus, asks
// it through WM_GETDLGCODE which keys it keeps, and either acts on the message or dispatches it as
// usual. Focus moves go through dialog_set_focus, so the default button's look stays in step with
// the focus. The order of the dialog's child windows is the tab order, and the searches walk that
// list.
DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

bool usable(HWND control) { return IsWindowVisible(control) && IsWindowEnabled(control); }

LRESULT code_of(HWND control) { return control ? SendMessage(control, WM_GETDLGCODE, 0, 0) : 0; }

// The dialog's controls in tab order.
std::vector<HWND> controls_of(HWND dialog)
{
  std::vector<HWND> controls;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    controls.push_back(c);
  return controls;
}

// The control of the dialog that holds the window (the window itself, or its ancestor).
HWND control_holding(HWND dialog, HWND hwnd)
{
  // Climbs until the parent is the dialog, so focus in a window nested inside a control counts as
  // that control's. Focus on the dialog itself or outside it gives null.
  while (hwnd && GetParent(hwnd) != dialog && IsChild(dialog, hwnd))
    hwnd = GetParent(hwnd);
  return hwnd && GetParent(hwnd) == dialog ? hwnd : nullptr;
}

// The push button that Enter presses: the focused one, else the default one.
int enter_target(HWND dialog, HWND focus)
{
  if (focus && (code_of(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
    return GetDlgCtrlID(focus);
  const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
  // An answer without the mark in its high word means there is no default, and Enter then presses
  // IDOK.
  return HIWORD(static_cast<uintptr_t>(def)) == DC_HASDEFID ? LOWORD(static_cast<uintptr_t>(def)) : IDOK;
}

void press(HWND dialog, int id)
{
  const HWND button = GetDlgItem(dialog, id);
  // A disabled button swallows the key. When no control has the id the command is still sent, with
  // a null control, so Escape works in a dialog without a Cancel button.
  if (button && !IsWindowEnabled(button))
    return;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

char mnemonic_of(const std::string& text)
{
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    // A doubled ampersand is a literal one and both characters are skipped: "A && &B" gives B. An
    // ampersand at the very end is no mnemonic.
    if (text[i] == '&') {
      if (text[i + 1] != '&')
        return ascii_upper(text[i + 1]);
      ++i;
    }
  }
  return 0;
}

std::string text_of(HWND control)
{
  char buffer[256];
  const LRESULT n = SendMessage(control, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  return std::string(buffer, static_cast<size_t>(std::max<LRESULT>(n, 0)));
}

// A control whose text has the mnemonic, after the focused one: a button is clicked, any other
// control (a label) gives the focus to the next tab stop after it.
bool take_mnemonic(HWND dialog, HWND focus, char ch)
{
  const std::vector<HWND> controls = controls_of(dialog);
  const auto n = controls.size();
  size_t start = 0;
  for (size_t i = 0; i < n; ++i) {
    if (controls[i] == focus)
      start = i + 1;
  }
  for (size_t k = 0; k < n; ++k) {
    // The focused control is examined last, so another control with the same letter gets its turn:
    // with five controls and the focus on index 3 the order is 4, 0, 1, 2, 3. Without a focused
    // control it starts at 0.
    const HWND c = controls[(start + k) % n];
    if (!usable(c) || mnemonic_of(text_of(c)) != ascii_upper(ch))
      continue;
    const LRESULT code = code_of(c);
    if (code & DLGC_STATIC) {
      if ((code & DLGC_BUTTON) == 0 || (style_of(c) & BS_TYPEMASK) == BS_GROUPBOX) {
        if (const HWND next = GetNextDlgTabItem(dialog, c, FALSE))
          dialog_set_focus(dialog, next);
        return true;
      }
    }
    // A control that reports neither static nor button is passed over even when its text has the
    // letter, and the search goes on.
    if (code & DLGC_BUTTON) {
      dialog_set_focus(dialog, c);
      SendMessage(c, BM_CLICK, 0, 0);
      return true;
    }
  }
  return false;
}

void move_in_group(HWND dialog, HWND focus, bool previous)
{
  const HWND next = GetNextDlgGroupItem(dialog, focus, previous);
  if (!next || next == focus)
    return;
  dialog_set_focus(dialog, next);
  const LRESULT code = code_of(next);
  // Arrowing onto an automatic radio button also checks it, through the click; other controls only
  // get the focus.
  if ((code & DLGC_RADIOBUTTON) && (style_of(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
    SendMessage(next, BM_CLICK, 0, 0);
}

bool key_down(HWND dialog, HWND focus, WPARAM key)
{
  const LRESULT code = code_of(focus);
  if (code & DLGC_WANTALLKEYS)
    return false;
  switch (key) {
  case VK_TAB:
    if (code & DLGC_WANTTAB)
      return false;
    if (const HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0))
      dialog_set_focus(dialog, next);
    return true;
  case VK_LEFT:
  case VK_UP:
  case VK_RIGHT:
  case VK_DOWN:
    if (code & DLGC_WANTARROWS)
      return false;
    move_in_group(dialog, focus, key == VK_LEFT || key == VK_UP);
    return true;
  case VK_RETURN:
    press(dialog, enter_target(dialog, focus));
    return true;
  case VK_ESCAPE:
    press(dialog, IDCANCEL);
    return true;
  default:
    return false;
  }
}

} // namespace

HWND dialog_first_tab_stop(HWND dialog)
{
  for (HWND c : controls_of(dialog)) {
    if ((style_of(c) & WS_TABSTOP) && usable(c))
      return c;
  }
  return nullptr;
}

void dialog_set_focus(HWND dialog, HWND control)
{
  const LRESULT code = code_of(control);
  DialogState* s = dialog_state(dialog);
  if (s) {
    // The default button's look goes to a focused push button and back when the focus leaves them.
    const HWND def = GetDlgItem(dialog, s->default_id);
    for (HWND c : controls_of(dialog)) {
      const LRESULT other = code_of(c);
      // When the new control is a push button, only it may have the default look; otherwise the
      // look returns to the button with default_id. With OK as the default, focusing Help makes
      // Help default and OK plain, and moving on to an edit reverses that.
      const bool should_be_default = (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) ? c == control : c == def;
      if ((other & DLGC_DEFPUSHBUTTON) && !should_be_default)
        SendMessage(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      else if ((other & DLGC_UNDEFPUSHBUTTON) && should_be_default && (style_of(c) & BS_TYPEMASK) == BS_PUSHBUTTON)
        SendMessage(c, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
    s->saved_focus = control;
  }
  SetFocus(control);
  if (code & DLGC_HASSETSEL)
    SendMessage(control, EM_SETSEL, 0, -1);
}

} // namespace win::detail

namespace win {

using namespace detail;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
  const std::vector<HWND> controls = controls_of(dialog);
  const auto n = static_cast<long>(controls.size());
  // These starts suit a control that is not in the list: forward begins at index 0, backward at
  // the last one.
  long at = previous ? 0 : -1;
  for (long i = 0; i < n; ++i) {
    if (controls[static_cast<size_t>(i)] == control)
      at = i;
  }
  for (long k = 1; k <= n; ++k) {
    // A C++ remainder keeps its sign, hence the added n: going back from index 0 of 4, -1 % 4 is
    // -1 and becomes 3. The last step comes back to the control itself, the answer when it is the
    // only usable tab stop.
    const long i = ((previous ? at - k : at + k) % n + n) % n;
    const HWND c = controls[static_cast<size_t>(i)];
    if ((style_of(c) & WS_TABSTOP) && usable(c))
      return c;
  }
  return nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
  const std::vector<HWND> controls = controls_of(dialog);
  const auto n = static_cast<long>(controls.size());
  long at = -1;
  for (long i = 0; i < n; ++i) {
    if (controls[static_cast<size_t>(i)] == control)
      at = i;
  }
  if (at < 0)
    return nullptr;
  // The group runs from a control with WS_GROUP to the control before the next one.
  long first = at;
  while (first > 0 && !(style_of(controls[static_cast<size_t>(first)]) & WS_GROUP))
    --first;
  long last = at;
  while (last + 1 < n && !(style_of(controls[static_cast<size_t>(last + 1)]) & WS_GROUP))
    ++last;
  const long size = last - first + 1;
  for (long k = 1; k <= size; ++k) {
    // The same wrap, counted from the start of the group: in a group at 2..4, forward from 4 gives
    // offset 3 % 3 = 0, so 2, and back from 2 gives 4.
    const long i = first + (((at - first) + (previous ? -k : k)) % size + size) % size;
    const HWND c = controls[static_cast<size_t>(i)];
    if (usable(c) && !(code_of(c) & DLGC_STATIC))
      return c;
  }
  return control;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg)
{
  if (!msg || !window_get(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
    return FALSE;
  const HWND focus = control_holding(dialog, GetFocus());
  const LRESULT code = code_of(focus);
  bool taken = false;
  switch (msg->message) {
  case WM_KEYDOWN:
    taken = key_down(dialog, focus, msg->wParam);
    break;
  case WM_CHAR:
    if (code & DLGC_WANTALLKEYS)
      break;
    // Tab, Enter and Escape acted as keys; their characters go nowhere.
    if (msg->wParam == '\r' || msg->wParam == 0x1B || (msg->wParam == '\t' && !(code & DLGC_WANTTAB))) {
      taken = true;
      break;
    }
    // A control that wants characters keeps plain letters; elsewhere a letter is a mnemonic
    // without Alt. WM_SYSCHAR skips this test, so Alt with a letter works from there too.
    if (!(code & DLGC_WANTCHARS))
      taken = take_mnemonic(dialog, focus, static_cast<char>(msg->wParam));
    break;
  case WM_SYSCHAR:
    taken = take_mnemonic(dialog, focus, static_cast<char>(msg->wParam));
    break;
  default:
    break;
  }
  if (!taken) {
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  // TRUE even when the message was no dialog key, because it was dispatched here; the caller must
  // not dispatch it again.
  return TRUE;
}

} // namespace win
