// The Light Body of the board scene and its roll animation.
#pragma once

#include <cstdint>

// Starts a roll in a Direction; ignored while a roll runs or at the board's edge.
void cube_start_roll(int direction);
// Nonzero while a roll animates.
int32_t cube_is_rolling();
// Places the Light Body on square with orientation o, with no roll and no landing.
void cube_place(int square, int o);
// The roll period of a level, in ms (50 to 1000, else 200).
void cube_set_roll_period(int ms);
// Asks for a roll calibration; the next running tick measures it.
void cube_request_calibration();
// Measures the roll when a calibration was requested.
void cube_calibrate_roll();
// The measured roll frame counts, saved with a game and handed back on restore.
void cube_get_roll_frames(int16_t* flat, int16_t* textured);
void cube_set_roll_frames(int16_t flat, int16_t textured);
