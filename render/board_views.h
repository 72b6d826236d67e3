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
inline constexpr BoardView DEFAULT_BOARD_VIEW{-0.8f, 0.0f, 0.0f, 50.0f, 200.0f};
// The views the camera can be set from and fitted in bounded steps.
inline constexpr float BOARD_VIEW_MIN_FOV = 1.0f;
inline constexpr float BOARD_VIEW_MAX_FOV = 170.0f;
inline constexpr float BOARD_VIEW_MIN_DISTANCE = 1.0f;
inline constexpr float BOARD_VIEW_MAX_DISTANCE = 20000.0f;

extern BoardView board_views[MAX_BOARD_VIEWS];
// Views in use: 1 at program start, 0 to MAX_BOARD_VIEWS.
extern int board_view_count;
// Index of the view in use, always within the table.
extern int current_board_view;

// Every number finite, the field of view and the distance within the bounds above.
bool board_view_usable(const BoardView& view);
// Every record := the default view.
void view_reset_board_views();
// The view in use; a record that is not usable is first reset to the default view.
BoardView& view_current();

// The table, to be filled in place.
BoardView* view_board_views();
// Bytes in one record (20).
int view_board_view_size();
// board_view_count := n, held to 0 .. MAX_BOARD_VIEWS.
void view_set_view_count(int n);
int view_get_view_count();

// A field of the current view in tenths: read as the value x 10.001 truncated, so a
// value written as tenths (x 0.1) reads back unchanged.
int view_get_rot_x();
int view_get_rot_y();
int view_get_rot_z();
int view_get_fov();
int view_get_distance();
void view_set_rot_x(int tenths);
void view_set_rot_y(int tenths);
void view_set_rot_z(int tenths);
void view_set_fov(int tenths);
void view_set_distance(int tenths);
