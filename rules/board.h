// The board rules: moves and landings of the Light Body, captures, spawns of
// blocks, placement and jumps of the life force, and the legal-move test.
#pragma once

#include <array>
#include <cstdint>

#include "rules/game_records.h"

inline constexpr int ORIENTATION_COUNT = 24;
inline constexpr int DIRECTION_COUNT = 4;

// One orientation of the Light Body: the colour on top, then the orientation
// after a roll in each Direction (left, right, up, down).
struct OrientationEntry {
  int16_t top_colour;
  std::array<int16_t, DIRECTION_COUNT> after;
};
using OrientationTable = std::array<OrientationEntry, ORIENTATION_COUNT>;

extern const OrientationTable orientation_table;

// Asks the renderer for a roll when the move is allowed; a refused move bumps.
void board_move_cube(int direction);
// What a square holds for a Light Body that would arrive with colour on its face.
enum TargetCheck : int {
  TARGET_REFUSED = -1,
  TARGET_EMPTY = 0,
  TARGET_SAME_COLOUR = 1,
};
[[nodiscard]] TargetCheck board_check_target(int square, int colour);
// The Light Body comes to rest on square (−1: a random one that is not solid)
// with orientation (outside 0..23: a random one) and takes what lies there.
void board_place_cube(int square, int orientation);
// Takes what lies on square; the points (hundreds) it gives.
int32_t board_capture_square(int square);
// Empties the squares around square that are not solid.
void board_clear_neighbours(int square);
// square when it is empty (−1 otherwise); for −1 a random empty square, or −1 when none is.
int board_find_free_square(int square);
// Takes square off the list of timed blocks.
void board_drop_timed_square(int square);
// The entry of the life-force list to be placed or captured next; null when the
// counts name no entry.
LifeForceEntry* board_current_life_force();
// Puts out the current life force in colour (outside 0..5: a random colour).
void board_place_life_force(int colour);
// Bonus levels: chooses where the life force goes next.
void board_jump_life_force();
// Spawns return the square used, or −1 when none was free.
int board_spawn_simple_block(int square, int colour);
int board_spawn_multiplying_block(int square, int colour, int lifetime_tenths);
int board_spawn_global_block(int square, int colour, int lifetime_tenths);
int board_spawn_clock_block(int square, int colour, int lifetime_tenths);
// 1 while some direction is open to the Light Body (or a roll animates), else 0.
int board_any_legal_move();

// No life force put yet, as at program load; for tests.
void board_reset();
