// The current board view, its viewing transform, and the fit of its distance to
// the window with the board centred in the frame.
#include <algorithm>
#include <array>
#include <cstring>
#include <numbers>

#include "render/board_views.h"
#include "render/camera.h"
#include "render/camera_fit.h"
#include "render/camera_fit_impl.h"
#include "render/scene_impl.h"
#include "render/scene_draw_impl.h"
#include "render/view.h"

namespace {

constexpr double PI_FOR_FOV = 3.14159265359;
constexpr int FIT_TOP_MARGIN = 12;
constexpr float FIT_STEP_IN = 10.0f;
constexpr float FIT_STEP_OUT = 1.0f;
constexpr float QUARTER = static_cast<float>(std::numbers::pi / 4);

// The Light Body upright on a corner square or halfway through a roll beside it.
struct FitPose {
  int32_t row;
  int32_t column;
  float tilt_x;
  float tilt_y;
};

constexpr std::array<FitPose, 12> fit_poses = {{
  {0, 0, 0, 0},   {0, 1, 0, -QUARTER},   {0, 0, QUARTER, 0},
  {0, 10, 0, 0},  {0, 10, 0, -QUARTER},  {0, 10, QUARTER, 0},
  {10, 0, 0, 0},  {10, 1, 0, -QUARTER},  {9, 0, QUARTER, 0},
  {10, 10, 0, 0}, {10, 10, 0, -QUARTER}, {9, 10, QUARTER, 0},
}};

const Vector3 look_target{0.0f, 0.0f, 0.0f};
int auto_fit = 1;

struct Extent {
  int min_x;
  int max_x;
  int min_row;
  int max_row;
};

void pose_model(const FitPose& pose)
{
  cube_reset_model(SQUARE_UNITS);
  Matrix4 turn;
  if (pose.tilt_x != 0.0f)
    matrix_rotate_x(turn, pose.tilt_x);
  else if (pose.tilt_y != 0.0f)
    matrix_rotate_y(turn, pose.tilt_y);
  else
    return;
  for (Vector3& v : scene.cube_model)
    matrix_transform_point(turn, v, v);
}

// The eight corners of every pose on the board. They do not depend on the distance,
// so a fit works them out once for all the distances it tries.
using PosedCorners = std::array<Vector3, fit_poses.size() * 8>;

PosedCorners posed_corners()
{
  PosedCorners corners;
  size_t k = 0;
  for (const FitPose& pose : fit_poses) {
    pose_model(pose);
    const Vector3 place{static_cast<float>(pose.column - 5) * SQUARE_UNITS, static_cast<float>(5 - pose.row) * SQUARE_UNITS,
                        0.0f};
    for (Vector3& v : scene.cube_model) {
      vector_add(v, place, v);
      corners[k++] = v;
    }
  }
  return corners;
}

// The frame extent of the corners, frame_offset not added.
Extent posed_extent(const PosedCorners& corners)
{
  Extent e{};
  bool first = true;
  for (const Vector3& v : corners) {
    Vector3 view_point;
    matrix_transform_point(view_matrix, v, view_point);
    ScreenPoint p;
    view_project_point(view_point, p);
    if (first) {
      e = {p.x, p.x, p.y, p.y};
      first = false;
    }
    e = {std::min<int>(e.min_x, p.x), std::max<int>(e.max_x, p.x), std::min<int>(e.min_row, p.y),
         std::max<int>(e.max_row, p.y)};
  }
  return e;
}

// Moves in by 10 while the poses fit, then out by 1 until they fit again. The view's
// distance bounds make the number of steps finite.
Extent fit_distance(int available_width, int available_height)
{
  BoardView& view = view_current();
  const PosedCorners corners = posed_corners();
  bool grown = false;
  for (;;) {
    camera_set_from_view();
    const Extent e = posed_extent(corners);
    const bool fits = e.max_x - e.min_x < available_width && e.max_row - e.min_row < available_height;
    if (fits) {
      if (grown || view.distance - FIT_STEP_IN < BOARD_VIEW_MIN_DISTANCE)
        return e;
      view.distance -= FIT_STEP_IN;
    } else {
      if (view.distance + FIT_STEP_OUT > BOARD_VIEW_MAX_DISTANCE)
        return e;
      grown = true;
      view.distance += FIT_STEP_OUT;
    }
  }
}

// The fit depends on nothing but the view and the frame and window sizes, and every
// full redraw asks for it again with the distance the last fit left: the last answer
// is kept for those inputs.
struct FitInputs {
  BoardView view;
  int frame_width;
  int frame_height;
  int available_width;
  int available_height;
};

struct FitMemo {
  bool valid = false;
  FitInputs inputs{};
  float distance = 0.0f;
  Extent extent{};
};

FitMemo last_fit;

bool same_inputs(const FitInputs& a, const FitInputs& b)
{
  return std::memcmp(&a.view, &b.view, sizeof a.view) == 0 && a.frame_width == b.frame_width &&
         a.frame_height == b.frame_height && a.available_width == b.available_width &&
         a.available_height == b.available_height;
}

Extent remembered_fit(int available_width, int available_height)
{
  BoardView& view = view_current();
  const FitInputs inputs{view, scene.frame_width, scene.frame_height, available_width, available_height};
  if (last_fit.valid && same_inputs(last_fit.inputs, inputs)) {
    view.distance = last_fit.distance;
    camera_set_from_view();
    return last_fit.extent;
  }
  const Extent e = fit_distance(available_width, available_height);
  last_fit = FitMemo{true, inputs, view.distance, e};
  return e;
}

void request_full_redraw()
{
  if (scene.board_shown) {
    scene.full_redraw_pending = 1;
    scene.frame_pending = 1;
  }
}

} // namespace

void camera_set_from_view()
{
  const BoardView& view = view_current();
  const Vector3 eye{0.0f, -0.01f, view.distance};
  const auto fov = static_cast<float>(static_cast<double>(view.fov) * PI_FOR_FOV * (1.0 / 180.0));
  camera_look_at(eye, look_target, 1, nullptr, fov, scene.frame_width, scene.frame_height);
  camera_rotate_board(view.rot_x, view.rot_y, view.rot_z);
}

// A window with no room for the board keeps the distance and the offset it had.
void camera_auto_fit()
{
  const int available_width = std::min(scene.window_width, scene.frame_width);
  const int available_height = std::min(scene.window_height, scene.frame_height) - FIT_TOP_MARGIN;
  if (available_width <= 0 || available_height <= 0) {
    camera_set_from_view();
  } else {
    const Extent e = remembered_fit(available_width, available_height);
    scene.frame_offset.x = (scene.frame_width - (e.max_x - e.min_x) - 1) / 2 - e.min_x;
    scene.frame_offset.y = ((e.max_row - e.min_row) - scene.frame_height + 1) / 2 - e.max_row + scene.frame_height - 7;
  }
  request_full_redraw();
}

void view_set_current_view(int i) { current_board_view = i >= 0 && i < MAX_BOARD_VIEWS ? i : 0; }

int view_get_current_view() { return current_board_view; }

void view_select_view(int i)
{
  view_set_current_view(i);
  if (board_view_count <= current_board_view)
    board_view_count = current_board_view + 1;
  view_new_board();
  view_paint();
}

int view_get_auto_fit() { return auto_fit; }
void view_toggle_auto_fit() { auto_fit = 1 - auto_fit; }
