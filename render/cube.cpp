// The Light Body: its orientation, its square, the roll animation and the
// measurement that chooses how many frames a roll shows.
#include "render/cube.h"

#include <algorithm>
#include <numbers>

#include "platform/mm/time.h"
#include "render/cube_impl.h"
#include "render/scene_impl.h"
#include "render/view.h"
#include "rules/game_records.h"

const CubeOrientationTable cube_orientation_table = {{
  {{0, 1, 2, 3, 4, 5}, {1, 3, 18, 6}},   {{1, 2, 3, 0, 4, 5}, {2, 0, 19, 7}},
  {{2, 3, 0, 1, 4, 5}, {3, 1, 20, 8}},   {{3, 0, 1, 2, 4, 5}, {0, 2, 21, 9}},
  {{1, 5, 3, 4, 2, 0}, {8, 18, 11, 22}}, {{3, 4, 1, 5, 2, 0}, {18, 8, 23, 10}},
  {{5, 1, 4, 3, 0, 2}, {17, 16, 0, 12}}, {{5, 2, 4, 0, 1, 3}, {23, 22, 1, 13}},
  {{5, 3, 4, 1, 2, 0}, {5, 4, 2, 14}},   {{5, 0, 4, 2, 3, 1}, {10, 11, 3, 15}},
  {{0, 4, 2, 5, 3, 1}, {19, 9, 5, 17}},  {{2, 5, 0, 4, 3, 1}, {9, 19, 16, 4}},
  {{2, 1, 0, 3, 5, 4}, {15, 13, 6, 18}}, {{3, 2, 1, 0, 5, 4}, {12, 14, 7, 19}},
  {{0, 3, 2, 1, 5, 4}, {13, 15, 8, 20}}, {{1, 0, 3, 2, 5, 4}, {14, 12, 9, 21}},
  {{3, 5, 1, 4, 0, 2}, {6, 20, 22, 11}}, {{1, 4, 3, 5, 0, 2}, {20, 6, 10, 23}},
  {{4, 1, 5, 3, 2, 0}, {4, 5, 12, 0}},   {{4, 2, 5, 0, 3, 1}, {11, 10, 13, 1}},
  {{4, 3, 5, 1, 0, 2}, {16, 17, 14, 2}}, {{4, 0, 5, 2, 1, 3}, {22, 23, 15, 3}},
  {{0, 5, 2, 4, 1, 3}, {7, 21, 4, 16}},  {{2, 4, 0, 5, 1, 3}, {21, 7, 17, 5}},
}};

namespace {

constexpr int LAST_LINE = BOARD_SIZE - 1;

int roll_steps_left = 0;
int32_t roll_countdown = 0;
float roll_angle_step = 0.0f;
int pending_column = 0;
int pending_row = 0;
int pending_orientation = 0;

int valid_orientation(int o) { return o >= 0 && o < 24 ? o : 0; }

const CubeOrientation& current() { return cube_orientation_table[scene.cube_orientation]; }

void request_cube_frame()
{
  scene.cube_dirty = 1;
  scene.frame_pending = 1;
}

// The resting Light Body redrawn count times, as a roll step redraws it, while the
// clock says the measurement has time left; returns the time taken.
int measure(int& count)
{
  const uint32_t start = win::timeGetTime();
  count = 0;
  while (win::timeGetTime() - start < CALIBRATION_MS && count < ROLL_STEPS_MAX) {
    ++count;
    request_cube_frame();
    view_tick(0);
  }
  return static_cast<int>(win::timeGetTime() - start);
}

void cube_set_orientation(int o)
{
  scene.cube_orientation = valid_orientation(o);
  for (int slot = 0; slot < 6; ++slot)
    scene.cube_faces[slot].colour = current().colours[slot];
}

} // namespace

int32_t cube_bottom_colour(int o) { return cube_orientation_table[valid_orientation(o)].colours[FACE_BOTTOM]; }

int32_t cube_is_rolling() { return roll_steps_left; }

// Rolls toward column - 1 and row + 1 turn the cube on its old square about the model's
// pivot edges; rolls toward column + 1 and row - 1 move it to the new square at once,
// turned a quarter, and turn it back upright.
void cube_start_roll(int direction)
{
  if (roll_steps_left != 0)
    return;
  roll_countdown = 0;
  const float full_turn = static_cast<float>(scene.roll_steps) * scene.roll_step_angle;
  switch (direction) {
  case DIR_LEFT:
    if (scene.cube_column == 0)
      return;
    pending_column = scene.cube_column - 1;
    pending_orientation = current().after[DIR_LEFT];
    scene.roll_angle = 0.0f;
    roll_angle_step = -scene.roll_step_angle;
    scene.roll_axis = 0;
    break;
  case DIR_RIGHT:
    if (scene.cube_column == LAST_LINE)
      return;
    scene.cube_column += 1;
    pending_column = scene.cube_column;
    cube_set_orientation(current().after[DIR_RIGHT]);
    scene.roll_angle = -full_turn;
    roll_angle_step = scene.roll_step_angle;
    scene.roll_axis = 0;
    break;
  case DIR_UP:
    if (scene.cube_row == 0)
      return;
    scene.cube_row -= 1;
    pending_row = scene.cube_row;
    cube_set_orientation(current().after[DIR_UP]);
    scene.roll_angle = full_turn;
    roll_angle_step = -scene.roll_step_angle;
    scene.roll_axis = 1;
    break;
  case DIR_DOWN:
    if (scene.cube_row == LAST_LINE)
      return;
    pending_row = scene.cube_row + 1;
    pending_orientation = current().after[DIR_DOWN];
    scene.roll_angle = 0.0f;
    roll_angle_step = scene.roll_step_angle;
    scene.roll_axis = 1;
    break;
  default:
    return;
  }
  roll_steps_left = scene.roll_steps;
}

