// The scroll bar control: arrows, a trough and a thumb. It tells its parent what the player asks
// (WM_HSCROLL or WM_VSCROLL, ended by SB_ENDSCROLL) and moves only when the parent sets its
// position; while the thumb is dragged it follows the mouse and reports SB_THUMBTRACK.
#include "platform/controls/scrollbar.h"

#include <algorithm>

#include "platform/controls/control_impl.h"
#include "platform/gdi/dc.h"
#include "platform/user/cursor.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/system_colours.h"
#include "platform/user/timer.h"

namespace win::detail {
namespace {

// Draws a bar along either axis and turns presses, drags and keys into scroll requests to the
// parent. Lengths are worked out in one dimension by geometry, and the SBS_VERT style decides how
// along and mouse_along map them to the window. A press either drags the thumb, which follows
// drag_position, or holds a part that a timer repeats. The settled position changes through
// set_position, by message or by the SetScrollPos and SetScrollRange functions, which keeps it in
// range.
constexpr char CLASS_NAME[] = "scrollbar";

struct ScrollState : ControlState {
  int minimum = 0;
  int maximum = 100;
  int position = 0;
  bool focused = false;
  bool tracking = false;   // a button is held on an arrow or the trough
  WORD held = 0;           // what it asks for, again while the mouse stays on that part
  int held_at = 0;         // where the mouse is along the bar
  bool dragging = false;   // the thumb is held
  // The value under the dragged thumb, kept apart from position until the parent accepts it by
  // setting the position.
  int drag_position = 0;
  int drag_offset = 0;     // from the thumb's start to where it was taken
};

bool vertical(HWND hwnd) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

// Lengths along the bar: the whole, an arrow's (the bar's thickness) and the thumb's.
struct Geometry {
  int length;
  int arrow;
  int room; // where the thumb's start can be, after the first arrow
};

Geometry geometry(HWND hwnd)
{
  RECT r{};
  GetClientRect(hwnd, &r);
  const int length = vertical(hwnd) ? r.bottom : r.right;
  const int thickness = vertical(hwnd) ? r.right : r.bottom;
  const int arrow = std::min(thickness, length / 2);
  // The two arrows and the thumb are equally long, hence three lengths taken off. A bar 100 long
  // and 16 thick has room 52; one 20 long has arrows of 10 and room 0.
  return {length, arrow, std::max(0, length - 3 * arrow)};
}

int thumb_start(const Geometry& g, const ScrollState& s, int position)
{
  const int span = s.maximum - s.minimum;
  // Also keeps a reversed range away from the clamp below, whose bounds must be in order.
  if (span <= 0)
    return g.arrow;
  // The product is taken as long long, since a wide range times the room could overflow an int.
  // With room 52 and arrows of 16, position 50 of 0 to 100 starts the thumb at 16 + 26 = 42.
  return g.arrow + static_cast<int>(static_cast<long long>(g.room) * (std::clamp(position, s.minimum, s.maximum) - s.minimum) / span);
}

RECT along(HWND hwnd, int from, int to)
{
  RECT r{};
  GetClientRect(hwnd, &r);
  return vertical(hwnd) ? RECT{0, from, r.right, to} : RECT{from, 0, to, r.bottom};
}

void draw_arrow(HWND hwnd, HDC hdc, const RECT& box, bool forward)
{
  draw_button_edge(hdc, box, false, false);
  const LONG cx = (box.left + box.right) / 2;
  const LONG cy = (box.top + box.bottom) / 2;
  // Four lines from the arrow's base to its tip.
  for (int i = 0; i < 4; ++i) {
    // Half the line's width shrinks from 3 at the base to 0 at the tip, while the line's place
    // runs towards the end of the bar or, for the first arrow, towards its start.
    const int half = 3 - i;
    const LONG at = forward ? -2 + i : 1 - i;
    if (vertical(hwnd))
      fill_colour(hdc, {cx - half, cy + at, cx + half + 1, cy + at + 1}, COLOUR_TEXT);
    else
      fill_colour(hdc, {cx + at, cy - half, cx + at + 1, cy + half + 1}, COLOUR_TEXT);
  }
}

void paint(HWND hwnd)
{
  PAINTSTRUCT ps;
  const HDC hdc = BeginPaint(hwnd, &ps);
  const ScrollState* s = control_state<ScrollState>(hwnd);
  RECT client{};
  GetClientRect(hwnd, &client);
  control_colours(hwnd, hdc, WM_CTLCOLORSCROLLBAR);
  if (s) {
    const Geometry g = geometry(hwnd);
    draw_arrow(hwnd, hdc, along(hwnd, 0, g.arrow), false);
    draw_arrow(hwnd, hdc, along(hwnd, g.length - g.arrow, g.length), true);
    fill_colour(hdc, along(hwnd, g.arrow, g.length - g.arrow), RGB(255, 251, 240));
    if (g.room > 0 && s->maximum > s->minimum) {
      // A drag shows its own position, so the thumb follows the mouse even if the parent does not
      // move the bar.
      const int start = thumb_start(g, *s, s->dragging ? s->drag_position : s->position);
      const RECT thumb = along(hwnd, start, start + g.arrow);
      draw_button_edge(hdc, thumb, false, false);
      if (s->focused) {
        const RECT focus{thumb.left + 3, thumb.top + 3, thumb.right - 3, thumb.bottom - 3};
        DrawFocusRect(hdc, &focus);
      }
    }
  }
  EndPaint(hwnd, &ps);
}

void request(HWND hwnd, WORD code, int position = 0)
{
  // lParam carries the bar's handle, which lets a parent tell several bars apart. The parent may
  // move or destroy the bar before this returns.
  if (const HWND parent = GetParent(hwnd))
    SendMessage(parent, vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)),
                reinterpret_cast<LPARAM>(hwnd));
}

