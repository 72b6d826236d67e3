// Client panes and the list of modeless panes.
#include "platform/user/pane.h"

#include <algorithm>
#include <vector>

#include "platform/rect.h"
#include "platform/user/dialog_impl.h"
#include "platform/user/input.h"

namespace win::detail {
namespace {

// Kept in the order of PaneListAdd, which is the order in which messages are offered. A destroyed
// pane's handle can stay here until it is removed, so PaneTranslateMessage checks each one.
std::vector<HWND> panes;

int kind_of(HWND hwnd)
{
  // The answer comes back through the pointer, not as the message's result. A window that does not
  // know the query leaves 0, which is no pane kind.
  int kind = 0;
  SendMessage(hwnd, RegisterWindowMessage(PANE_KIND_QUERY), 0, reinterpret_cast<LPARAM>(&kind));
  return kind;
}

// The window's children in the order they were made (new windows go on top).
std::vector<HWND> panes_in_order(HWND parent)
{
  std::vector<HWND> children;
  // GetWindow goes from the topmost child down; inserting at the front turns that into the order
  // of creation. The result is a copy, so callers can send messages and move windows while they go
  // through it.
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    children.insert(children.begin(), c);
  return children;
}

SIZE size_of(HWND hwnd)
{
  RECT r{};
  GetWindowRect(hwnd, &r);
  return {rect_width(r), rect_height(r)};
}

} // namespace

void panes_reset() { panes.clear(); }

} // namespace win::detail

namespace win {

using namespace detail;

namespace {

HWND create_pane(HINSTANCE instance, LPCSTR template_name, HWND parent, DialogProcedure procedure, LPARAM param)
{
  const HWND pane = procedure.proc ? dialog_create_pane(instance, template_name, parent, procedure, param) : nullptr;
  // The dialog's own code may destroy the pane while it is being made or when it gets the focus,
  // hence one check before SetFocus and another after it.
  if (pane && IsWindow(pane))
    SetFocus(pane);
  return IsWindow(pane) ? pane : nullptr;
}

} // namespace

HWND PaneCreate(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc, LPARAM param)
{
  return create_pane(instance, template_name, parent, {proc}, param);
}

HWND PaneCreate(HINSTANCE instance, LPCSTR template_name, HWND parent, FARPROC proc)
{
  return create_pane(instance, template_name, parent, procedure_of_instance(proc), 0);
}

bool PaneListAdd(HWND pane)
{
  if (!IsWindow(pane))
    return false;
  if (std::find(panes.begin(), panes.end(), pane) == panes.end())
    panes.push_back(pane);
  return true;
}

void PaneListRemove(HWND pane) { std::erase(panes, pane); }

BOOL PaneTranslateMessage(MSG* msg)
{
  // Goes through a copy, because handling a key can run dialog code that adds or removes panes.
  // IsWindow is asked at each turn, as an earlier pane's handler may have destroyed a later one.
  for (HWND pane : std::vector<HWND>(panes)) {
    if (IsWindow(pane) && IsDialogMessage(pane, msg))
      return TRUE;
  }
  return FALSE;
}

BOOL PaneFitParent(HWND pane)
{
  const HWND parent = GetParent(pane);
  // GetParent can give the owner of a popup window; IsChild lets through only a real child.
  if (!parent || !IsChild(parent, pane))
    return FALSE;
  RECT outer{};
  RECT client{};
  GetWindowRect(parent, &outer);
  GetClientRect(parent, &client);
  const SIZE pane_size = size_of(pane);
  // What the parent needs around its client area. An outer size of 206 x 125 with a client area of
  // 200 x 100 gives 6 and 25, so a pane of 300 x 150 makes the parent 306 x 175.
  const int frame_x = rect_width(outer) - rect_width(client);
  const int frame_y = rect_height(outer) - rect_height(client);
  SetWindowPos(parent, nullptr, 0, 0, pane_size.cx + frame_x, pane_size.cy + frame_y, SWP_NOMOVE | SWP_NOZORDER);
  SetWindowPos(pane, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  return TRUE;
}

void PaneLayout(HWND parent)
{
  // The part of the client area not yet taken. In 400 x 300, a top pane 30 high leaves rows 30 to
  // 300, a left pane 100 wide then gets 100 x 270, and the fill pane 300 x 270 at (100, 30).
  RECT free{};
  if (!GetClientRect(parent, &free))
    return;
  HWND fill = nullptr;
  for (HWND c : panes_in_order(parent)) {
    const SIZE s = size_of(c);
    switch (kind_of(c)) {
    case PANE_KIND_TOP:
      MoveWindow(c, free.left, free.top, rect_width(free), s.cy, TRUE);
      // The limit keeps the free area from turning inside out when a pane is larger than what is
      // left; later panes then get a size of 0.
      free.top = std::min(free.bottom, free.top + s.cy);
      break;
    case PANE_KIND_BOTTOM:
      MoveWindow(c, free.left, free.bottom - s.cy, rect_width(free), s.cy, TRUE);
      free.bottom = std::max(free.top, free.bottom - s.cy);
      break;
    case PANE_KIND_LEFT:
      MoveWindow(c, free.left, free.top, s.cx, rect_height(free), TRUE);
      free.left = std::min(free.right, free.left + s.cx);
      break;
    case PANE_KIND_RIGHT:
      MoveWindow(c, free.right - s.cx, free.top, s.cx, rect_height(free), TRUE);
      free.right = std::max(free.left, free.right - s.cx);
      break;
    case PANE_KIND_FILL:
      // Only remembered here: panes made after it must still take their edges first. Further fill
      // panes stay where they are.
      fill = fill ? fill : c;
      break;
    default:
      break;
    }
  }
  if (fill)
    MoveWindow(fill, free.left, free.top, rect_width(free), rect_height(free), TRUE);
}

BOOL PaneFocus(HWND parent)
{
  for (HWND c : panes_in_order(parent)) {
    const int kind = kind_of(c);
    if (kind >= PANE_KIND_TOP && kind <= PANE_KIND_FILL) {
      SetFocus(c);
      return TRUE;
    }
  }
  return FALSE;
}

} // namespace win
