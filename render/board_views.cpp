/*
 * Keeps the table of camera presets and hands out the one in use. The getters and setters for
 * single fields go through view_current, which repairs an unusable record in the table before
 * returning a reference to it. Code that fills the table directly gets no check until then.
 */
#include "render/board_views.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Starts zero-filled; a field of view of 0 is below the minimum, so such a record becomes the
// default on first use.
BoardView board_views[MAX_BOARD_VIEWS];
int board_view_count = 1;
int current_board_view = 0;

namespace {

int to_tenths(float v) { return static_cast<int>(v * 10.001f); }
float from_tenths(int tenths) { return static_cast<float>(tenths) * 0.1f; }

} // namespace

bool board_view_usable(const BoardView& v)
{
  // The rotations have no range, so this is their only test.
  const bool finite = std::isfinite(v.rot_x) && std::isfinite(v.rot_y) && std::isfinite(v.rot_z) &&
                      std::isfinite(v.fov) && std::isfinite(v.distance);
  return finite && v.fov >= BOARD_VIEW_MIN_FOV && v.fov <= BOARD_VIEW_MAX_FOV &&
         v.distance >= BOARD_VIEW_MIN_DISTANCE && v.distance <= BOARD_VIEW_MAX_DISTANCE;
}

void view_reset_board_views() { std::fill(std::begin(board_views), std::end(board_views), DEFAULT_BOARD_VIEW); }

BoardView& view_current()
{
  BoardView& view = board_views[current_board_view];
  if (!board_view_usable(view))
    view = DEFAULT_BOARD_VIEW;
  return view;
}

BoardView* view_board_views() { return board_views; }
int view_board_view_size() { return sizeof(BoardView); }
void view_set_view_count(int n) { board_view_count = std::clamp(n, 0, MAX_BOARD_VIEWS); }
int view_get_view_count() { return board_view_count; }

int view_get_rot_x() { return to_tenths(view_current().rot_x); }
int view_get_rot_y() { return to_tenths(view_current().rot_y); }
int view_get_rot_z() { return to_tenths(view_current().rot_z); }
int view_get_fov() { return to_tenths(view_current().fov); }
int view_get_distance() { return to_tenths(view_current().distance); }
void view_set_rot_x(int tenths) { view_current().rot_x = from_tenths(tenths); }
void view_set_rot_y(int tenths) { view_current().rot_y = from_tenths(tenths); }
void view_set_rot_z(int tenths) { view_current().rot_z = from_tenths(tenths); }
// Stored unchecked: 0 tenths makes the next view_current reset the whole record, rotations
// included.
void view_set_fov(int tenths) { view_current().fov = from_tenths(tenths); }
void view_set_distance(int tenths) { view_current().distance = from_tenths(tenths); }
