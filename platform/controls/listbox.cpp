// The list box control: items under a selection, scrolled by its vertical bar, chosen by the
// mouse or the keys; owner-drawn lists ask their parent to measure and draw each item. The same
// class is the drop-down list of a combo box, which hears of every choice instead of a parent.
#include "platform/controls/listbox.h"

#include <algorithm>

#include "platform/controls/listbox_impl.h"
#include "platform/controls/owner_draw.h"
#include "platform/dir_list.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/text_util.h"
#include "platform/user/cursor.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/system_colours.h"
#include "platform/user/timer.h"

namespace win::detail {
namespace {

// Keeps a scrolling list of items and turns window messages into selection, scrolling and drawing.
// listbox_proc fetches the ListState, offers each message to list_message for the contents and
// view, and handles the mouse, keyboard, focus and timer messages itself. The first visible row
// changes in set_top alone, which clamps it and asks for a repaint; paint then draws from the
// state. A set combo field switches the list to drop-down behaviour: it takes no focus, sends no
// notifications to a parent and ends through combo_list_ended.
constexpr char CLASS_NAME[] = "listbox";
constexpr int BAR_WIDTH = 16;

// The parts of the list's own bar.
enum class BarPart { NONE, LINE_UP, LINE_DOWN, PAGE_UP, PAGE_DOWN, THUMB };

struct ListState : ItemsState {
  void created(const CREATESTRUCT& cs) override { list.sorted = (cs.style & LBS_SORT) != 0; }
  void font_changed(HWND hwnd) override;

