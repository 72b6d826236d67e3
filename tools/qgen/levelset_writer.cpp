/*
 * Turns level-set descriptions into a chunked binary file and, separately, checks whether a
 * description fits the format. levelset_chunks packs the experience and then each list of levels
 * through level_record, whose order of writes is the file layout. life_forces and solid_squares
 * interpret the text map for both the record and level_problems, so a level is checked as it will
 * be stored. Writing does not run the checks: call level_problems and experience_problems first,
 * since texts that are too long are cut without a message.
 */
#include "tools/qgen/levelset_writer.h"

#include <algorithm>
#include <string_view>

#include "tools/qgen/le_writer.h"

namespace qgen {
namespace {

constexpr int NAME_BYTES = 13;
constexpr int TITLE_BYTES = 30;
constexpr int DESCRIPTION_BYTES = 160;
constexpr int LOSING_MESSAGE_BYTES = 40;
// Two squares share a byte, so 121 squares take 60 full bytes and one half-used byte.
constexpr int SOLID_MAP_BYTES = 61;
constexpr int LIFE_FORCE_BYTES = 8;

// The life force a map character stands for (0-based), or -1.
int life_force_mark(char c)
{
  // '1' to '9' give 0 to 8 and 'A' to 'U' give 9 to 29: '5' is entry 4, 'C' is entry 11.
  if (c >= '1' && c <= '9')
    return c - '1';
  if (c >= 'A' && c <= 'U')
    return 9 + (c - 'A');
  return -1;
}

char map_at(const Level& level, int square)
{
  const int row = square / BOARD_SIDE;
  const int column = square % BOARD_SIDE;
  // A square outside the given rows reads as free. This makes an empty map an open board and keeps
  // a short row from being read past its end.
  if (row >= static_cast<int>(level.board.size()) || column >= static_cast<int>(level.board[row].size()))
    return '.';
  return level.board[row][column];
}

// Older files hold capture values in whole points instead of hundreds.
int points_as_stored(int hundreds, int version) { return version >= 8 ? hundreds : hundreds * 100; }

void write_timed(LeWriter& w, const TimedBlocks& t, int after_as_stored)
{
  w.i16(t.on ? 1 : 0);
  w.i16(after_as_stored);
  w.i16(t.period_min);
  w.i16(t.period_max);
  w.i16(t.life_min);
  w.i16(t.life_max);
}

// Version 6 game records hold the timed blocks' start delays in tenths.
int after_as_stored(const TimedBlocks& t, int version, bool bonus) { return version == 6 && !bonus ? t.after * 10 : t.after; }

void write_solid_map(LeWriter& w, const Level& level)
{
  const std::vector<bool> solid = solid_squares(level);
  for (int b = 0; b < SOLID_MAP_BYTES; ++b) {
    const int even = 2 * b;
    const int odd = even + 1;
    const int high = solid[even] ? 1 : 0;
    // The even square goes into the high half of the byte, the odd one into the low half: with
    // squares 0 and 1 solid the first byte is 0x11. In byte 60 the odd square would be 121, past
    // the board, so the range test must come before the lookup and the low half stays 0.
    const int low = odd < BOARD_SQUARE_COUNT && solid[odd] ? 1 : 0;
    w.u8(static_cast<uint32_t>(high << 4 | low));
  }
}

void write_life_forces(LeWriter& w, const Level& level, int version)
{
  const std::vector<LifeForce> forces = life_forces(level);
  w.i16(static_cast<int32_t>(forces.size()));
  for (const LifeForce& f : forces) {
    w.i16(points_as_stored(f.value, version));
    w.i16(f.square);
    w.i8(f.sound);
    w.i8(f.jump_distance);
    w.i16(f.jump_period);
  }
  // Pads the table to 30 entries so that the record keeps its fixed size: 5 life forces leave 25 x
  // 8 = 200 zero bytes. The subtraction relies on there being at most 30, the limit level_problems
  // reports.
  w.zeros(static_cast<size_t>(MAX_LIFE_FORCE_ENTRIES - static_cast<int>(forces.size())) * LIFE_FORCE_BYTES);
}

std::vector<uint8_t> counts(const LevelSet& set)
{
  // One byte per count, so each list can hold up to 255 levels.
  return {static_cast<uint8_t>(set.levels.size()), static_cast<uint8_t>(set.bonus_levels.size())};
}

Chunk levels_chunk(const char* tag, const std::vector<Level>& levels, int version, bool bonus)
{
  Chunk chunk{tag, {}, std::nullopt};
  for (const Level& level : levels) {
    const std::vector<uint8_t> record = level_record(level, version, bonus);
    chunk.payload.insert(chunk.payload.end(), record.begin(), record.end());
  }
  return chunk;
}

bool fits_i16(int v) { return v >= -32768 && v <= 32767; }

// Free squares the Light Body cannot roll to from the first free square.
int unreachable_squares(const std::vector<bool>& solid)
{
  std::vector<bool> seen(BOARD_SQUARE_COUNT, false);
  std::vector<int> todo;
  const auto first = std::find(solid.begin(), solid.end(), false);
  if (first == solid.end())
    return 0;
  todo.push_back(static_cast<int>(first - solid.begin()));
  seen[todo.back()] = true;
  while (!todo.empty()) {
    const int s = todo.back();
    todo.pop_back();
    const int column = s % BOARD_SIDE;
    // Left and right need the column test, because s - 1 in column 0 is the last square of the row
    // above. Steps off the top or bottom fall outside 0 to 120 and are dropped in the loop.
    const int neighbours[] = {column > 0 ? s - 1 : -1, column < BOARD_SIDE - 1 ? s + 1 : -1, s - BOARD_SIDE, s + BOARD_SIDE};
    for (int n : neighbours) {
      if (n >= 0 && n < BOARD_SQUARE_COUNT && !solid[n] && !seen[n]) {
        // Marked when queued rather than when taken out, so no square is queued twice.
        seen[n] = true;
        todo.push_back(n);
      }
    }
  }
  int missing = 0;
  for (int s = 0; s < BOARD_SQUARE_COUNT; ++s)
    missing += !solid[s] && !seen[s] ? 1 : 0;
  return missing;
}

} // namespace

int cube_start(const Level& level)
{
  if (level.cube_square)
    return *level.cube_square;
  for (int s = 0; s < BOARD_SQUARE_COUNT; ++s) {
    if (map_at(level, s) == '@')
      return s;
  }
  return -1;
}

std::vector<LifeForce> life_forces(const Level& level)
{
  LifeForce plain;
  plain.value = level.life_force_value;
  plain.sound = level.life_force_sound;
  plain.jump_distance = level.jump_distance;
  plain.jump_period = level.jump_period;

  // The count comes first, then the map, then the overrides. A count of 3 with the marks '1' and
  // '5' gives five entries; the second to fourth have no mark and keep square -1, a random start.
  // If a mark appears twice, the later square wins.
  std::vector<LifeForce> forces(static_cast<size_t>(level.life_force_count), plain);
  for (int s = 0; s < BOARD_SQUARE_COUNT; ++s) {
    const int mark = life_force_mark(map_at(level, s));
    if (mark < 0)
      continue;
    if (mark >= static_cast<int>(forces.size()))
      forces.resize(static_cast<size_t>(mark) + 1, plain);
    forces[static_cast<size_t>(mark)].square = s;
  }
  // An override replaces the whole entry at its index, including the square the map gave it; those
  // beyond the end are appended.
  for (size_t i = 0; i < level.life_forces.size(); ++i) {
    if (i >= forces.size())
      forces.push_back(level.life_forces[i]);
    else
      forces[i] = level.life_forces[i];
  }
  return forces;
}

std::vector<bool> solid_squares(const Level& level)
{
  std::vector<bool> solid(BOARD_SQUARE_COUNT, false);
  for (int s = 0; s < BOARD_SQUARE_COUNT; ++s)
    solid[s] = map_at(level, s) == '#';
  return solid;
}

std::vector<uint8_t> level_record(const Level& level, int version, bool bonus)
{
  LeWriter w;
  w.u8(level.flat ? 1 : 0);
  w.u8(level.sub_level ? 1 : 0);
  w.i16(level.play_time);
  w.i16(level.roll_period);
  w.i16(cube_start(level));
  w.i16(level.simple_min);
  w.i16(level.simple_max);
  // A bonus level's capture value is written unscaled in every version. In an ordinary level a
  // value of 2 becomes 200 before version 8.
  w.i16(bonus ? level.capture_value : points_as_stored(level.capture_value, version));
  w.i16(level.carry_over);
  // Version 6 has no room for these three fields, which makes its record 6 bytes shorter: 457
  // instead of 463.
  if (version >= 7) {
    w.i16(level.decrease_after);
    w.i16(level.decrease_duration);
    w.i16(level.decrease_min_period);
  }
  write_timed(w, level.multiplying, after_as_stored(level.multiplying, version, bonus));
  write_timed(w, level.global, after_as_stored(level.global, version, bonus));
  write_timed(w, level.clock, after_as_stored(level.clock, version, bonus));
  w.i16(level.bonus_round ? 1 : 0);
  w.i16(level.bonus_time);
  w.i16(level.bonus_level);
  w.i16(level.board_view);
  w.fixed(level.background, NAME_BYTES);
  w.fixed(level.palette, NAME_BYTES);
  w.fixed(level.spare_name, NAME_BYTES);
  w.fixed(level.rloop, NAME_BYTES);
  w.i16(level.cd_track);
  w.fixed(level.losing_message, LOSING_MESSAGE_BYTES);
  write_solid_map(w, level);
  write_life_forces(w, level, version);
  return w.bytes();
}

std::vector<uint8_t> experience_record(const Experience& e)
{
  LeWriter w;
  w.fixed(e.title, TITLE_BYTES);
  w.fixed(e.win_screen, NAME_BYTES);
  w.fixed(e.lose_screen, NAME_BYTES);
  w.fixed(e.win_loop, NAME_BYTES);
  w.fixed(e.lose_loop, NAME_BYTES);
  w.fixed(e.texture, NAME_BYTES);
  w.i8(e.mode);
  w.i8(e.challenge);
  w.fixed(e.description, DESCRIPTION_BYTES);
  return w.bytes();
}

ChunkFile levelset_chunks(const LevelSet& set)
{
  ChunkFile file{"QLVD", set.version, counts(set), {}};
  file.chunks.push_back({"LVTL", experience_record(set.experience), std::nullopt});
  file.chunks.push_back(levels_chunk("LVDS", set.levels, set.version, false));
  // Without bonus levels the chunk is left out, and the second count byte is 0.
  if (!set.bonus_levels.empty())
    file.chunks.push_back(levels_chunk("LVBN", set.bonus_levels, set.version, true));
  return file;
}

std::vector<uint8_t> levelset_file(const LevelSet& set) { return chunk_file_bytes(levelset_chunks(set)); }

std::vector<std::string> level_problems(const Level& level, int version, bool bonus)
{
  std::vector<std::string> problems;
  if (!level.board.empty()) {
    const bool square = level.board.size() == BOARD_SIDE &&
                        std::all_of(level.board.begin(), level.board.end(), [](const std::string& row) { return row.size() == BOARD_SIDE; });
    if (!square)
      problems.push_back("the map is not 11 by 11 squares");
  }
  const std::vector<bool> solid = solid_squares(level);
  if (unreachable_squares(solid) > 0)
    problems.push_back("walls cut off free squares");
  const std::vector<LifeForce> forces = life_forces(level);
  if (forces.empty() || forces.size() > MAX_LIFE_FORCE_ENTRIES)
    problems.push_back("a level needs 1 to 30 life forces");
  for (const LifeForce& f : forces) {
    // -1 stands for a random square and must not be used as an index.
    if (f.square >= 0 && solid[f.square])
      problems.push_back("a life force starts on a solid square");
    // Checks the stored number, not the described one: before version 8 a value of 327 fits as
    // 32700, but 328 does not.
    if (!fits_i16(points_as_stored(f.value, version)))
      problems.push_back("a life force's value does not fit the file version");
  }
  if (!bonus && !fits_i16(points_as_stored(level.capture_value, version)))
    problems.push_back("the capture value does not fit the file version");
  for (std::string_view name : {level.background, level.palette, level.spare_name, level.rloop}) {
    // A name as long as the field is already too long, because the last byte is kept for the
    // closing NUL.
    if (name.size() >= NAME_BYTES)
      problems.push_back("a file name is longer than 12 characters");
  }
  if (level.losing_message.size() >= LOSING_MESSAGE_BYTES)
    problems.push_back("the losing message is longer than 39 characters");
  if (version == 6) {
    if (level.decrease_duration != 0 || level.decrease_after != 0 || level.decrease_min_period != 0)
      problems.push_back("version 6 has no clock decrease");
    // A play time of 30 seconds requires both bounds to be 300.
    if (bonus && (level.simple_min != level.play_time * 10 || level.simple_max != level.play_time * 10))
      problems.push_back("version 6 bonus levels fill a solid square every play time x 10 tenths");
  }
  return problems;
}

std::vector<std::string> experience_problems(const Experience& e)
{
  std::vector<std::string> problems;
  if (e.title.size() >= TITLE_BYTES)
    problems.push_back("the title is longer than 29 characters");
  if (e.description.size() >= DESCRIPTION_BYTES)
    problems.push_back("the description is longer than 159 characters");
  for (std::string_view name : {e.win_screen, e.lose_screen, e.win_loop, e.lose_loop, e.texture}) {
    if (name.size() >= NAME_BYTES)
      problems.push_back("a file name is longer than 12 characters");
  }
  if (e.mode < QUICKENING || e.mode > LONGEVITY || e.challenge < EASY || e.challenge > HARDEST)
    problems.push_back("play mode or challenge out of range");
  return problems;
}

} // namespace qgen
