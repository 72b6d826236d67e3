// The static game state, the level arrays and their accessors.
#include "rules/game_records.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "files/levelset.h"
#include "rules/memory.h"
#include "shell/score_board.h"

// Keeps the game in progress and the level set in play as plain globals, and lets the rest of the
// program read and change them through short free functions. The level pointers are null until
// game_alloc_level_arrays succeeds, and current_level then points into one of the two arrays. The
// square accessors index without a check, so a caller must pass 0..120.
GameState game_state;

LevelRecord* game_levels = nullptr;
LevelRecord* bonus_levels = nullptr;
// Allocating and freeing leave both counts alone, so a count above 0 does not prove that the
// arrays exist.
int game_level_count = 1;
int bonus_level_count = 1;
LevelRecord* current_level = nullptr;

LevelArraysResult game_alloc_level_arrays()
{
  // The old pointer is overwritten, so arrays from an earlier call must be freed first.
  game_levels = static_cast<LevelRecord*>(memory_alloc(LEVEL_ARRAY_BYTES));
  if (game_levels == nullptr)
    return LEVEL_ARRAYS_NO_MEMORY;
  // A zeroed record is no sub level and has no life forces, so level_set_playable passes over
  // records that were not filled.
  std::memset(game_levels, 0, LEVEL_ARRAY_BYTES);
  current_level = game_levels;

  bonus_levels = static_cast<LevelRecord*>(memory_alloc(LEVEL_ARRAY_BYTES));
  if (bonus_levels == nullptr) {
    // Gives back the first array and clears current_level, which already points into it.
    game_free_level_arrays();
    return LEVEL_ARRAYS_NO_MEMORY;
  }
  std::memset(bonus_levels, 0, LEVEL_ARRAY_BYTES);
  return LEVEL_ARRAYS_OK;
}

void game_free_level_arrays()
{
  memory_free(game_levels);
  memory_free(bonus_levels);
  game_levels = nullptr;
  bonus_levels = nullptr;
  current_level = nullptr;
}

int state_get_size() { return sizeof(GameState); }
GameState* state_get_block() { return &game_state; }
int state_is_running() { return game_state.state == STATE_RUNNING; }
// A pause through loss of focus does not count here.
int state_is_paused() { return game_state.state == STATE_PAUSED_BY_PLAYER; }
int state_is_active() { return game_state.state == STATE_STARTING || game_state.state == STATE_RUNNING; }

int32_t game_get_score() { return game_state.score; }

void game_set_score(int32_t v)
{
  // In the other modes the call changes neither the score nor the display.
  if (levelset_play_mode() != MODE_ABUNDANCE)
    return;
  game_state.score = v;
  // The refresh is given no value, so the field must hold the new score first.
  ui_update_score_time_score();
}

int game_get_levels_completed() { return game_state.levels_completed; }
int game_get_life_forces_left() { return game_state.life_forces_left; }
int game_get_elapsed() { return game_state.elapsed_seconds; }
int game_get_time_left() { return game_state.time_left; }
int game_get_level_total() { return game_state.main_level_count; }
int game_is_bonus_level() { return game_state.in_bonus_level; }
int game_in_bonus_level() { return game_state.in_bonus_level; }
int game_is_lost() { return game_state.lost; }
int game_get_music_source() { return game_state.music_source; }
void game_set_music_source(int16_t source) { game_state.music_source = source; }

int board_get_kind(int square) { return game_state.board[square].kind; }
int board_get_colour(int square) { return game_state.board[square].colour; }
int board_get_cube_square() { return game_state.cube_square; }
// May be -1, which must not be passed on as a board index.
int board_get_life_force_square() { return game_state.life_force_square; }
int board_get_top_colour() { return game_state.top_colour; }
int board_get_orientation() { return game_state.orientation; }

int board_get_texture_index(int kind, int square)
{
  const BoardSquare& s = game_state.board[square];
  switch (kind) {
  // Factors 2..9 give the even indexes 0..14; factor 5 gives 6.
  case SQUARE_MULTIPLYING: return (s.factor - 2) * 2;
  // Values 10..50 give 0..16 in steps of 2. The division drops the remainder, so 25 and 27 both
  // give 6.
  case SQUARE_CLOCK: return ((s.value - 10) / 5) * 2;
  default: return 0;
  }
}

void state_set_status_height(int16_t height) { game_state.status_height = height; }
int state_get_status_height() { return game_state.status_height; }
void state_set_spare_a(int16_t v) { game_state.spare_word_a = v; }
void state_set_spare_b(int16_t v) { game_state.spare_word_b = v; }
int state_get_spare_a() { return game_state.spare_word_a; }
int state_get_spare_b() { return game_state.spare_word_b; }

int game_get_level_record_size() { return sizeof(LevelRecord); }
LevelRecord* game_get_level_array() { return game_levels; }
LevelRecord* game_get_bonus_array() { return bonus_levels; }

// Counts come from level-set files: never beyond what the arrays hold.
void game_set_level_count(int32_t n) { game_level_count = std::clamp<int32_t>(n, 0, MAX_LEVEL_RECORDS); }
// With a count of 0, bonus_record still returns record 0, which exists because the array is
// allocated at full size.
void game_set_bonus_count(int32_t n) { bonus_level_count = std::clamp<int32_t>(n, 0, MAX_LEVEL_RECORDS); }

// The first record at or before the current one that is no sub level. The walk
// never leaves the array, even when its first record is marked as a sub level.
const LevelRecord* game_get_parent_level()
{
  // std::less orders pointers even into different arrays, where a plain < gives no dependable
  // answer.
  const std::less<const LevelRecord*> before;
  const bool in_bonus = bonus_levels != nullptr && !before(current_level, bonus_levels) &&
                        before(current_level, bonus_levels + MAX_LEVEL_RECORDS);
  const LevelRecord* first = in_bonus ? bonus_levels : game_levels;
  const LevelRecord* r = current_level;
  // With records 5 and 6 marked as sub levels and 4 not, a current record 6 leads to 4.
  while (r > first && r->sub_level != 0)
    --r;
  return r;
}

const char* game_get_background_name() { return game_get_parent_level()->background; }
const char* game_get_palette_name() { return game_get_parent_level()->palette; }
// Read from the current record itself, without the walk to the parent.
const char* game_get_spare_name() { return current_level->spare_name; }
int game_level_flat_board() { return current_level == nullptr ? 0 : current_level->flat_board; }

int board_get_solid_nibble(const LevelRecord* record, int square)
{
  // Two squares share a byte, the even one in the high half: square 6 is the high nibble of byte
  // 3, square 7 the low one.
  const uint8_t b = record->solid_squares[square / 2];
  return (square % 2 == 0) ? (b >> 4) : (b & 0x0F);
}

void board_set_solid_nibble(LevelRecord* record, int square, int v)
{
  uint8_t& b = record->solid_squares[square / 2];
  const uint8_t nibble = static_cast<uint8_t>(v & 0x0F);
  // The neighbour's half is kept: with byte 0x3C, storing 7 gives 0x7C for an even square and 0x37
  // for an odd one.
  b = (square % 2 == 0) ? static_cast<uint8_t>((b & 0x0F) | (nibble << 4)) : static_cast<uint8_t>((b & 0xF0) | nibble);
}
