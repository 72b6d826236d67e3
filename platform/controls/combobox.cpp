// The combo box control as a drop-down list: a field that shows the selected item and an arrow
// that drops a list box below it. A choice in the list is reported as CBN_SELENDOK, CBN_CLOSEUP
// and, when the selection changed, CBN_SELCHANGE; closing without one as CBN_SELENDCANCEL and
// CBN_CLOSEUP.
#include "platform/controls/combobox.h"

#include <algorithm>

#include "platform/controls/listbox_impl.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/host/host.h"
#include "platform/user/cursor.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/system_colours.h"

namespace win::detail {
namespace {

constexpr char CLASS_NAME[] = "combobox";
constexpr int ARROW_WIDTH = 16;

// The state of the closed field. While the list is dropped, its window holds a copy of the items
// and its own selection, which comes back here only when a choice is made.
struct ComboState : ItemsState {
  void created(const CREATESTRUCT& cs) override { list.sorted = (cs.style & CBS_SORT) != 0; }
  void font_changed(HWND hwnd) override;

  int drop_height = 0;  // of the list, from the height the combo box was created with
  HWND dropped = nullptr;
  // The selection when the list opened, to tell whether a choice changed it.
  intptr_t before_drop = -1;
};

// The 6 pixels are the 3 above and 3 below the text that paint leaves around the field.
int field_height(HWND hwnd) { return std::max<LONG>(1, text_size(hwnd, "X").cy) + 6; }

// The combo box keeps the field's height; the rest of its created height is the list's.
void fit_field(HWND hwnd)
{
  RECT r{};
  GetWindowRect(hwnd, &r);
  POINT at{r.left, r.top};
  ScreenToClient(GetParent(hwnd), &at);
  SetWindowPos(hwnd, nullptr, at.x, at.y, r.right - r.left, field_height(hwnd), SWP_NOZORDER | SWP_NOMOVE);
}

// The field is one text line high, so a new font needs a new height.
void ComboState::font_changed(HWND hwnd) { fit_field(hwnd); }

// Several notifications can follow one another, and the handler of an earlier one may have
// destroyed the combo box.
void notify(HWND hwnd, WORD code)
{
  if (window_get(hwnd))
    control_notify(hwnd, code);
}

void close_list(HWND hwnd, ComboState& s, bool chosen)
{
  // Cleared before anything else: releasing capture, destroying the list and notifying can all
  // lead back here, and the second call then finds nothing to close.
  const HWND list = std::exchange(s.dropped, nullptr);
  if (!list)
    return;
  // Must be read before the list window is destroyed. The earlier selection is copied too, since a
  // handler may open the list again and overwrite it.
  const ItemList* shown = listbox_items(list);
  const intptr_t before = s.before_drop;
  if (chosen && shown && s.list.valid(shown->selection))
    s.list.selection = shown->selection;
  ReleaseCapture();
  DestroyWindow(list);
  InvalidateRect(hwnd, nullptr, FALSE);
  notify(hwnd, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
  notify(hwnd, CBN_CLOSEUP);
  // Choosing the item that was already selected closes the list without CBN_SELCHANGE.
  if (chosen && s.list.selection != before)
    notify(hwnd, CBN_SELCHANGE);
}

void open_list(HWND hwnd, ComboState& s)
{
  if (s.dropped)
    return;
  notify(hwnd, CBN_DROPDOWN);
  // The handler of CBN_DROPDOWN may fill the list, destroy the combo box or open the list itself.
  // The size is therefore worked out only afterwards.
  if (!window_get(hwnd) || s.dropped)
    return;
  RECT r{};
  GetWindowRect(hwnd, &r);
  const int item = std::max<LONG>(1, text_size(hwnd, "X").cy);
  const int wanted = std::max(s.drop_height, item + 4);
  const int needed = static_cast<int>(std::max<size_t>(1, s.list.items.size())) * item + 4;
  // With rows of 16 and a drop height of 100, 3 items need 52 and get it, while 20 need 324 and
  // get 100. An empty list still shows one row.
  const int height = std::min(wanted, needed);
  RECT at{r.left, r.bottom, r.right, r.bottom + height};
  // A list that would leave the desktop's bottom drops upwards.
  if (at.bottom > host_desktop().bottom)
    at = {r.left, r.top - height, r.right, r.top};
  const HWND list = listbox_create_dropdown(hwnd, at, s.font);
  ItemList* items = listbox_items(list);
  // Nothing has been recorded yet, so a list that could not be created leaves the combo box
  // closed.
  if (!items)
    return;
  // A copy, so moving through the open list leaves the combo box's own selection alone until
  // close_list takes it over.
  items->items = s.list.items;
  items->selection = s.list.selection;
  s.dropped = list;
  s.before_drop = s.list.selection;
  // Shown without activation, so the focus and the keys stay with the combo box.
  ShowWindow(list, SW_SHOWNA);
  listbox_selection_changed(list);
  // Capture sends the list the clicks made outside it as well.
  SetCapture(list);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// A key moved the selection of the closed list.
void select_by_key(HWND hwnd, ComboState& s, intptr_t index)
{
  const auto n = static_cast<intptr_t>(s.list.items.size());
  if (n == 0)
    return;
  // No wrapping at the ends. With nothing selected, Up asks for -2 and gets item 0.
  index = std::clamp<intptr_t>(index, 0, n - 1);
  // At either end the selection stays put, and the parent hears nothing.
  if (index == s.list.selection)
    return;
  s.list.selection = index;
  InvalidateRect(hwnd, nullptr, FALSE);
  notify(hwnd, CBN_SELENDOK);
  notify(hwnd, CBN_SELCHANGE);
}

LRESULT key_down(HWND hwnd, ComboState& s, WPARAM key)
{
  const bool alt = GetKeyState(VK_MENU) < 0;
  if (key == VK_F4 || (alt && (key == VK_UP || key == VK_DOWN))) {
    // Closing with these keys accepts the highlighted item, as Enter does.
    if (s.dropped)
      close_list(hwnd, s, true);
    else
      open_list(hwnd, s);
    return 0;
  }
  // While the list is open, the arrows move its selection only. Enter takes it over, Escape drops
  // it, and other keys are swallowed.
  if (s.dropped) {
    ItemList* shown = listbox_items(s.dropped);
    const auto n = static_cast<intptr_t>(shown ? shown->items.size() : 0);
    if (key == VK_RETURN)
      close_list(hwnd, s, true);
    else if (key == VK_ESCAPE)
      close_list(hwnd, s, false);
    else if (n > 0 && (key == VK_UP || key == VK_DOWN || key == VK_HOME || key == VK_END)) {
      const intptr_t at = shown->selection;
      // With nothing selected, at is -1, so Down gives item 0.
      shown->selection = key == VK_HOME ? 0 : key == VK_END ? n - 1 : std::clamp<intptr_t>(at + (key == VK_UP ? -1 : 1), 0, n - 1);
      listbox_selection_changed(s.dropped);
    }
    return 0;
  }
  const intptr_t at = s.list.selection;
  switch (key) {
  case VK_UP:
  case VK_LEFT:
    select_by_key(hwnd, s, at - 1);
    break;
  case VK_DOWN:
  case VK_RIGHT:
    select_by_key(hwnd, s, at + 1);
    break;
  case VK_HOME:
    select_by_key(hwnd, s, 0);
    break;
  case VK_END:
    select_by_key(hwnd, s, static_cast<intptr_t>(s.list.items.size()) - 1);
    break;
  default:
    break;
  }
  return 0;
}

void paint(HWND hwnd)
{
  PAINTSTRUCT ps;
  const HDC hdc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  const ComboState* s = control_state<ComboState>(hwnd);
  const HBRUSH brush = control_colours(hwnd, hdc, WM_CTLCOLORLISTBOX);
  FillRect(hdc, &client, brush);
  draw_sunken_edge(hdc, client);
  const RECT arrow{client.right - 2 - ARROW_WIDTH, client.top + 2, client.right - 2, client.bottom - 2};
  draw_button_edge(hdc, arrow, s && s->dropped, false);
  // The arrow moves one pixel right and down while its button is drawn pressed.
  const LONG cx = (arrow.left + arrow.right) / 2 + (s && s->dropped ? 1 : 0);
  const LONG cy = (arrow.top + arrow.bottom) / 2 + (s && s->dropped ? 1 : 0);
  // The rows are 7, 5, 3 and 1 pixels wide, a triangle pointing down.
  for (int row = 0; row < 4; ++row)
    fill_colour(hdc, {cx - 3 + row, cy - 1 + row, cx + 4 - row, cy + row}, COLOUR_TEXT);
  if (s) {
    const RECT field{client.left + 3, client.top + 3, arrow.left - 1, client.bottom - 3};
    // The field is highlighted only while closed; once dropped, the list carries the selection.
    const bool highlight = s->focused && !s->dropped;
    if (highlight)
      fill_colour(hdc, field, COLOUR_SELECTION);
    control_select_font(hwnd, hdc);
    SetBkMode(hdc, TRANSPARENT);
    const COLORREF old = highlight ? SetTextColor(hdc, COLOUR_SELECTION_TEXT) : 0;
    if (s->list.valid(s->list.selection)) {
      RECT text{field.left + 1, field.top, field.right, field.bottom};
      // DT_NOPREFIX shows an '&' in an item as it is instead of underlining the next letter.
      DrawText(hdc, s->list.items[static_cast<size_t>(s->list.selection)].text.c_str(), -1, &text,
               DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (highlight) {
      SetTextColor(hdc, old);
      DrawFocusRect(hdc, &field);
    }
  }
  EndPaint(hwnd, &ps);
}

// Tells the shared item list which combo box message stands for which operation; the order must
// match the fields of ItemMessages.
constexpr ItemMessages COMBO_MESSAGES{CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
                                      CB_SETCURSEL, CB_GETCURSEL,    CB_GETLBTEXT,    CB_GETLBTEXTLEN,
                                      CB_GETCOUNT,  CB_GETITEMDATA,  CB_SETITEMDATA,  CB_FINDSTRINGEXACT};

bool list_message(HWND hwnd, ComboState& s, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  if (message == CB_SHOWDROPDOWN) {
    if (wParam)
      open_list(hwnd, s);
    else
      close_list(hwnd, s, false);
    *result = TRUE;
    return true;
  }
  if (message == CB_GETDROPPEDSTATE) {
    *result = s.dropped ? TRUE : FALSE;
    return true;
  }
  if (!s.list.answer(COMBO_MESSAGES, message, wParam, lParam, result))
    return false;
  // These can change what the field shows; queries and item data need no repaint.
  if (message == CB_ADDSTRING || message == CB_INSERTSTRING || message == CB_DELETESTRING ||
      message == CB_RESETCONTENT || message == CB_SETCURSEL)
    InvalidateRect(hwnd, nullptr, FALSE);
  return true;
}

LRESULT combo_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  // A null state means the message has been dealt with, and result holds the answer.
  ComboState* s = control_open<ComboState>(hwnd, message, wParam, lParam, paint, &result);
  if (!s || list_message(hwnd, *s, message, wParam, lParam, &result))
    return result;
  switch (message) {
  case WM_CREATE: {
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // Taken from the created height before fit_field shrinks the window: 120 with a field of 22
    // leaves 98 for the list.
    s->drop_height = std::max(0, cs->cy - field_height(hwnd));
    fit_field(hwnd);
    return 0;
  }
  case WM_GETDLGCODE:
    // An open list also claims Enter and Escape, which a dialog would otherwise use for its own
    // buttons.
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (s->dropped ? DLGC_WANTALLKEYS : 0);
  case WM_MOUSEWHEEL:
    // The focus stays with the combo box while its list is open; the list scrolls.
    return s->dropped ? SendMessage(s->dropped, message, wParam, lParam) : 0;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    SetFocus(hwnd);
    // Focus handlers may destroy the combo box, so the state is looked up again and compared
    // before it is used.
    if (window_get(hwnd) && control_state<ComboState>(hwnd) == s)
      open_list(hwnd, *s);
    return 0;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    // Alt with Up or Down opens or closes the list; other Alt keys, such as Alt+F4, keep their
    // system meaning.
    if (message == WM_SYSKEYDOWN && wParam != VK_UP && wParam != VK_DOWN)
      return DefWindowProc(hwnd, message, wParam, lParam);
    return key_down(hwnd, *s, wParam);
  case WM_CHAR:
    // Skips blanks and control characters, so Enter and Escape do not start a search.
    if (wParam > ' ')
      if (const intptr_t found = s->list.find_prefix(s->list.selection, static_cast<char>(wParam)); found >= 0)
        select_by_key(hwnd, *s, found);
    return 0;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    s->focused = message == WM_SETFOCUS;
    // Leaving the combo box cancels an open list, and its closing is reported before
    // CBN_KILLFOCUS.
    if (!s->focused)
      close_list(hwnd, *s, false);
    InvalidateRect(hwnd, nullptr, FALSE);
    notify(hwnd, s->focused ? CBN_SETFOCUS : CBN_KILLFOCUS);
    return 0;
  case WM_DESTROY:
    // The list goes with its combo box, without the closing notifications.
    if (s->dropped)
      DestroyWindow(std::exchange(s->dropped, nullptr));
    return 0;
  default:
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

} // namespace

// Ends the drop-down from outside this class's own window procedure; a combo box that has no state
// is ignored.
void combo_list_ended(HWND combo, bool chosen)
{
  if (ComboState* s = control_state<ComboState>(combo))
    close_list(combo, *s, chosen);
}

void register_combobox_class() { register_control_class(CLASS_NAME, combo_proc, 0); }

} // namespace win::detail
