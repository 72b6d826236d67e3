// Dialogs from templates: creation, the default dialog procedure, the modal loop, and the calls
// on a dialog's controls.
#include "platform/user/dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/controls/button.h"
#include "platform/controls/edit.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font_impl.h"
#include "platform/gdi/gdi_impl.h"
#include "platform/gdi/text.h"
#include "platform/host/host.h"
#include "platform/rect.h"
#include "platform/text_util.h"
#include "platform/user/class_impl.h"
#include "platform/user/dialog_impl.h"
#include "platform/user/focus_impl.h"
#include "platform/user/input.h"
#include "platform/user/modal_impl.h"
#include "platform/user/msgbox.h"
#include "platform/user/nonclient_impl.h"
#include "platform/user/paint.h"
#include "platform/user/resource_impl.h"
#include "platform/user/window.h"

namespace win::detail {
namespace {

// Builds dialogs from templates, gives their messages default handling and runs the modal ones.
// The creating calls all end in create_dialog, which makes the frame, attaches a shared
// DialogState, adds the controls and only then sends WM_INITDIALOG. From there DefDlgProc offers
// each message to the dialog's procedure and passes what it leaves to default_handling. For a
// modal dialog run_modal also disables other windows and loops until EndDialog has set the ended
// flag. The calls on controls mostly find the control by its id and send it a message.
constexpr char DIALOG_CLASS[] = "#32770";

LRESULT dialog_window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  return DefDlgProc(hwnd, message, wParam, lParam);
}

// The template's font, or null for the System font.
HFONT template_font(const DialogResource& t)
{
  if (t.font_face.empty() || equal_nocase(t.font_face, "System"))
    return nullptr;
  LOGFONT lf{};
  // Turns points (72 to the inch) into pixels (96 to the inch); the minus asks for a character
  // height, not a cell height. A missing size counts as 8 points: 8 * 96 / 72 gives 10.
  lf.lfHeight = -(t.font_points > 0 ? t.font_points : 8) * 96 / 72;
  lf.lfWeight = FW_NORMAL;
  copy_text(t.font_face, lf.lfFaceName, LF_FACESIZE);
  return CreateFontIndirect(&lf);
}

// Average character width (rounded as Windows does) and cell height of the font. The System
// font's are those of the display's System font that templates are laid out for, whatever the
// width of the host's face standing in for it.
SIZE base_units_of(HFONT font)
{
  if (!font)
    return {8, 16};
  const HFONT f = font;
  FontMetrics metrics{};
  int width = 0;
  if (!font_metrics(f, &metrics) || !font_text_width(f, BASE_UNIT_SAMPLE, &width))
    return {8, 16};
  // At least 1 each, since a zero would shrink every control to nothing.
  return {std::max(1, average_width_of_sample(width)), std::max(1, metrics.cell_height)};
}

// A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height:
// with a base of 8 by 16, right 50 and bottom 14 become 100 and 28. Edges are converted, not
// sizes, so two controls that share an edge in the template still share it after rounding.
RECT to_pixels(const RECT& units, SIZE base)
{
  return {units.left * base.cx / 4, units.top * base.cy / 8, units.right * base.cx / 4, units.bottom * base.cy / 8};
}

// A top-level dialog larger than the host window grows it (within the desktop), so that the
// dialog, drawn inside it, is not cut.
void grow_host_to_hold(SIZE size)
{
  const HWND host = host_window();
  RECT r{};
  if (!host || !GetWindowRect(host, &r))
    return;
  const RECT desk = host_desktop();
  // The host never shrinks here: it takes the larger of both sizes, cut to the desktop. A host 640
  // wide with a dialog of 700 on a desktop of 1024 becomes 700.
  const LONG width = std::min<LONG>(std::max<LONG>(rect_width(r), size.cx), rect_width(desk));
  const LONG height = std::min<LONG>(std::max<LONG>(rect_height(r), size.cy), rect_height(desk));
  if (width == rect_width(r) && height == rect_height(r))
    return;
  // The corner stays unless the grown window would stick out. With left at 400, width 700 and a
  // desktop from 0 to 1024, x becomes 324.
  const LONG x = std::max<LONG>(desk.left, std::min<LONG>(r.left, desk.right - width));
  const LONG y = std::max<LONG>(desk.top, std::min<LONG>(r.top, desk.bottom - height));
  SetWindowPos(host, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Stops at the first control that cannot be made; the caller then destroys the dialog together
// with the controls made so far.
bool create_controls(HWND dialog, const DialogResource& t, HINSTANCE instance, const DialogState& s)
{
  for (const DialogItemResource& item : t.items) {
    const RECT r = to_pixels(item.units, s.base_units);
    // For a child window the menu parameter carries the control's id.
    const HWND control = CreateWindowEx(0, item.class_name.c_str(), item.text.c_str(), item.style | WS_CHILD, r.left,
                                        r.top, rect_width(r), rect_height(r), dialog,
                                        reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)), instance, nullptr);
    // The dialog is looked up again because a handler may have destroyed it while the control was
    // being made.
    if (!control || !window_get(dialog))
      return false;
    // Controls lie in template order, the first on top, as the tab order goes.
    zorder_insert_after(control, HWND_BOTTOM);
    if (s.font)
      SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), 0);
  }
  return true;
}

