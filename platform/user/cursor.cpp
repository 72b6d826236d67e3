// The cursor: display count, shape, position, and the virtual cursor of relative mouse mode.
#include "platform/user/cursor.h"

#include <algorithm>

#include "platform/host/host.h"
#include "platform/user/cursor_impl.h"
#include "platform/user/focus_impl.h"
#include "platform/user/icon_impl.h"
#include "platform/user/input_impl.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Holds the cursor's display count, shape and position and brings the host in line with them.
// ShowCursor and SetCursor change the state and then call cursor_refresh, which chooses between
// the host's normal pointer and relative mode and picks the host's shape. SetCursorPos stores
// nothing itself but passes the new point to the mouse code as a motion.
int display_count;
HCURSOR shape;
bool shape_set;
POINT position;

} // namespace

void cursor_set_position(POINT screen) { position = screen; }

void cursor_refresh()
{
  // The flag tells "never set" from a null shape, which SetCursor accepts as a hidden cursor.
  if (!shape_set) {
    shape = LoadCursor(nullptr, IDC_ARROW);
    shape_set = true;
  }
  if (!host_window_exists())
    return;
  // A hidden cursor of the active program follows the mouse's movements only.
  const bool relative = display_count < 0 && app_is_active() && window_visible(host_window());
  // On leaving relative mode the host's pointer is put where the virtual one stood, or it would
  // jump.
  if (relative != host_relative_mouse()) {
    host_set_relative_mouse(relative);
    if (!relative)
      host_warp_pointer(position);
  }
  const Icon* icon = display_count >= 0 ? icon_get(shape) : nullptr;
  const CursorShape shown = icon ? icon->cursor : CursorShape::NONE;
  host_set_cursor(shown == CursorShape::WAIT ? HostCursor::WAIT : shown == CursorShape::ARROW ? HostCursor::ARROW : HostCursor::HIDDEN);
}

void cursor_on_activation() { cursor_refresh(); }

int cursor_display_count() { return display_count; }

void cursor_reset()
{
  display_count = 0;
  shape = nullptr;
  shape_set = false;
  position = {0, 0};
}

} // namespace win::detail

namespace win {

using namespace detail;

int ShowCursor(BOOL show)
{
  display_count += show ? 1 : -1;
  cursor_refresh();
  return display_count;
}

HCURSOR SetCursor(HCURSOR cursor)
{
  // Fills in the arrow first, so that the very first call returns it instead of null.
  cursor_refresh();
  const HCURSOR old = shape;
  shape = cursor;
  cursor_refresh();
  return old;
}

HCURSOR GetCursor()
{
  cursor_refresh();
  return shape;
}

BOOL GetCursorPos(POINT* point)
{
  if (!point)
    return FALSE;
  *point = position;
  return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
  const RECT desk = host_desktop();
  // The right and bottom edges lie outside the desktop: for 0 to 640, x ends at 639.
  const POINT target{std::clamp<LONG>(x, desk.left, desk.right - 1), std::clamp<LONG>(y, desk.top, desk.bottom - 1)};
  if (!host_relative_mouse())
    host_warp_pointer(target);
  mouse_host_motion(target);
  return TRUE;
}

} // namespace win
