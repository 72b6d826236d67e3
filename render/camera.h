// The camera: one view matrix, the projection distance and the screen centre.
// View space has the eye at the origin looking along +z; screen x grows to the
// right and screen y downward from the frame's top line.
#pragma once

#include <array>

#include "render/matrix.h"
#include "render/screen_point.h"

extern Matrix34 view_matrix;
extern float camera_projection_distance;
extern float camera_centre_x;
extern float camera_centre_y;

// Projected coordinates are kept within +-CAMERA_COORD_LIMIT before they become
// ints, so a point at or next to the eye's plane yields a far but safe position.
inline constexpr float CAMERA_COORD_LIMIT = 16777216.0f;

// fov is the full horizontal field of view in radians, or the projection
// distance negated when negative; up null means (0, 0, -1). centre is a point
// to look at when centre_is_point is non-zero, else the viewing direction.
void camera_look_at(const Vector3& eye, const Vector3& centre, int centre_is_point, const Vector3* up, float fov,
                    int width, int height);
// view_matrix := view_matrix Rz Ry Rx: world points turn about x, then y, then z.
void camera_rotate_board(float rx, float ry, float rz);
// A view-space point to screen position and depth.
void camera_project(const Vector3& p, ScreenPoint& out);
// A world point to an unrounded screen position (x, y).
void camera_project_world(const Vector3& p, std::array<float, 2>& out);
