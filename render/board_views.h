// The board views: the table of camera presets that every level picks from.
// The board-view file stores the records as they are, so the layout is fixed.
#pragma once

#include <cstddef>

#pragma pack(push, 1)

// One camera preset: turns of the board in radians, field of view in degrees
// across the frame width, distance from the target to the eye in world units.
struct BoardView {
  float rot_x;
  float rot_y;
  float rot_z;
  float fov;
  float distance;
};

#pragma pack(pop)

static_assert(sizeof(float) == 4);
static_assert(sizeof(BoardView) == 20);
static_assert(offsetof(BoardView, rot_x) == 0);
static_assert(offsetof(BoardView, rot_y) == 4);
static_assert(offsetof(BoardView, rot_z) == 8);
static_assert(offsetof(BoardView, fov) == 12);
static_assert(offsetof(BoardView, distance) == 16);

inline constexpr int MAX_BOARD_VIEWS = 30;

extern BoardView board_views[MAX_BOARD_VIEWS];
// Views in use: 1 at program start, at most MAX_BOARD_VIEWS.
extern int board_view_count;

// The table, to be filled in place.
BoardView* view_board_views();
// Bytes in one record (20).
int view_board_view_size();
// board_view_count := n, but at most MAX_BOARD_VIEWS.
void view_set_view_count(int n);
int view_get_view_count();
