// The Light Body's orientations and roll parameters, and the roll's steps, as the
// scene's modules use them.
#pragma once

#include <array>
#include <cstdint>

#include "render/cube.h"

// One orientation: the colours of the face slots top, right, bottom, left, near
// and far, then the orientation after a roll left, right, up and down.
struct CubeOrientation {
  std::array<int32_t, 6> colours;
  std::array<int32_t, 4> after;
};
using CubeOrientationTable = std::array<CubeOrientation, 24>;

extern const CubeOrientationTable cube_orientation_table;

// Roll parameters, in ms and radians.
inline constexpr int ROLL_PERIOD_DEFAULT = 200;
inline constexpr int ROLL_PERIOD_MIN = 50;
inline constexpr int ROLL_PERIOD_MAX = 1000;
inline constexpr int ROLL_STEPS_MAX = 10;
inline constexpr int ROLL_STEPS_MIN = 3;
inline constexpr int CALIBRATION_MS = 250;

// The colour on the bottom face of orientation o.
int32_t cube_bottom_colour(int o);
int cube_get_roll_period();
// The roll step of a tick; returns the landing square, or -1.
int cube_roll_step(int32_t dt);
void cube_derive_roll_steps();
