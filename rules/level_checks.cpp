#include "rules/level_checks.h"

#include <algorithm>
#include <iterator>

#include "rules/board.h"

namespace {

bool colour_valid(int colour) { return colour >= 0 && colour < COLOUR_COUNT; }

// The kinds that show a colour, and the fields their textures are chosen by.
bool square_sound(const BoardSquare& q)
{
  switch (q.kind) {
  case SQUARE_EMPTY:
  case SQUARE_CUBE:
  case SQUARE_SOLID: return true;
  case SQUARE_SIMPLE:
  case SQUARE_GLOBAL:
  case SQUARE_LIFE_FORCE: return colour_valid(q.colour);
  case SQUARE_MULTIPLYING: return colour_valid(q.colour) && q.factor >= 2 && q.factor <= 9;
  case SQUARE_CLOCK: return colour_valid(q.colour) && q.value >= 10 && q.value <= 50;
  default: return false;
  }
}

bool board_sound(const GameState& g)
{
  if (!std::all_of(std::begin(g.board), std::end(g.board), square_sound))
    return false;
  return !g.board_saved || std::all_of(std::begin(g.saved_kinds), std::end(g.saved_kinds),
                                       [](uint8_t kind) { return kind <= SQUARE_SOLID; });
}

bool timed_list_sound(const GameState& g)
{
  const auto slot_valid = [](int16_t s) { return s == -1 || square_on_board(s); };
  return g.timed_count >= 0 && g.timed_count <= TIMED_SLOTS &&
         std::all_of(std::begin(g.timed_squares), std::end(g.timed_squares), slot_valid);
}

// The current life force is entry life_force_total - life_forces_left of the list.
bool life_forces_sound(const GameState& g)
{
  return g.life_force_total <= MAX_LIFE_FORCES && g.life_forces_left >= 1 && g.life_forces_left <= g.life_force_total;
}

// The renderer divides by the roll frame counts, the spawn scaling by the decrease's span.
bool divisors_sound(const GameState& g)
{
  return g.roll_frames_flat >= 1 && g.roll_frames_textured >= 1 && (!g.decrease_on || g.decrease_seconds >= 1);
}

// The results that the game goes on counting and then ranks: a game in play has begun
// its first level, and neither its time nor its score ever goes below 0.
bool results_sound(const GameState& g) { return g.levels_completed >= 0 && g.elapsed_seconds >= 0 && g.score >= 0; }

} // namespace

int record_life_force_count(const LevelRecord& record)
{
  return std::clamp<int>(record.life_force_count, 0, MAX_LIFE_FORCES);
}

bool record_has_life_forces(const LevelRecord& record) { return record_life_force_count(record) > 0; }

LevelRecord* bonus_record(int b) { return &bonus_levels[b >= 0 && b < bonus_level_count ? b : 0]; }

bool level_set_playable()
{
  for (int i = 0; i < game_level_count; ++i)
    if (game_levels[i].sub_level == 0 && record_has_life_forces(game_levels[i]))
      return true;
  return false;
}

bool saved_game_sound(const GameState& g)
{
  const bool codes = g.state >= STATE_IDLE && g.state <= STATE_PAUSED_BY_FOCUS &&
                     (g.music_source == MUSIC_CD_TRACK || g.music_source == MUSIC_RHYTHM_LOOPS);
  const bool light_body = square_on_board(g.cube_square) && g.orientation >= 0 && g.orientation < ORIENTATION_COUNT &&
                          colour_valid(g.top_colour);
  const bool squares = (g.life_force_square == -1 || square_on_board(g.life_force_square)) && board_sound(g);
  const bool level = g.level_index >= 0 && g.level_index < MAX_LEVEL_RECORDS;
  return codes && light_body && squares && level && timed_list_sound(g) && life_forces_sound(g) && divisors_sound(g) &&
         results_sound(g);
}

bool restored_game_fits()
{
  return saved_game_sound(game_state) && level_set_playable() && game_state.level_index < game_level_count;
}