// Goes through the controls in their stacking order, so of several default buttons the topmost
// counts; 0 means there is none.
WORD first_default_button(HWND dialog)
{
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
      return static_cast<WORD>(GetDlgCtrlID(c));
  }
  return 0;
}

// Makes the dialog, its controls and sends WM_INITDIALOG; null (nothing left behind) on failure.
// The frame's style comes from the template unless the caller gives one.
HWND create_dialog(HINSTANCE instance, LPCSTR name, HWND parent, DialogProcedure procedure, LPARAM param, bool modal,
                   DWORD frame_style = 0)
{
  const DialogResource* found = resource_dialog(name);
  if (!found || !class_register_own(DIALOG_CLASS, dialog_window_proc, 0))
    return nullptr;
  const DialogResource t = *found; // a handler may register templates anew
  auto state = std::make_shared<DialogState>();
  state->procedure = procedure;
  state->modal = modal;
  // The state owns this font. DefDlgProc deletes it at WM_NCDESTROY, once the state is attached to
  // the window.
  state->font = template_font(t);
  state->base_units = base_units_of(state->font);

  const DWORD template_style = frame_style ? frame_style : t.style;
  const bool child = (template_style & WS_CHILD) != 0;
  // Visibility is held back, so that the dialog appears only when its controls exist and
  // WM_INITDIALOG has been handled.
  const DWORD style = template_style & ~WS_VISIBLE;
  const RECT client = to_pixels({0, 0, t.units.cx, t.units.cy}, state->base_units);
  SIZE size{rect_width(client), rect_height(client)};
  POINT at{0, 0};
  // A child dialog keeps the plain client size and starts at its parent's corner; only a top-level
  // one gets a frame and a place on the screen.
  if (!child) {
    size = modal_frame_size(style, size);
    // A dialog that takes the host window for itself needs no room inside another one.
    if (!window_takes_host(style))
      grow_host_to_hold(size);
    const RECT place = modal_place(parent ? top_level_of(parent) : nullptr, style, size);
    at = {place.left, place.top};
  }
  const HWND dialog = CreateWindowEx(0, DIALOG_CLASS, t.caption.c_str(), style, at.x, at.y, size.cx, size.cy, parent,
                                     nullptr, instance, nullptr);
  Window* w = window_get(dialog);
  // The state is not attached yet, so no message could have freed the font and it has to go here.
  if (!w) {
    if (state->font)
      DeleteObject(state->font);
    return nullptr;
  }
  // Until this point DefDlgProc finds no state and uses DefWindowProc, so the dialog's procedure
  // does not hear the messages of the window's creation.
  w->dialog = state;
  if (!create_controls(dialog, t, instance, *state)) {
    // The font goes with the window, through WM_NCDESTROY.
    DestroyWindow(dialog);
    return nullptr;
  }
  // Must be known before WM_INITDIALOG, whose handler may already move the default to another
  // button with DM_SETDEFID.
  state->default_id = first_default_button(dialog);
  const HWND first = dialog_first_tab_stop(dialog);
  const LRESULT focus = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  // The handler may have destroyed the dialog.
  if (!window_get(dialog))
    return nullptr;
  // A nonzero answer asks for the focus on the first tab stop; zero means the handler placed it
  // itself. The control is kept in saved_focus even for a hidden dialog, so that it gets the focus
  // when the dialog is shown later.
  if (focus && first && IsChild(dialog, first)) {
    state->saved_focus = first;
    if (template_style & WS_VISIBLE)
      dialog_set_focus(dialog, first);
  }
  if (template_style & WS_VISIBLE)
    ShowWindow(dialog, SW_SHOW);
  return dialog;
}

