// The squares and the Light Body drawn into the scene buffer: the board's geometry,
// projections of points into the frame, and the rectangles a frame touches.
#pragma once

#include <cstdint>

#include "render/matrix.h"
#include "render/scene_impl.h"
#include "render/screen_point.h"

void view_build_board_geometry(int n, float s);
// A view-space point to a frame point (row counted from the bottom); returns the row.
int view_project_point(const Vector3& view_point, ScreenPoint& out);
// A world point through view_matrix to a frame point with frame_offset added.
void view_project_world(const Vector3& world, ScreenPoint& out);
// One square drawn over what the frame holds; a solid one shows the background over its outline.
void view_draw_square(int square);
// The squares of a full redraw; copy_background puts the background where none is drawn.
void view_draw_board(int copy_background);
void view_draw_cube();
void cube_reset_model(float s);
void cube_restore_under();
// A colour of the board or the Light Body as a flat palette index; a colour outside 0..5 counts as 0.
uint8_t view_flat_colour(int colour);
// The rectangle of n frame points, clipped to the frame; none when it lies outside.
SceneRect scene_rect_of(const ScreenPoint* points, int n);
SceneRect scene_rect_union(const SceneRect& a, const SceneRect& b);
bool scene_rect_meets(const SceneRect& a, const SceneRect& b);