int position_at(const Geometry& g, const ScrollState& s, int thumb)
{
  if (g.room <= 0)
    return s.minimum;
  const int offset = std::clamp(thumb - g.arrow, 0, g.room);
  // The reverse of thumb_start, rounded to the nearest position: with room 52 and a range of 0 to
  // 100, offset 32 gives (3200 + 26) / 52 = 62, where plain division would give 61.
  return s.minimum + static_cast<int>((static_cast<long long>(offset) * (s.maximum - s.minimum) + g.room / 2) / g.room);
}

// The request of the part of the bar at a point along it; SB_THUMBTRACK for the thumb.
WORD part_at(HWND hwnd, const ScrollState& s, int at)
{
  const Geometry g = geometry(hwnd);
  const int thumb = thumb_start(g, s, s.position);
  // The LEFT and RIGHT codes have the same values as the UP and DOWN ones, so one set serves both
  // directions. The arrows are tested before the thumb, and the later tests rely on that.
  if (at < g.arrow)
    return SB_LINELEFT;
  if (at >= g.length - g.arrow)
    return SB_LINERIGHT;
  if (at < thumb)
    return SB_PAGELEFT;
  if (at >= thumb + g.arrow)
    return SB_PAGERIGHT;
  return SB_THUMBTRACK;
}

int mouse_along(HWND hwnd, LPARAM lParam) { return vertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam); }

LRESULT button_down(HWND hwnd, ScrollState& s, LPARAM lParam)
{
  if (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_TABSTOP)
    SetFocus(hwnd);
  // Setting the focus runs other handlers, which may destroy the window, so s is not used until
  // the window is found again.
  if (!window_get(hwnd))
    return 0;
  const int at = mouse_along(hwnd, lParam);
  const WORD part = part_at(hwnd, s, at);
  SetCapture(hwnd);
  if (part == SB_THUMBTRACK) {
    s.dragging = true;
    s.drag_position = s.position;
    s.drag_offset = at - thumb_start(geometry(hwnd), s, s.position);
    return 0;
  }
  // The whole state and the timer are in place before the request, because the parent may change
  // the bar or destroy it while answering; s is not touched afterwards.
  s.tracking = true;
  s.held = part;
  s.held_at = at;
  SetTimer(hwnd, REPEAT_TIMER, REPEAT_DELAY);
  request(hwnd, part);
  return 0;
}

// The held part asks again while the mouse is on it; paging stops where the thumb reaches the
// mouse, since the parent moves the thumb.
void repeat(HWND hwnd, ScrollState& s)
{
  if (!s.tracking)
    return;
  SetTimer(hwnd, REPEAT_TIMER, REPEAT_RATE);
  // Tested against the current position, which the parent may have moved since the last request.
  // The timer is already set again, so the requests resume if the mouse comes back to the held
  // part.
  if (part_at(hwnd, s, s.held_at) == s.held)
    request(hwnd, s.held);
}

LRESULT mouse_move(HWND hwnd, ScrollState& s, LPARAM lParam)
{
  const int at = mouse_along(hwnd, lParam);
  if (s.tracking)
    s.held_at = at;
  if (!s.dragging)
    return 0;
  const Geometry g = geometry(hwnd);
  const int position = position_at(g, s, at - s.drag_offset);
  // Moves that stay within one position send nothing, so the parent gets no run of equal
  // SB_THUMBTRACK requests.
  if (position != s.drag_position) {
    s.drag_position = position;
    InvalidateRect(hwnd, nullptr, FALSE);
    request(hwnd, SB_THUMBTRACK, position);
  }
  return 0;
}

LRESULT button_up(HWND hwnd, ScrollState& s)
{
  if (!s.dragging && !s.tracking)
    return 0;
  // Copied before the state is cleared, as the requests below need to know what kind of press has
  // ended and where.
  const bool dragged = s.dragging;
  const int position = s.drag_position;
  s.dragging = s.tracking = false;
  KillTimer(hwnd, REPEAT_TIMER);
  ReleaseCapture();
  // The thumb now shows position again, so it springs back unless the parent takes up the
  // SB_THUMBPOSITION request.
  InvalidateRect(hwnd, nullptr, FALSE);
  if (dragged)
    request(hwnd, SB_THUMBPOSITION, position);
  // The parent may have destroyed the bar while handling SB_THUMBPOSITION, so the window is
  // checked before the closing request.
  if (window_get(hwnd))
    request(hwnd, SB_ENDSCROLL);
  return 0;
}