  // Index of the first row shown. set_top is its one writer and keeps it between 0 and last_top.
  intptr_t top = 0;
  int item_height = 16;
  // Set while a press on the items of a stand-alone list holds the capture, so that mouse moves go
  // on selecting.
  bool tracking = false;
  HWND combo = nullptr; // the combo box whose drop-down list this is
  BarPart held = BarPart::NONE; // the part of the bar the mouse holds down
  LONG held_y = 0;              // where the mouse is
  LONG drag_offset = 0;         // from the thumb's top to where it was taken
  int wheel_rest = 0;           // a wheel's turn short of a notch
};

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }
bool owner_drawn(HWND hwnd) { return (style_of(hwnd) & LBS_OWNERDRAWFIXED) != 0; }
bool notifies(HWND hwnd, const ListState& s) { return !s.combo && (style_of(hwnd) & LBS_NOTIFY); }

RECT inner(HWND hwnd)
{
  RECT r{};
  GetClientRect(hwnd, &r);
  // paint draws the border inside the client area, so items and bar must keep two pixels off each
  // side: a client of 100 by 60 leaves 2, 2, 98, 58.
  if (style_of(hwnd) & WS_BORDER)
    r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  return r;
}

bool has_bar(HWND hwnd) { return (style_of(hwnd) & WS_VSCROLL) != 0; }

RECT items_area(HWND hwnd)
{
  RECT r = inner(hwnd);
  // The bar takes its width from the right of the items. In a bordered client 100 wide, items run
  // from 2 to 82 and the bar from 82 to 98. The max keeps a very narrow list from getting an
  // inverted rectangle.
  if (has_bar(hwnd))
    r.right = std::max(r.left, r.right - BAR_WIDTH);
  return r;
}

RECT bar_area(HWND hwnd)
{
  const RECT r = inner(hwnd);
  return {std::max(r.left, r.right - BAR_WIDTH), r.top, r.right, r.bottom};
}

intptr_t rows(HWND hwnd, const ListState& s)
{
  const RECT r = items_area(hwnd);
  // Counts whole rows: an area 100 tall with items of 16 has 6. It is at least 1, so a page step
  // still moves in a list lower than one item.
  return std::max<intptr_t>(1, (r.bottom - r.top) / std::max(1, s.item_height));
}

intptr_t count(const ListState& s) { return static_cast<intptr_t>(s.list.items.size()); }

// The highest first row that still fills the view: 10 items with 6 rows showing give 4. It is 0
// when all items fit, which makes it a valid upper bound for the clamp in set_top.
intptr_t last_top(HWND hwnd, const ListState& s) { return std::max<intptr_t>(0, count(s) - rows(hwnd, s)); }

void set_top(HWND hwnd, ListState& s, intptr_t top)
{
  // Callers may pass any row, since paging and the wheel overshoot freely and are cut back here.
  top = std::clamp<intptr_t>(top, 0, last_top(hwnd, s));
  if (top != s.top) {
    s.top = top;
    InvalidateRect(hwnd, nullptr, FALSE);
  }
}

void show_selection(HWND hwnd, ListState& s)
{
  // Scrolls by the smallest distance that shows the selection. With 6 rows from row 0, selecting
  // item 12 gives top 7, so rows 7 to 12 show. A selection of -1 fits neither test and leaves the
  // view alone.
  if (s.list.selection >= 0 && s.list.selection < s.top)
    set_top(hwnd, s, s.list.selection);
  else if (s.list.selection >= s.top + rows(hwnd, s))
    set_top(hwnd, s, s.list.selection - rows(hwnd, s) + 1);
  // Needed even when nothing scrolled, because the highlight may have moved between two visible
  // rows.
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Selects an item as the player does: the parent (or the combo box) hears of it.
void select_by_player(HWND hwnd, ListState& s, intptr_t index)
{
  // Keys and mouse drags pass indexes beyond either end, so they stop at the first or last item.
  // An empty list gives -1, which equals its usual selection and so ends the call without a
  // notification.
  index = count(s) == 0 ? -1 : std::clamp<intptr_t>(index, 0, count(s) - 1);
  if (index == s.list.selection)
    return;
  // Stored and scrolled before the notification, so a parent that answers LBN_SELCHANGE with
  // LB_GETCURSEL reads the new index.
  s.list.selection = index;
  show_selection(hwnd, s);
  if (notifies(hwnd, s))
    control_notify(hwnd, LBN_SELCHANGE);
}

RECT item_rect(HWND hwnd, const ListState& s, intptr_t index)
{
  const RECT area = items_area(hwnd);
  // Rows are placed relative to the first one shown: with top 3, height 16 and an area starting at
  // 2, item 5 spans 34 to 50. An item scrolled out of view gets a rectangle outside the area.
  const LONG top = area.top + static_cast<LONG>((index - s.top) * s.item_height);
  return {area.left, top, area.right, top + s.item_height};
}

intptr_t index_at(HWND hwnd, const ListState& s, LONG y)
{
  const RECT area = items_area(hwnd);
  // A point above the area must give -1 explicitly, since integer division would round -5 / 16 to
  // row 0. The result may lie outside the list, so callers check it with valid or let
  // select_by_player clamp it.
  const intptr_t row = y < area.top ? -1 : (y - area.top) / std::max(1, s.item_height);
  return s.top + row;
}

void draw_owner_item(HWND hwnd, HDC hdc, const ListState& s, intptr_t index, const RECT& rect)
{
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTBOX;
  item.CtlID = static_cast<UINT>(control_id(hwnd));
  item.itemID = static_cast<UINT>(index);
  item.itemAction = ODA_DRAWENTIRE;
  // The index test matters for the empty list, where index and selection are both -1: that call
  // must carry the focus state but not the selected one.
  const bool selected = index == s.list.selection && index >= 0;
  item.itemState = (selected ? ODS_SELECTED : 0) | (s.focused && (selected || index < 0) ? ODS_FOCUS : 0) |
                   (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
  item.hwndItem = hwnd;
  item.hDC = hdc;
  item.rcItem = rect;
  item.itemData = s.list.valid(index) ? static_cast<UINT_PTR>(s.list.items[static_cast<size_t>(index)].data) : 0;
  // SendMessage returns after the parent has drawn, so the structure can live on the stack.
  if (const HWND parent = GetParent(hwnd))
    SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void draw_item(HDC hdc, const ListState& s, intptr_t index, const RECT& rect)
{
  const bool selected = index == s.list.selection;
  if (selected)
    fill_colour(hdc, rect, COLOUR_SELECTION);
  // The text's own background is the selection's too, else an opaque one shows the list's colour.
  const COLORREF old_text = selected ? SetTextColor(hdc, COLOUR_SELECTION_TEXT) : 0;
  const COLORREF old_back = selected ? SetBkColor(hdc, COLOUR_SELECTION) : 0;
  RECT text{rect.left + 2, rect.top, rect.right, rect.bottom};
  // DT_NOPREFIX shows an ampersand in an item's text as it is, instead of underlining the letter
  // after it.
  DrawText(hdc, s.list.items[static_cast<size_t>(index)].text.c_str(), -1, &text, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
  if (selected) {
    SetTextColor(hdc, old_text);
    SetBkColor(hdc, old_back);
  }
  if (selected && s.focused)
    DrawFocusRect(hdc, &rect);
}

void draw_arrow(HDC hdc, const RECT& box, bool up)
{
  draw_button_edge(hdc, box, false, false);
  const LONG cx = (box.left + box.right) / 2;
  const LONG cy = (box.top + box.bottom) / 2;
  for (int row = 0; row < 4; ++row) {
    const LONG y = up ? cy - 2 + row : cy + 1 - row;
    fill_colour(hdc, {cx - row, y, cx + row + 1, y + 1}, COLOUR_TEXT);
  }
}

// The bar's arrows, trough and thumb (BAR_WIDTH tall, none when everything shows).
struct BarGeometry {
  RECT bar;
  RECT trough;
  LONG room; // how far the thumb's top moves
  bool thumb;
  LONG thumb_top;
};

BarGeometry bar_geometry(HWND hwnd, const ListState& s)
{
  BarGeometry g{};
  g.bar = bar_area(hwnd);
  // Arrows shrink when the bar is low: a bar 20 tall gets two arrows of 10, a trough of no height
  // and a negative room, hence no thumb.
  const LONG arrow = std::min<LONG>(BAR_WIDTH, (g.bar.bottom - g.bar.top) / 2);
  g.trough = {g.bar.left, g.bar.top + arrow, g.bar.right, g.bar.bottom - arrow};
  g.room = g.trough.bottom - g.trough.top - BAR_WIDTH;
  const intptr_t span = last_top(hwnd, s);
  // The span test also guards the division below. For a bar from 0 to 100 the trough is 16 to 84
  // and the room 52; with top 2 of a span of 4 the thumb starts at 16 + 26 = 42.
  g.thumb = span > 0 && g.room >= 0;
  g.thumb_top = g.thumb ? g.trough.top + static_cast<LONG>(g.room * s.top / span) : g.trough.top;
  return g;
}

void draw_bar(HWND hwnd, HDC hdc, const ListState& s)
{
  const BarGeometry g = bar_geometry(hwnd, s);
  draw_arrow(hdc, {g.bar.left, g.bar.top, g.bar.right, g.trough.top}, true);
  draw_arrow(hdc, {g.bar.left, g.trough.bottom, g.bar.right, g.bar.bottom}, false);
  fill_colour(hdc, g.trough, RGB(255, 251, 240));
  if (g.thumb)
    draw_button_edge(hdc, {g.trough.left, g.thumb_top, g.trough.right, g.thumb_top + BAR_WIDTH}, false, false);
}

void paint(HWND hwnd)
{
  PAINTSTRUCT ps;
  const HDC hdc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  const HBRUSH brush = control_colours(hwnd, hdc, WM_CTLCOLORLISTBOX);
  // The whole client is filled first, which is why the list's InvalidateRect calls can pass FALSE
  // for erasing. Edge, items and bar are then laid over it.
  FillRect(hdc, &client, brush);
  if (style_of(hwnd) & WS_BORDER) {
    ListState* ls = control_state<ListState>(hwnd);
    if (ls && ls->combo)
      draw_thin_frame(hdc, client);
    else
      draw_sunken_edge(hdc, client);
  }
  if (const ListState* s = control_state<ListState>(hwnd)) {
    control_select_font(hwnd, hdc);
    const bool owner = owner_drawn(hwnd);
    // An empty list has no row to carry the focus mark, so the parent is asked to draw item -1 in
    // the place of the first row.
    if (owner && count(*s) == 0 && s->focused)
      draw_owner_item(hwnd, hdc, *s, -1, item_rect(hwnd, *s, 0));
    // Goes one row past the whole ones, so that a row cut off at the bottom is drawn too.
    for (intptr_t i = s->top; i < count(*s) && i < s->top + rows(hwnd, *s) + 1; ++i) {
      const RECT r = item_rect(hwnd, *s, i);
      if (owner)
        draw_owner_item(hwnd, hdc, *s, i, r);
      else
        draw_item(hdc, *s, i, r);
    }
    if (has_bar(hwnd))
      draw_bar(hwnd, hdc, *s);
  }
  EndPaint(hwnd, &ps);
}

void ListState::font_changed(HWND hwnd)
{
  // An owner-drawn list keeps the height its parent gave in measure, whatever font is set later.
  if (!owner_drawn(hwnd))
    item_height = std::max<LONG>(1, text_size(hwnd, "X").cy);
}

void measure(HWND hwnd, ListState& s)
{
  // The font's height is the final one for a plain list and the proposal for an owner-drawn one,
  // so a parent that leaves the structure untouched gets rows as tall as the text.
  s.item_height = std::max<LONG>(1, text_size(hwnd, "X").cy);
  if (!owner_drawn(hwnd))
    return;
  MEASUREITEMSTRUCT m{};
  m.CtlType = ODT_LISTBOX;
  m.CtlID = static_cast<UINT>(control_id(hwnd));
  m.itemHeight = static_cast<UINT>(s.item_height);
  RECT r = items_area(hwnd);
  m.itemWidth = static_cast<UINT>(std::max<LONG>(0, r.right - r.left));
  if (const HWND parent = GetParent(hwnd))
    SendMessage(parent, WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
  // A parent may answer 0; at least one pixel keeps the row arithmetic meaningful.
  s.item_height = std::max(1, static_cast<int>(m.itemHeight));
}

BarPart bar_part(const BarGeometry& g, LONG y)
{
  // Tested from top to bottom, each test relying on the ones before it. With the trough at 16 to
  // 84 and the thumb at 42, y 30 is PAGE_UP, 50 is THUMB and 58 is PAGE_DOWN. Only y counts, so a
  // mouse that slid sideways off the bar is still on its part.
  if (y < g.trough.top)
    return BarPart::LINE_UP;
  if (y >= g.trough.bottom)
    return BarPart::LINE_DOWN;
  if (!g.thumb)
    return BarPart::NONE;
  if (y < g.thumb_top)
    return BarPart::PAGE_UP;
  if (y >= g.thumb_top + BAR_WIDTH)
    return BarPart::PAGE_DOWN;
  return BarPart::THUMB;
}

void bar_step(HWND hwnd, ListState& s, BarPart part)
{
  // No range checks here, as set_top stops at both ends. THUMB and NONE fall to the default, since
  // a drag scrolls through bar_mouse_move.
  switch (part) {
  case BarPart::LINE_UP:
    set_top(hwnd, s, s.top - 1);
    break;
  case BarPart::LINE_DOWN:
    set_top(hwnd, s, s.top + 1);
    break;
  case BarPart::PAGE_UP:
    set_top(hwnd, s, s.top - rows(hwnd, s));
    break;
  case BarPart::PAGE_DOWN:
    set_top(hwnd, s, s.top + rows(hwnd, s));
    break;
  default:
    break;
  }
}

// A press on the bar: an arrow or the trough scrolls now and again while held, the thumb is
// taken to be dragged. A drop-down list keeps the capture it has for its combo box.
void bar_press(HWND hwnd, ListState& s, LONG y)
{
  const BarGeometry g = bar_geometry(hwnd, s);
  const BarPart part = bar_part(g, y);
  // This is the trough of a list without a thumb; nothing is held, so no capture or timer is
  // started.
  if (part == BarPart::NONE)
    return;
  s.held = part;
  s.held_y = y;
  if (!s.combo)
    SetCapture(hwnd);
  if (part == BarPart::THUMB) {
    // Remembering where the thumb was taken keeps it from jumping to put its top under the mouse.
    s.drag_offset = y - g.thumb_top;
    return;
  }
  // The first wait is REPEAT_DELAY; bar_repeat then sets the same timer to REPEAT_RATE.
  SetTimer(hwnd, REPEAT_TIMER, REPEAT_DELAY);
  bar_step(hwnd, s, part);
}

// The held arrow or trough scrolls again while the mouse is on it; paging stops where the thumb
// reaches the mouse.
void bar_repeat(HWND hwnd, ListState& s)
{
  if (s.held == BarPart::NONE || s.held == BarPart::THUMB)
    return;
  SetTimer(hwnd, REPEAT_TIMER, REPEAT_RATE);
  // The geometry is worked out afresh because each page moves the thumb. Once the thumb lies under
  // the mouse the part is no longer the held one, and the steps pause while the timer runs on.
  if (bar_part(bar_geometry(hwnd, s), s.held_y) == s.held)
    bar_step(hwnd, s, s.held);
}

void bar_mouse_move(HWND hwnd, ListState& s, LONG y)
{
  // Recorded for a held arrow or trough too, since bar_repeat compares this place with the held
  // part.
  s.held_y = y;
  const BarGeometry g = bar_geometry(hwnd, s);
  if (s.held != BarPart::THUMB || g.room <= 0)
    return;
  const LONG offset = std::clamp<LONG>(y - s.drag_offset - g.trough.top, 0, g.room);
  // The reverse of the thumb position in bar_geometry, rounded to the nearest row by adding half
  // the room. With room 52 and a last top of 4, an offset of 33 gives (132 + 26) / 52 = 3, where
  // plain division would give 2. The check for room above guards this division.
  set_top(hwnd, s, (offset * last_top(hwnd, s) + g.room / 2) / g.room);
}

void bar_release(HWND hwnd, ListState& s)
{
  s.held = BarPart::NONE;
  KillTimer(hwnd, REPEAT_TIMER);
  // The drop-down list must keep its capture, or it would no longer see a press outside itself
  // that closes it.
  if (!s.combo)
    ReleaseCapture();
}

// Each notch of the wheel scrolls three rows (a page when fewer show), as Windows does.
void wheel(HWND hwnd, ListState& s, int delta)
{
  constexpr intptr_t LINES_PER_NOTCH = 3;
  // Small turns add up until they make a notch. Three deltas of -50 reach -150, which is one notch
  // down with -30 left over; the remainder keeps its sign for the next turn.
  s.wheel_rest += delta;
  const int notches = s.wheel_rest / WHEEL_DELTA;
  s.wheel_rest -= notches * WHEEL_DELTA;
  set_top(hwnd, s, s.top - notches * std::min(LINES_PER_NOTCH, rows(hwnd, s)));
}

bool on_bar(HWND hwnd, POINT p) { return has_bar(hwnd) && p.x >= bar_area(hwnd).left; }

bool in_client(HWND hwnd, LPARAM lParam)
{
  RECT client{};
  GetClientRect(hwnd, &client);
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom;
}

LRESULT button_down(HWND hwnd, ListState& s, LPARAM lParam, bool twice)
{
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (s.combo) {
    // A captured press can land outside the list, and that cancels the drop-down. A press on an
    // item does nothing yet, because button_up makes the choice.
    if (!in_client(hwnd, lParam))
      combo_list_ended(s.combo, false);
    else if (on_bar(hwnd, p))
      bar_press(hwnd, s, p.y);
    return 0;
  }
  SetFocus(hwnd);
  // Changing the focus runs other handlers, which may destroy this window and with it the state
  // behind s, so the window is looked up before s is used again.
  if (!window_get(hwnd))
    return 0;
  if (on_bar(hwnd, p)) {
    bar_press(hwnd, s, p.y);
    return 0;
  }
  const intptr_t index = index_at(hwnd, s, p.y);
  if (s.list.valid(index))
    select_by_player(hwnd, s, index);
  // The second press of a double click reports the item under it, if there is one, and starts no
  // drag.
  if (twice) {
    if (notifies(hwnd, s) && s.list.valid(index))
      control_notify(hwnd, LBN_DBLCLK);
    return 0;
  }
  s.tracking = true;
  SetCapture(hwnd);
  return 0;
}

LRESULT mouse_move(HWND hwnd, ListState& s, LPARAM lParam)
{
  if (s.held != BarPart::NONE) {
    bar_mouse_move(hwnd, s, GET_Y_LPARAM(lParam));
    return 0;
  }
  if (!s.tracking && !s.combo)
    return 0;
  const intptr_t index = index_at(hwnd, s, GET_Y_LPARAM(lParam));
  if (s.combo) {
    // Hovering moves the highlight without telling the combo box, which hears of the choice at the
    // release.
    if (in_client(hwnd, lParam) && s.list.valid(index) && index != s.list.selection) {
      s.list.selection = index;
      InvalidateRect(hwnd, nullptr, FALSE);
    }
    return 0;
  }
  // The index goes unchecked because select_by_player clamps it. A drag above the area gives the
  // item before the top one, so each move up there scrolls the list one row further.
  select_by_player(hwnd, s, index);
  return 0;
}

LRESULT button_up(HWND hwnd, ListState& s, LPARAM lParam)
{
  // Ends a press that began on the bar, so letting go over an item after dragging the thumb
  // chooses nothing.
  if (s.held != BarPart::NONE) {
    bar_release(hwnd, s);
    return 0;
  }
  if (s.combo) {
    const intptr_t index = index_at(hwnd, s, GET_Y_LPARAM(lParam));
    if (in_client(hwnd, lParam) && s.list.valid(index) &&
        !on_bar(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) {
      // Set before the call, so the combo box finds the chosen item as the selection when it is
      // told. A release outside the items leaves the drop-down open.
      s.list.selection = index;
      combo_list_ended(s.combo, true);
    }
    return 0;
  }
  if (s.tracking) {
    s.tracking = false;
    ReleaseCapture();
  }
  return 0;
}

LRESULT key_down(HWND hwnd, ListState& s, WPARAM key)
{
  const intptr_t at = s.list.selection;
  switch (key) {
  case VK_UP:
    select_by_player(hwnd, s, at < 0 ? 0 : at - 1);
    break;
  case VK_DOWN:
    select_by_player(hwnd, s, at + 1);
    break;
  case VK_PRIOR:
    // A page keeps one row in common with the last: with 6 rows, item 10 goes to 5 here and to 15
    // with VK_NEXT. Without a selection VK_NEXT starts at the last row of the first page, 5.
    select_by_player(hwnd, s, at - rows(hwnd, s) + 1);
    break;
  case VK_NEXT:
    select_by_player(hwnd, s, at < 0 ? rows(hwnd, s) - 1 : at + rows(hwnd, s) - 1);
    break;
  case VK_HOME:
    select_by_player(hwnd, s, 0);
    break;
  case VK_END:
    select_by_player(hwnd, s, count(s) - 1);
    break;
  default:
    break;
  }
  return 0;
}

LRESULT add_dir(HWND hwnd, ListState& s, WPARAM flags, LPCSTR pattern)
{
  if (!pattern)
    return LB_ERR;
  // Ends as the index of the last name added, which in a sorted list need not be the last item, or
  // LB_ERR when nothing was added.
  intptr_t last = LB_ERR;
  if (!(flags & DDL_EXCLUSIVE)) {
    for (std::string& name : dir_list_files(pattern))
      last = s.list.add(std::move(name));
  }
  if (flags & DDL_DIRECTORY) {
    const std::string_view p(pattern);
    const size_t slash = p.find_last_of("\\/");
    // The folders come from the pattern's directory part, whatever its file part says:
    // "maps\*.txt" lists those in "maps", and "*.txt" those in the current one.
    for (const std::string& name : dir_list_folders(slash == std::string_view::npos ? "." : p.substr(0, slash)))
      last = s.list.add("[" + name + "]");
  }
  InvalidateRect(hwnd, nullptr, FALSE);
  return last;
}

// The order must follow the fields of ItemMessages. They are all UINT, so two swapped entries
// would still compile.
constexpr ItemMessages LIST_MESSAGES{LB_ADDSTRING,  LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
                                     LB_SETCURSEL,  LB_GETCURSEL,    LB_GETTEXT,      LB_GETTEXTLEN,
                                     LB_GETCOUNT,   LB_GETITEMDATA,  LB_SETITEMDATA,  LB_FINDSTRINGEXACT};

// The messages that change what the list shows (the others only read it, as a parent drawing
// its items does).
bool changes_items(UINT message)
{
  return message == LB_ADDSTRING || message == LB_INSERTSTRING || message == LB_DELETESTRING ||
         message == LB_RESETCONTENT || message == LB_SETCURSEL;
}

// Items of an owner-drawn list without strings are their data.
bool add_data_item(HWND hwnd, ListState& s, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  // Must run before the list's own answer, because lParam is here the item's value and not a
  // pointer to text.
  if ((message != LB_ADDSTRING && message != LB_INSERTSTRING) || !owner_drawn(hwnd) || (style_of(hwnd) & LBS_HASSTRINGS))
    return false;
  *result = message == LB_ADDSTRING ? s.list.add({}) : s.list.insert(static_cast<intptr_t>(wParam), {});
  // After a failed insert the result is -1, which set_data refuses, so the error simply goes back
  // to the caller.
  s.list.set_data(*result, lParam);
  InvalidateRect(hwnd, nullptr, FALSE);
  return true;
}

// The messages of the list's contents and view.
bool list_message(HWND hwnd, ListState& s, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  if (add_data_item(hwnd, s, message, wParam, lParam, result))
    return true;
  if (s.list.answer(LIST_MESSAGES, message, wParam, lParam, result)) {
    if (changes_items(message)) {
      // Removing items can leave top too high, so it is clamped again: 10 items in 6 rows at top
      // 4, less one, gives top 3. Repainting on read messages as well would make a parent that
      // reads items while drawing them cause endless paints.
      set_top(hwnd, s, s.top);
      show_selection(hwnd, s);
    }
    return true;
  }
  const auto index = static_cast<intptr_t>(wParam);
  LRESULT r = LB_ERR;
  switch (message) {
  case LB_DIR:
    r = add_dir(hwnd, s, wParam, reinterpret_cast<LPCSTR>(lParam));
    break;
  case LB_GETTOPINDEX:
    r = s.top;
    break;
  case LB_SETTOPINDEX:
    // The view moves as far as it can even when the answer is an error. With 10 items in 6 rows,
    // index 8 gives top 4 and still counts as LB_OKAY.
    set_top(hwnd, s, index);
    r = s.list.valid(index) ? LB_OKAY : LB_ERR;
    break;
  case LB_GETITEMHEIGHT:
    r = s.item_height;
    break;
  case LB_GETITEMRECT:
    if (s.list.valid(index) && lParam) {
      *reinterpret_cast<RECT*>(lParam) = item_rect(hwnd, s, index);
      r = LB_OKAY;
    }
    break;
  default:
    return false;
  }
  *result = r;
  return true;
}

LRESULT listbox_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  ListState* s = control_open<ListState>(hwnd, message, wParam, lParam, paint, &result);
  // Without a state the message ends here with the result control_open left.
  if (!s || list_message(hwnd, *s, message, wParam, lParam, &result))
    return result;
  switch (message) {
  case WM_CREATE:
    measure(hwnd, *s);
    return 0;
  case WM_GETDLGCODE:
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_MOUSEACTIVATE:
    // A click in the drop-down must not take the activation from the window that holds the combo
    // box.
    return s->combo ? MA_NOACTIVATE : DefWindowProc(hwnd, message, wParam, lParam);
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    return button_down(hwnd, *s, lParam, message == WM_LBUTTONDBLCLK);
  case WM_MOUSEMOVE:
    return mouse_move(hwnd, *s, lParam);
  case WM_LBUTTONUP:
    return button_up(hwnd, *s, lParam);
  case WM_CAPTURECHANGED:
    // The capture can be lost without a button release, so this ends a drag or a held bar part;
    // otherwise the timer would go on scrolling.
    s->tracking = false;
    s->held = BarPart::NONE;
    KillTimer(hwnd, REPEAT_TIMER);
    return 0;
  case WM_TIMER:
    if (wParam == REPEAT_TIMER)
      bar_repeat(hwnd, *s);
    return 0;
  case WM_MOUSEWHEEL:
    // The high word is unsigned; the cast to short restores the sign of a turn towards the player.
    wheel(hwnd, *s, static_cast<short>(HIWORD(wParam)));
    return 0;
  case WM_KEYDOWN:
    return key_down(hwnd, *s, wParam);
  case WM_CHAR:
    // Leaves out the space and control characters. The search starts after the selection, so
    // typing the same letter again moves on to the next match.
    if (wParam > ' ')
      if (const intptr_t found = s->list.find_prefix(s->list.selection, static_cast<char>(wParam)); found >= 0)
        select_by_player(hwnd, *s, found);
    return 0;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    s->focused = message == WM_SETFOCUS;
    InvalidateRect(hwnd, nullptr, FALSE);
    if (notifies(hwnd, *s))
      control_notify(hwnd, s->focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
    return 0;
  default:
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

} // namespace

// Without CS_DBLCLKS a quick second press would come as another WM_LBUTTONDOWN and LBN_DBLCLK
// would never be sent.
void register_listbox_class() { register_control_class(CLASS_NAME, listbox_proc, CS_DBLCLKS); }

HWND listbox_create_dropdown(HWND combo, const RECT& screen, HFONT font)
{
  controls_register_builtin(CLASS_NAME);
  const HWND list = CreateWindowEx(0, CLASS_NAME, "", WS_POPUP | WS_BORDER | WS_VSCROLL, screen.left, screen.top,
                                   screen.right - screen.left, screen.bottom - screen.top, combo, nullptr, nullptr, nullptr);
  ListState* s = control_state<ListState>(list);
  if (!s)
    return nullptr;
  // Set after creation, so WM_CREATE has already run with combo still null, and measure with the
  // font not yet set.
  s->combo = combo;
  SendMessage(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  return list;
}

ItemList* listbox_items(HWND list)
{
  // The pointer leads into the window's state and must not outlive the window. Changes made
  // through it are not repainted until listbox_selection_changed is called.
  ListState* s = control_state<ListState>(list);
  return s ? &s->list : nullptr;
}

void listbox_selection_changed(HWND list)
{
  if (ListState* s = control_state<ListState>(list))
    show_selection(list, *s);
}

} // namespace win::detail
