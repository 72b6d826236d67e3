// Level-set files (".QLV") from readable descriptions, in the file versions 6, 7
// and 8. Every record is laid out here field by field; nothing is shared with
// the game's own record declarations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/qgen/chunk_writer.h"

namespace qgen {

inline constexpr int BOARD_SIDE = 11;
inline constexpr int BOARD_SQUARE_COUNT = BOARD_SIDE * BOARD_SIDE;
inline constexpr int MAX_LIFE_FORCE_ENTRIES = 30;
inline constexpr int LEVEL_RECORD_SIZE = 463;
inline constexpr int LEVEL_RECORD_SIZE_V6 = 457;
inline constexpr int EXPERIENCE_RECORD_SIZE = 257;

constexpr int square_at(int column, int row) { return column + BOARD_SIDE * row; }

enum Mode : int { QUICKENING = 0, ABUNDANCE = 1, LONGEVITY = 2 };
enum Challenge : int { EASY = 0, HARDER = 1, HARDEST = 2 };

struct LifeForce {
  int value = 5;           // points, in hundreds
  int square = -1;         // -1: a random square
  int sound = -1;          // variant of the capture sound; -1 random
  int jump_distance = 0;   // bonus levels: squares a jump covers; -1 a random free square
  int jump_period = 0;     // bonus levels: tenths between jumps
};

// One kind of timed block (multiplying, global or clock).
struct TimedBlocks {
  bool on = false;
  int after = 0;           // seconds before the first one
  int period_min = 0;      // tenths between two of them
  int period_max = 0;
  int life_min = 0;        // tenths one stays
  int life_max = 0;
};

// Timed blocks that are on: their first after so many seconds, then every period.
inline TimedBlocks timed(int after, int period_min, int period_max, int life_min, int life_max)
{
  return TimedBlocks{true, after, period_min, period_max, life_min, life_max};
}

struct Level {
  std::string name{};      // for people reading the description; not stored
  bool flat = false;
  bool sub_level = false;
  int play_time = 90;      // seconds
  int roll_period = 200;   // ms a roll takes
  int simple_min = 50;     // tenths between simple blocks (in a bonus level: solid squares)
  int simple_max = 80;
  int capture_value = 1;   // points of a simple block, in hundreds
  int carry_over = 0;      // percent of simple blocks kept from the previous level
  int decrease_after = 0;  // seconds before the spawn periods start to shrink
  int decrease_duration = 0;
  int decrease_min_period = 0;
  TimedBlocks multiplying{};
  TimedBlocks global{};
  TimedBlocks clock{};
  bool bonus_round = false;
  int bonus_time = 0;      // seconds (Quickening, Longevity) or thousands of points (Abundance)
  int bonus_level = 0;
  int board_view = 0;
  std::string background{};
  std::string palette{};
  std::string spare_name{};
  std::string rloop{};
  int cd_track = 2;
  std::string losing_message{};
  // Eleven rows of eleven squares: '#' solid, '@' the Light Body's start, '1'..'9' and
  // 'A'..'U' the start squares of life forces 1 to 30, anything else a free square.
  // An empty map is an open board with the Light Body and life forces at random.
  std::vector<std::string> board{};
  std::optional<int> cube_square{};  // overrides the map's '@'
  int life_force_count = 0;  // life forces beyond those on the map start at random squares
  int life_force_value = 5;
  int life_force_sound = -1;
  int jump_distance = 0;
  int jump_period = 0;
  // Entries that override the ones the map and the counts above make.
  std::vector<LifeForce> life_forces{};
};

struct Experience {
  std::string title{};
  std::string win_screen = "qm_win.lbm";
  std::string lose_screen = "qm_nowin.lbm";
  std::string win_loop = "!93RHYT.WAV";
  std::string lose_loop = "!200RHYT.WAV";
  std::string texture = "texture.lbm";
  Mode mode = QUICKENING;
  Challenge challenge = EASY;
  std::string description{};
};

struct LevelSet {
  std::string file_name;
  int version = 8;
  Experience experience;
  std::vector<Level> levels;
  std::vector<Level> bonus_levels;
};

// The square of the Light Body's start: cube_square, else from the map, else -1 (random).
int cube_start(const Level& level);
// The life forces in placing order, from the map, the counts and the overrides.
std::vector<LifeForce> life_forces(const Level& level);
// Squares the map makes solid.
std::vector<bool> solid_squares(const Level& level);

// One level record in the layout of version 6, 7 or 8.
std::vector<uint8_t> level_record(const Level& level, int version, bool bonus);
std::vector<uint8_t> experience_record(const Experience& experience);
// The file as chunks, for writing or for bending into a fixture.
ChunkFile levelset_chunks(const LevelSet& set);
std::vector<uint8_t> levelset_file(const LevelSet& set);

// What keeps a level from being played as described (a map that is not 11 by 11,
// a life force on a solid square, free squares the Light Body cannot reach, values
// the file version cannot carry); empty when it is sound.
std::vector<std::string> level_problems(const Level& level, int version, bool bonus);
// Texts that do not fit their fields, a play mode or challenge out of range.
std::vector<std::string> experience_problems(const Experience& experience);

} // namespace qgen