void erase(HWND dialog, HDC hdc)
{
  // The dialog's procedure may choose the brush; light gray stands in when nobody supplies one.
  auto brush = reinterpret_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(hdc),
                                                    reinterpret_cast<LPARAM>(dialog)));
  if (!brush)
    brush = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  RECT client{};
  GetClientRect(dialog, &client);
  FillRect(hdc, &client, brush);
}

void set_default_id(HWND dialog, DialogState& s, WORD id)
{
  // Both buttons are asked for their state first, so a control of another kind is never restyled.
  // The old one comes first: if both ids are the same, the button loses the default frame and gets
  // it back.
  if (const HWND old = GetDlgItem(dialog, s.default_id); old && (SendMessage(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
    SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  s.default_id = id;
  if (const HWND now = GetDlgItem(dialog, id); now && (SendMessage(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
    SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// For these messages the procedure's result is itself the answer, such as a brush or a focus flag,
// so DefDlgProc must hand it on unchanged.
bool is_value_message(UINT message)
{
  return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_INITDIALOG ||
         message == WM_GETDLGCODE;
}

// What the dialog does with a message its procedure left.
LRESULT default_handling(HWND dialog, DialogState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_ERASEBKGND:
    erase(dialog, reinterpret_cast<HDC>(wParam));
    return 1;
  case WM_CLOSE:
    // Closing acts as a click on Cancel, even in a dialog without such a button; the handle is
    // then null.
    PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    return 0;
  case WM_SETFOCUS:
    // The dialog passes the focus on to a control: the remembered one if it is still there and
    // enabled, else the first tab stop.
    if (s.saved_focus && IsChild(dialog, s.saved_focus) && IsWindowEnabled(s.saved_focus))
      dialog_set_focus(dialog, s.saved_focus);
    else if (const HWND first = dialog_first_tab_stop(dialog))
      dialog_set_focus(dialog, first);
    return 0;
  case WM_ACTIVATE:
    // Remembers which control had the focus, so that WM_SETFOCUS can give it back. A focus outside
    // the dialog leaves the earlier memory alone.
    if (LOWORD(wParam) == WA_INACTIVE) {
      const HWND focus = GetFocus();
      if (focus && IsChild(dialog, focus))
        s.saved_focus = focus;
      return 0;
    }
    // On activation this sets the focus to the dialog, and its WM_SETFOCUS moves it on to a
    // control.
    return DefWindowProc(dialog, message, wParam, lParam);
  case DM_GETDEFID:
    // The high word tells a real id from the plain 0 that means no default button.
    return s.default_id ? static_cast<LRESULT>(MAKELONG(s.default_id, DC_HASDEFID)) : 0;
  case DM_SETDEFID:
    set_default_id(dialog, s, static_cast<WORD>(wParam));
    return TRUE;
  case WM_NEXTDLGCTL: {
    // With a nonzero low word in lParam, wParam is the control itself. Otherwise wParam gives the
    // direction, nonzero for the previous tab stop.
    const HWND target = LOWORD(static_cast<uintptr_t>(lParam)) ? reinterpret_cast<HWND>(wParam)
                                                                : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    if (target && IsChild(dialog, target))
      dialog_set_focus(dialog, target);
    return 0;
  }
  case WM_GETFONT:
    return reinterpret_cast<LRESULT>(s.font);
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORLISTBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSCROLLBAR:
  case WM_CTLCOLORSTATIC:
    return DefWindowProc(dialog, message, wParam, lParam);
  default:
    return DefWindowProc(dialog, message, wParam, lParam);
  }
}

// A procedure of the Windows 3.1 form hears WM_CTLCOLOR with the kind of control in place of
// the seven messages of one kind each.
INT_PTR call_procedure(const DialogProcedure& procedure, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  // Without a procedure every message counts as not handled and gets the default.
  if (!procedure.proc)
    return 0;
  if (procedure.win16_form && message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    const auto control = static_cast<uintptr_t>(lParam);
    // The seven messages are numbered in a row, so the distance from the first is the kind: 0 for
    // a message box, 1 for an edit field. It is packed above the bits of the control's handle.
    const auto kind = static_cast<uintptr_t>(message - WM_CTLCOLORMSGBOX);
    return procedure.proc(dialog, WM_CTLCOLOR, wParam, static_cast<LPARAM>(control | kind << CTLCOLOR_HANDLE_BITS));
  }
  return procedure.proc(dialog, message, wParam, lParam);
}

INT_PTR run_modal(HINSTANCE instance, LPCSTR template_name, HWND owner, DialogProcedure procedure, LPARAM param)
{
  // Checked before the host is started, so that a missing template has no side effects.
  if (!resource_dialog(template_name))
    return -1;
  if (!host_window_exists() && !host_video_init())
    return -1;
  // An owner given as a control stands for its whole top-level window.
  const HWND top_owner = window_get(owner) ? top_level_of(owner) : nullptr;
  const HWND dialog = create_dialog(instance, template_name, top_owner, procedure, param, true);
  Window* w = window_get(dialog);
  if (!w)
    return -1;
  // This share keeps the state alive after the window is gone; the flag and the result are still
  // read then.
  const std::shared_ptr<DialogState> s = w->dialog;
  const std::vector<HWND> disabled = modal_disable(top_owner, false);
  // WM_INITDIALOG may already have called EndDialog; then the dialog is not shown or focused here.
  if (!s->ended) {
    ShowWindow(dialog, SW_SHOW);
    SetFocus(s->saved_focus && IsWindow(s->saved_focus) ? s->saved_focus : dialog);
  }
  modal_loop(dialog, s->ended, true);
  // Comes before the dialog is destroyed, so that an enabled window is there to take over the
  // activation.
  modal_enable(disabled);
  if (window_get(dialog))
    DestroyWindow(dialog);
  if (window_get(top_owner))
    SetFocus(top_owner);
  // The loop can also end without EndDialog, for instance when the dialog was destroyed directly;
  // that gives -1.
  return s->ended ? s->result : -1;
}

} // namespace

DialogState* dialog_state(HWND hwnd)
{
  Window* w = window_get(hwnd);
  return w ? w->dialog.get() : nullptr;
}

// The fixed style replaces the template's own entirely, so any template can serve as a child pane.
HWND dialog_create_pane(HINSTANCE instance, LPCSTR name, HWND parent, DialogProcedure procedure, LPARAM param)
{
  return window_get(parent) ? create_dialog(instance, name, parent, procedure, param, false,
                                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS)
                            : nullptr;
}

// Climbs from the window itself to the nearest one that has dialog state. GetParent can also name
// an owner, so the IsChild test ends the climb at a top-level window instead of crossing into its
// owner's dialog.
HWND dialog_of(HWND hwnd)
{
  for (HWND h = hwnd; h; h = GetParent(h)) {
    if (dialog_state(h))
      return h;
    if (!IsChild(GetParent(h), h))
      break;
  }
  return nullptr;
}

} // namespace win::detail

namespace win {

using namespace detail;

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  Window* w = window_get(dialog);
  // A share of its own, because the procedure may destroy the dialog while it handles the message.
  const std::shared_ptr<DialogState> s = w ? w->dialog : nullptr;
  if (!s)
    return DefWindowProc(dialog, message, wParam, lParam);
  const INT_PTR answer = call_procedure(s->procedure, dialog, message, wParam, lParam);
  // Done after the procedure has heard the message, its last chance to use the font.
  if (message == WM_NCDESTROY && s->font) {
    DeleteObject(s->font);
    s->font = nullptr;
  }
  // A dialog destroyed by its own procedure gets no default handling.
  if (!window_get(dialog) || (answer && is_value_message(message)))
    return answer;
  // A nonzero answer means "handled". For these two messages the sender gets 0 instead of that
  // flag.
  if (answer)
    return message == WM_CLOSE || message == WM_COMMAND ? 0 : answer;
  return default_handling(dialog, *s, message, wParam, lParam);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc, LPARAM param)
{
  return create_dialog(instance, template_name, parent, {proc}, param, false);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR template_name, HWND parent, FARPROC proc)
{
  const DialogProcedure procedure = procedure_of_instance(proc);
  // A procedure that cannot be resolved means no dialog at all, instead of one with default
  // handling only.
  return procedure.proc ? create_dialog(instance, template_name, parent, procedure, 0, false) : nullptr;
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM param)
{
  return run_modal(instance, template_name, owner, {proc}, param);
}

INT_PTR DialogBox(HINSTANCE instance, LPCSTR template_name, HWND owner, FARPROC proc)
{
  const DialogProcedure procedure = procedure_of_instance(proc);
  return procedure.proc ? run_modal(instance, template_name, owner, procedure, 0) : -1;
}


// Marks the end but does not destroy the window: run_modal destroys a modal dialog after its loop,
// and a modeless one is merely hidden and stays for the program to destroy.
BOOL EndDialog(HWND dialog, INT_PTR result)
{
  DialogState* s = dialog_state(dialog);
  if (!s)
    return FALSE;
  s->result = result;
  s->ended = true;
  // The modal loop looks at the flag when its next message arrives.
  if (s->modal)
    PostMessage(dialog, WM_NULL, 0, 0);
  else
    ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id)
{
  if (!window_get(dialog))
    return nullptr;
  // Looks at direct children only; when two share an id, the upper one is found.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(c) == id)
      return c;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND control)
{
  const Window* w = window_get(control);
  // Only a child window has a control id; a top-level window gives 0.
  return w && is_child(*w) ? static_cast<int>(w->id) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
  const HWND control = GetDlgItem(dialog, id);
  return control ? static_cast<BOOL>(SendMessage(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""))) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR text, int size)
{
  if (!text || size <= 0)
    return 0;
  // Emptied first, so that the caller has a valid text even when the control does not exist.
  text[0] = '\0';
  const HWND control = GetDlgItem(dialog, id);
  return control ? static_cast<UINT>(SendMessage(control, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text))) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed)
{
  // The longest text, "-2147483648", takes 12 characters with its end mark.
  char text[16];
  if (is_signed)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  else
    std::snprintf(text, sizeof text, "%u", value);
  return SetDlgItemText(dialog, id, text);
}

// Reads spaces, a minus if signed, then digits up to the first other character, so "12ab" gives
// 12. Every failure returns 0, and only translated tells it from a real 0.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed)
{
  if (translated)
    *translated = FALSE;
  char text[32];
  if (!GetDlgItem(dialog, id))
    return 0;
  GetDlgItemText(dialog, id, text, sizeof text);
  const char* p = text;
  while (*p == ' ')
    ++p;
  const bool negative = is_signed && *p == '-';
  if (negative)
    ++p;
  if (*p < '0' || *p > '9')
    return 0;
  uint64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + static_cast<uint64_t>(*p - '0');
    // Tested after each digit, so the 64-bit value cannot overflow however long the text is. The
    // signed limit is one above the largest positive number, to let -2147483648 through.
    if (value > (is_signed ? 0x80000000ull : 0xFFFFFFFFull))
      return 0;
  }
  // Without a minus, 2147483648 passed the test above but does not fit a signed number.
  if (is_signed && !negative && value > 0x7FFFFFFF)
    return 0;
  if (translated)
    *translated = TRUE;
  // Negated in 64 bits, where 2147483648 has room; -5 is returned as 0xFFFFFFFB.
  return negative ? static_cast<UINT>(-static_cast<int64_t>(value)) : static_cast<UINT>(value);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
  const HWND control = GetDlgItem(dialog, id);
  return control ? SendMessage(control, message, wParam, lParam) : 0;
}

// Works on the range of ids, not on groups: each child from first to last is set or cleared, and a
// check outside the range clears them all.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check)
{
  if (!window_get(dialog))
    return FALSE;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(c);
    if (id >= first && id <= last)
      SendMessage(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
  const HWND control = GetDlgItem(dialog, id);
  return control ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

// Converts in place with the base units of this dialog's own font, the same ones its controls were
// laid out with.
BOOL MapDialogRect(HWND dialog, RECT* rect)
{
  const DialogState* s = dialog_state(dialog);
  if (!s || !rect)
    return FALSE;
  *rect = to_pixels(*rect, s->base_units);
  return TRUE;
}

} // namespace win
