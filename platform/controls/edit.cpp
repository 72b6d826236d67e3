// The edit control: one line of text, a caret and a selection, moved by keys and the mouse; the
// text scrolls sideways to keep the caret in view, or with no ES_AUTOHSCROLL stays inside the box.
#include "platform/controls/edit.h"

#include <algorithm>

#include "platform/controls/control_impl.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/user/cursor.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/system_colours.h"

namespace win::detail {
namespace {

// Runs a one-line text field. The text itself lives in the window, while EditState holds the
// caret, selection and scroll position as offsets into it. Keys, characters and the mouse lead to
// move_caret or replace_selection; when these alter something they go through changed, which
// scrolls, asks for a repaint and, for new text, notifies the parent. Pixel positions come from
// measuring the text up to an index, so painting, scrolling and hit testing agree. Notifications
// can destroy the window, so code that follows one checks window_get before it touches the control
// again.
constexpr char CLASS_NAME[] = "edit";
constexpr int MARGIN = 3;
constexpr size_t LARGEST_LIMIT = 30000;

struct EditState : ControlState {
  size_t limit = LARGEST_LIMIT;
  // Equal anchor and caret mean no selection. Either may be the larger, since a selection can be
  // extended leftwards; sel_start and sel_end put them in order.
  size_t anchor = 0; // the selection runs from the anchor to the caret
  size_t caret = 0;
  int scroll = 0;    // pixels of text left of the visible part
  bool focused = false;
  bool selecting = false;
};

// The window must exist: the result of window_get is used unchecked, and the reference is good
// only as long as the window is.
std::string& text_of(HWND hwnd) { return window_get(hwnd)->text; }

size_t sel_start(const EditState& s) { return std::min(s.anchor, s.caret); }
size_t sel_end(const EditState& s) { return std::max(s.anchor, s.caret); }

int width_of(HWND hwnd, const std::string& text, size_t count)
{
  return text_size(hwnd, std::string_view(text).substr(0, count)).cx;
}

RECT text_area(HWND hwnd)
{
  RECT client{};
  GetClientRect(hwnd, &client);
  // A bordered field leaves room for the two-pixel sunken edge besides the margin: a client 100
  // pixels wide has its text between 5 and 95.
  const int inset = (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_BORDER) ? 2 + MARGIN : MARGIN;
  return {client.left + inset, client.top, client.right - inset, client.bottom};
}

// Scrolls so that the caret shows.
void keep_caret_in_view(HWND hwnd, EditState& s)
{
  const std::string& text = text_of(hwnd);
  const int x = width_of(hwnd, text, s.caret);
  const int width = std::max<int>(1, text_area(hwnd).right - text_area(hwnd).left);
  // The view jumps by a third of its width, so that the next few keystrokes need no scrolling.
  // With width 90 and scroll 0, a caret at 200 gives scroll 140 and shows at 60; moving back to
  // 100 then gives scroll 70 and shows at 30.
  if (x < s.scroll)
    s.scroll = std::max(0, x - width / 3);
  else if (x > s.scroll + width - 1)
    s.scroll = x - width + width / 3;
}

void changed(HWND hwnd, EditState& s, bool notify)
{
  keep_caret_in_view(hwnd, s);
  InvalidateRect(hwnd, nullptr, FALSE);
  if (notify) {
    control_notify(hwnd, EN_UPDATE);
    // The parent's EN_UPDATE handler may have destroyed the control, so EN_CHANGE goes out only if
    // the window is still there.
    if (window_get(hwnd))
      control_notify(hwnd, EN_CHANGE);
  }
}

void move_caret(HWND hwnd, EditState& s, size_t to, bool extend)
{
  // Clamping here lets callers pass a position past the end, as the right arrow does with caret +
  // 1.
  s.caret = std::min(to, text_of(hwnd).size());
  if (!extend)
    s.anchor = s.caret;
  changed(hwnd, s, false);
}

// Without ES_AUTOHSCROLL the text may not grow wider than the box: as much of the insertion as
// still fits.
std::string_view fitting_in_box(HWND hwnd, const std::string& text, size_t start, size_t removed, std::string_view with)
{
  if (GetWindowLongPtr(hwnd, GWL_STYLE) & ES_AUTOHSCROLL)
    return with;
  const RECT area = text_area(hwnd);
  // The selection is taken out before measuring, so the replacement may use the width it frees.
  // The whole insertion is tried first, then ever shorter beginnings of it; 0 characters are left
  // when none fits.
  std::string kept = text;
  kept.erase(start, removed);
  size_t n = with.size();
  for (; n > 0; --n) {
    std::string grown = kept;
    grown.insert(start, with.substr(0, n));
    if (text_size(hwnd, grown).cx <= area.right - area.left)
      break;
  }
  return with.substr(0, n);
}

// Replaces the selection with the text, as far as the limit and the box allow.
void replace_selection(HWND hwnd, EditState& s, std::string_view with)
{
  std::string& text = text_of(hwnd);
  const size_t start = sel_start(s);
  const size_t kept = text.size() - (sel_end(s) - start);
  // The text kept can exceed a limit that was lowered later, and the unsigned difference would
  // then wrap. With limit 10, 8 characters and 3 of them selected, 5 are kept and 5 more may come
  // in.
  const size_t room = s.limit > kept ? s.limit - kept : 0;
  const std::string_view inserted = fitting_in_box(hwnd, text, start, sel_end(s) - start, with.substr(0, room));
  // Nothing goes in and nothing comes out, so the text stays as it is and no change is reported.
  // EN_MAXTEXT is sent only if there was something to insert; Backspace at the start stays silent.
  if (inserted.empty() && start == sel_end(s)) {
    if (!with.empty())
      control_notify(hwnd, EN_MAXTEXT);
    return;
  }
  text.replace(start, sel_end(s) - start, inserted);
  s.anchor = s.caret = start + inserted.size();
  changed(hwnd, s, true);
  // Part of the insertion was cut off. Both views refer to the caller's characters, not to the
  // window's text, so their sizes can be compared even after the window is gone.
  if (inserted.size() < with.size() && window_get(hwnd))
    control_notify(hwnd, EN_MAXTEXT);
}

size_t index_at(HWND hwnd, const EditState& s, int x)
{
  const std::string& text = text_of(hwnd);
  const int wanted = x - text_area(hwnd).left + s.scroll;
  size_t best = 0;
  for (size_t i = 1; i <= text.size(); ++i) {
    // Picks the gap between characters nearest to the point; a tie keeps the left one. With gaps
    // at 0, 8 and 16, a point at 4 gives index 0 and one at 5 gives index 1.
    if (std::abs(width_of(hwnd, text, i) - wanted) < std::abs(width_of(hwnd, text, best) - wanted))
      best = i;
  }
  return best;
}

void paint(HWND hwnd)
{
  PAINTSTRUCT ps;
  const HDC hdc = BeginPaint(hwnd, &ps);
  const EditState* s = control_state<EditState>(hwnd);
  RECT client{};
  GetClientRect(hwnd, &client);
  const HBRUSH brush = control_colours(hwnd, hdc, WM_CTLCOLOREDIT);
  // The whole client area must be filled here, because control_open answers WM_ERASEBKGND without
  // erasing anything.
  FillRect(hdc, &client, brush);
  if (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_BORDER)
    draw_sunken_edge(hdc, client);
  if (s) {
    control_select_font(hwnd, hdc);
    const std::string& text = text_of(hwnd);
    const RECT area = text_area(hwnd);
    const int height = text_size(hwnd, "X").cy;
    const int top = area.top + (area.bottom - area.top - height) / 2;
    const int left = area.left - s->scroll;
    SetBkMode(hdc, TRANSPARENT);
    TextOut(hdc, left, top, text.c_str(), static_cast<int>(text.size()));
    // The selected part is painted again over the plain text, in its own colours, and only while
    // the control has the focus.
    if (s->focused && sel_start(*s) < sel_end(*s)) {
      const int x0 = left + width_of(hwnd, text, sel_start(*s));
      const int x1 = left + width_of(hwnd, text, sel_end(*s));
      fill_colour(hdc, {std::max(x0, area.left), top, std::min(x1, area.right), top + height}, COLOUR_SELECTION);
      const COLORREF old = SetTextColor(hdc, COLOUR_SELECTION_TEXT);
      const std::string part = text.substr(sel_start(*s), sel_end(*s) - sel_start(*s));
      TextOut(hdc, x0, top, part.c_str(), static_cast<int>(part.size()));
      SetTextColor(hdc, old);
    }
    if (s->focused) {
      const int x = left + width_of(hwnd, text, s->caret);
      if (x >= area.left - 1 && x <= area.right)
        fill_colour(hdc, {x, top, x + 1, top + height}, COLOUR_TEXT);
    }
  }
  EndPaint(hwnd, &ps);
}

LRESULT key_down(HWND hwnd, EditState& s, WPARAM key)
{
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const size_t size = text_of(hwnd).size();
  switch (key) {
  case VK_LEFT:
    // Without Shift, an arrow key first collapses a selection to the edge on its side: with 2 to 5
    // selected, Left goes to 2 and Right to 5.
    move_caret(hwnd, s, !shift && sel_start(s) != sel_end(s) ? sel_start(s) : (s.caret > 0 ? s.caret - 1 : 0), shift);
    break;
  case VK_RIGHT:
    move_caret(hwnd, s, !shift && sel_start(s) != sel_end(s) ? sel_end(s) : s.caret + 1, shift);
    break;
  case VK_HOME:
    move_caret(hwnd, s, 0, shift);
    break;
  case VK_END:
    move_caret(hwnd, s, size, shift);
    break;
  case VK_DELETE:
    // With no selection, the caret steps over the next character to select it, and the replacement
    // by nothing deletes it. In "abc" with the caret at 1, "b" becomes selected and goes, and the
    // caret ends at 1 again.
    if (sel_start(s) == sel_end(s) && s.caret < size)
      s.caret++;
    replace_selection(hwnd, s, "");
    break;
  default:
    break;
  }
  return 0;
}

LRESULT character(HWND hwnd, EditState& s, WPARAM ch)
{
  if (ch == '\b') {
    // Backspace selects the character before the caret by moving the anchor instead.
    if (sel_start(s) == sel_end(s) && s.caret > 0)
      s.anchor = s.caret - 1;
    replace_selection(hwnd, s, "");
  } else if (ch >= 0x20 && ch <= 0xFF && ch != 0x7F) {
    const char c = static_cast<char>(ch);
    replace_selection(hwnd, s, std::string_view(&c, 1));
  }
  return 0;
}

LRESULT set_selection(HWND hwnd, EditState& s, WPARAM start, LPARAM end)
{
  const size_t size = text_of(hwnd).size();
  // A negative start drops the selection where the caret stands and ignores the end. For 5
  // characters, start 0 and end -1 select everything and put the caret at 5.
  if (static_cast<intptr_t>(start) < 0) {
    s.anchor = s.caret;
  } else {
    s.anchor = std::min<size_t>(start, size);
    s.caret = end < 0 ? size : std::min<size_t>(static_cast<size_t>(end), size);
  }
  changed(hwnd, s, false);
  return 0;
}

LRESULT edit_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  EditState* s = control_open<EditState>(hwnd, message, wParam, lParam, paint, &result);
  if (!s)
    return result;
  switch (message) {
  case WM_GETDLGCODE:
    return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  case WM_SETTEXT:
    // The new text must be stored first, since changed measures it. The old offsets are reset
    // before that call because they may lie beyond the new end.
    result = DefWindowProc(hwnd, message, wParam, lParam);
    s->anchor = s->caret = 0;
    s->scroll = 0;
    changed(hwnd, *s, true);
    return result;
  case WM_KEYDOWN:
    return key_down(hwnd, *s, wParam);
  case WM_CHAR:
    return character(hwnd, *s, wParam);
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    // Taking the focus notifies the parent, which may destroy this window and the state with it;
    // hence the check before the state is used.
    SetFocus(hwnd);
    if (!window_get(hwnd))
      return 0;
    move_caret(hwnd, *s, index_at(hwnd, *s, GET_X_LPARAM(lParam)), GetKeyState(VK_SHIFT) < 0);
    s->selecting = true;
    // Capture keeps the mouse messages coming while the drag is outside the control. Losing it in
    // any way ends the drag, through WM_CAPTURECHANGED.
    SetCapture(hwnd);
    return 0;
  case WM_MOUSEMOVE:
    if (s->selecting)
      move_caret(hwnd, *s, index_at(hwnd, *s, GET_X_LPARAM(lParam)), true);
    return 0;
  case WM_LBUTTONUP:
    if (s->selecting) {
      s->selecting = false;
      ReleaseCapture();
    }
    return 0;
  case WM_CAPTURECHANGED:
    s->selecting = false;
    return 0;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    s->focused = message == WM_SETFOCUS;
    InvalidateRect(hwnd, nullptr, FALSE);
    control_notify(hwnd, s->focused ? EN_SETFOCUS : EN_KILLFOCUS);
    return 0;
  case EM_GETSEL:
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(sel_start(*s)), static_cast<WORD>(sel_end(*s))));
  case EM_SETSEL:
    return set_selection(hwnd, *s, wParam, lParam);
  case EM_LIMITTEXT:
    // A lower limit does not shorten text already there; it only holds back later insertions.
    s->limit = wParam == 0 || wParam > LARGEST_LIMIT ? LARGEST_LIMIT : wParam;
    return 0;
  default:
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

} // namespace

// With CS_DBLCLKS the second press of a double click arrives as WM_LBUTTONDBLCLK, which edit_proc
// treats like a first press.
void register_edit_class() { register_control_class(CLASS_NAME, edit_proc, CS_DBLCLKS); }

} // namespace win::detail