int cube_roll_step(int32_t dt)
{
  roll_countdown -= dt;
  if (roll_steps_left == 0 || roll_countdown > 0)
    return -1;
  int landing = -1;
  roll_steps_left -= 1;
  if (roll_steps_left != 0) {
    scene.roll_angle += roll_angle_step;
  } else {
    scene.roll_angle = 0.0f;
    if (scene.roll_axis == 1 && scene.cube_row != pending_row) {
      scene.cube_row = pending_row;
      cube_set_orientation(pending_orientation);
    } else if (scene.roll_axis == 0 && scene.cube_column != pending_column) {
      scene.cube_column = pending_column;
      cube_set_orientation(pending_orientation);
    }
    landing = scene.cube_column + BOARD_SIZE * scene.cube_row;
  }
  roll_countdown += scene.roll_step_period;
  request_cube_frame();
  return landing;
}

// A square off the board (a damaged saved game) leaves the Light Body where it stands.
void cube_place(int square, int o)
{
  scene.frame_pending = 1;
  if (square_on_board(square)) {
    scene.cube_row = square / BOARD_SIZE;
    scene.cube_column = square % BOARD_SIZE;
  }
  cube_set_orientation(o);
  roll_steps_left = 0;
  scene.roll_angle = 0.0f;
}

void cube_set_roll_period(int ms)
{
  scene.roll_period = ms >= ROLL_PERIOD_MIN && ms <= ROLL_PERIOD_MAX ? ms : ROLL_PERIOD_DEFAULT;
  scene.roll_steps = ROLL_STEPS_MAX;
  scene.roll_step_angle = static_cast<float>(std::numbers::pi / 20);
  scene.roll_step_period = scene.roll_period / ROLL_STEPS_MAX;
  cube_derive_roll_steps();
}

int cube_get_roll_period() { return scene.roll_period; }

// As many steps as redraws were counted when they fit into 70 % of the roll period,
// else the most whose counted cost fits, but at least three. A count is at least 1
// (a clock that jumped past the measurement counts none).
void cube_derive_roll_steps()
{
  if (!scene.board_shown)
    return;
  const int t = scene.textured_cube ? scene.textured_time : scene.flat_time;
  int n = std::max(scene.textured_cube ? scene.textured_frames : scene.flat_frames, 1);
  const int budget = scene.roll_period * 7 / 10;
  if (budget < t) {
    const int per = t / n;
    int acc = per * n;
    while (budget < acc) {
      acc -= per;
      n -= 1;
    }
    n = std::max(n, ROLL_STEPS_MIN);
  }
  scene.roll_steps = n;
  scene.roll_step_angle = static_cast<float>((std::numbers::pi / 2) / n);
  scene.roll_step_period = scene.roll_period / n;
}

void cube_request_calibration() { scene.calibration_requested = 1; }

void cube_calibrate_roll()
{
  if (!scene.calibration_requested || !scene.board_shown)
    return;
  if (scene.full_redraw_pending)
    view_tick(0);
  const int textured = scene.textured_cube;
  scene.textured_cube = 0;
  scene.flat_time = measure(scene.flat_frames);
  cube_derive_roll_steps();
  if (scene.roll_steps < ROLL_STEPS_MIN) {
    scene.textured_time = scene.flat_time;
    scene.textured_frames = scene.flat_frames;
  } else {
    scene.textured_cube = 1;
    scene.textured_time = measure(scene.textured_frames);
  }
  scene.textured_cube = textured;
  cube_derive_roll_steps();
  request_cube_frame();
  view_tick(0);
  scene.calibration_requested = 0;
}

void cube_get_roll_frames(int16_t* flat, int16_t* textured)
{
  *flat = static_cast<int16_t>(scene.flat_frames);
  *textured = static_cast<int16_t>(scene.textured_frames);
}

// Counts from a saved game are held to what a measurement can give: 0 would divide
// by zero and a negative count would never end a roll.
void cube_set_roll_frames(int16_t flat, int16_t textured)
{
  scene.flat_frames = std::clamp<int>(flat, 1, ROLL_STEPS_MAX);
  scene.textured_frames = std::clamp<int>(textured, 1, ROLL_STEPS_MAX);
  cube_derive_roll_steps();
}
