// What a level set must hold to be played (a game that can never capture a life force
// would run through its levels for ever), and what a saved game must hold to be restored.
#pragma once

#include "rules/game_records.h"

// The record's life forces that the game uses, 0..30.
int record_life_force_count(const LevelRecord& record);
bool record_has_life_forces(const LevelRecord& record);
// Some game level that is no sub level has a life force.
bool level_set_playable();
// A saved game's own fields lie in range (a saved game is outside input): state codes,
// squares and the blocks on them, orientation, the timed list, the life-force counts,
// the roll frame counts and clock decrease that are divided by, and the level count,
// time and score that the finished game is ranked with.
bool saved_game_sound(const GameState& g);
// The restored game is sound and fits the level set read for it.
bool restored_game_fits();
// The bonus record of number b; record 0 when b lies outside the bonus array.
LevelRecord* bonus_record(int b);
