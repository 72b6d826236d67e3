// The Light Body of the board scene and its roll animation.
#pragma once

#include <array>
#include <cstdint>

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


// Starts a roll in a Direction; ignored while a roll runs or at the board's edge.
void cube_start_roll(int direction);
// Nonzero while a roll animates.
int32_t cube_is_rolling();
// The colour on the bottom face of orientation o.
int32_t cube_bottom_colour(int o);
// Places the Light Body on square with orientation o, with no roll and no landing.
void cube_place(int square, int o);
// The roll period of a level, in ms (50 to 1000, else 200).
void cube_set_roll_period(int ms);
int cube_get_roll_period();
// Asks for a roll calibration; the next running tick measures it.
void cube_request_calibration();
// Measures the roll when a calibration was requested.
void cube_calibrate_roll();
// The measured roll frame counts, saved with a game and handed back on restore.
void cube_get_roll_frames(int16_t* flat, int16_t* textured);
void cube_set_roll_frames(int16_t flat, int16_t textured);