WORD key_request(HWND hwnd, WPARAM key)
{
  // Arrow keys across the bar's direction ask for nothing. That is told by 0xFFFF, since 0 is
  // itself a request, SB_LINELEFT.
  const bool v = vertical(hwnd);
  switch (key) {
  case VK_LEFT:
    return v ? 0xFFFF : SB_LINELEFT;
  case VK_UP:
    return v ? SB_LINELEFT : 0xFFFF;
  case VK_RIGHT:
    return v ? 0xFFFF : SB_LINERIGHT;
  case VK_DOWN:
    return v ? SB_LINERIGHT : 0xFFFF;
  case VK_PRIOR:
    return SB_PAGELEFT;
  case VK_NEXT:
    return SB_PAGERIGHT;
  case VK_HOME:
    return SB_LEFT;
  case VK_END:
    return SB_RIGHT;
  default:
    return 0xFFFF;
  }
}

int set_position(HWND hwnd, ScrollState& s, int position, bool redraw)
{
  const int old = s.position;
  // The inner max keeps the clamp's bounds in order for a reversed range: 10 to 5 holds the
  // position at 10. The old position is returned, as SBM_SETPOS answers with it.
  s.position = std::clamp(position, s.minimum, std::max(s.minimum, s.maximum));
  if (redraw)
    InvalidateRect(hwnd, nullptr, FALSE);
  return old;
}

LRESULT scroll_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  ScrollState* s = control_open<ScrollState>(hwnd, message, wParam, lParam, paint, &result);
  if (!s)
    return result;
  switch (message) {
  case WM_GETDLGCODE:
    return DLGC_WANTARROWS;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    return button_down(hwnd, *s, lParam);
  case WM_MOUSEMOVE:
    return mouse_move(hwnd, *s, lParam);
  case WM_LBUTTONUP:
    return button_up(hwnd, *s);
  case WM_CAPTURECHANGED:
    // Ends the press without SB_THUMBPOSITION or SB_ENDSCROLL, which come from button_up.
    s->dragging = s->tracking = false;
    KillTimer(hwnd, REPEAT_TIMER);
    return 0;
  case WM_TIMER:
    if (wParam == REPEAT_TIMER)
      repeat(hwnd, *s);
    return 0;
  case WM_KEYDOWN:
    if (const WORD code = key_request(hwnd, wParam); code != 0xFFFF)
      request(hwnd, code);
    return 0;
  case WM_KEYUP:
    // A held key sends a request for each WM_KEYDOWN; its release ends the scrolling once, for the
    // same keys that ask for something.
    if (key_request(hwnd, wParam) != 0xFFFF)
      request(hwnd, SB_ENDSCROLL);
    return 0;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    s->focused = message == WM_SETFOCUS;
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
  case SBM_SETPOS:
    return set_position(hwnd, *s, static_cast<int>(wParam), lParam != 0);
  case SBM_GETPOS:
    return s->position;
  case SBM_SETRANGE:
    s->minimum = static_cast<int>(wParam);
    s->maximum = static_cast<int>(lParam);
    // The position must be brought into the new range, but this message does not ask for a
    // repaint.
    set_position(hwnd, *s, s->position, false);
    return 0;
  case SBM_GETRANGE:
    // Either pointer may be null when the caller wants just one of the bounds.
    if (wParam)
      *reinterpret_cast<int*>(wParam) = s->minimum;
    if (lParam)
      *reinterpret_cast<int*>(lParam) = s->maximum;
    return 0;
  default:
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

} // namespace

void register_scrollbar_class() { register_control_class(CLASS_NAME, scroll_proc, 0); }

} // namespace win::detail

namespace win {

using namespace detail;

int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw)
{
  // Only bars that are controls of their own are served; for another kind of bar the call changes
  // nothing and gives 0.
  ScrollState* s = bar == SB_CTL ? control_state<ScrollState>(hwnd) : nullptr;
  return s ? set_position(hwnd, *s, position, redraw != FALSE) : 0;
}

int GetScrollPos(HWND hwnd, int bar)
{
  const ScrollState* s = bar == SB_CTL ? control_state<ScrollState>(hwnd) : nullptr;
  return s ? s->position : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw)
{
  ScrollState* s = bar == SB_CTL ? control_state<ScrollState>(hwnd) : nullptr;
  if (!s)
    return FALSE;
  s->minimum = minimum;
  s->maximum = maximum;
  // Follows the new bounds, since the clamp reads them: position 80 becomes 50 when the range
  // shrinks to 0 to 50.
  set_position(hwnd, *s, s->position, redraw != FALSE);
  return TRUE;
}

} // namespace win
