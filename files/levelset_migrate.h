// Conversion of the level records of older level-set files into the current
// (version 8) layout, in place in a level array.
//
// Version 7 records have the current 463-byte layout but hold capture values in
// whole points instead of hundreds. Version 6 records have 457 bytes: they lack
// the three clock-decrease words at offsets 16 to 21, and their game records hold
// the timed blocks' start delays in tenths of a second.
#pragma once

#include <cstdint>
#include <span>

inline constexpr int LEVEL_RECORD_BYTES_V6 = 457;

enum LevelArrayKind { GAME_LEVEL_ARRAY, BONUS_LEVEL_ARRAY };

// Turns the first count version-6 records of array (at 457-byte steps) into
// version-7 records at 463-byte steps. The array must hold count 463-byte records.
void levelset_migrate_v6(std::span<uint8_t> array, int count, LevelArrayKind kind);
// Turns the first count version-7 records of array into version-8 records.
void levelset_migrate_v7(std::span<uint8_t> array, int count, LevelArrayKind kind);
