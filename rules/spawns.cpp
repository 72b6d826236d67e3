// Spawns and expiry of blocks, and the life force's jumps in a bonus level.
#include "rules/spawns.h"

#include "render/view.h"
#include "rules/board.h"
#include "rules/clock.h"
#include "rules/clock_impl.h"
#include "rules/countdown.h"
#include "rules/game_records.h"
#include "rules/random.h"

namespace {

// The kinds differ in settings, timer and board call, but share the slots of timed_squares, so
// many blocks of one kind can hold up the others.
enum class Timed { MULTIPLYING, GLOBAL, CLOCK };

// The settings of a timed block kind in the record in play.
struct TimedSettings {
  int16_t on;
  // Counted in units of ten period steps: arm_first_block multiplies it by 10, so 3 adds 30 to the
  // drawn period.
  int16_t after;
  int16_t period_min;
  int16_t period_max;
  int16_t life_min;
  int16_t life_max;
};

TimedSettings settings_of(Timed kind)
{
  const LevelRecord& r = *current_level;
  switch (kind) {
  case Timed::MULTIPLYING:
    return {r.multiplying_on,         r.multiplying_after,    r.multiplying_period_min,
            r.multiplying_period_max, r.multiplying_life_min, r.multiplying_life_max};
  case Timed::GLOBAL:
    return {r.global_on, r.global_after, r.global_period_min, r.global_period_max, r.global_life_min, r.global_life_max};
  default:
    return {r.clock_on, r.clock_after, r.clock_period_min, r.clock_period_max, r.clock_life_min, r.clock_life_max};
  }
}

int32_t timer_of(Timed kind)
{
  switch (kind) {
  case Timed::MULTIPLYING: return game_state.ms_to_multiplying;
  case Timed::GLOBAL: return game_state.ms_to_global;
  default: return game_state.ms_to_clock;
  }
}

void set_timer(Timed kind, int32_t ms)
{
  switch (kind) {
  case Timed::MULTIPLYING: game_state.ms_to_multiplying = ms; break;
  case Timed::GLOBAL: game_state.ms_to_global = ms; break;
  default: game_state.ms_to_clock = ms; break;
  }
}

int spawn_block(Timed kind, int lifetime_tenths)
{
  switch (kind) {
  case Timed::MULTIPLYING: return board_spawn_multiplying_block(-1, -1, lifetime_tenths);
  case Timed::GLOBAL: return board_spawn_global_block(-1, -1, lifetime_tenths);
  default: return board_spawn_clock_block(-1, -1, lifetime_tenths);
  }
}

// A slot is in use while it names a square; a saved game may hold anything there.
bool slot_in_use(int16_t slot) { return square_on_board(slot); }

// Any value that names no square marks a free slot, not just -1. Returns -1 when all slots are
// taken.
int first_free_slot()
{
  for (int i = 0; i < TIMED_SLOTS; ++i)
    if (!slot_in_use(game_state.timed_squares[i]))
      return i;
  return -1;
}

// The limit passed for the scaling comes from the kind's own shortest period, whereas simple
// blocks use the record's decrease_min_period.
int32_t timed_period(const TimedSettings& k, int32_t extra_tenths)
{
  return game_scale_period(game_random_between(k.period_min, k.period_max) + extra_tenths,
                           game_timed_min_period(k.period_min));
}

// Writes the timer in both cases, so a kind that is off does not inherit a running timer from the
// previous record.
void arm_first_block(Timed kind)
{
  const TimedSettings k = settings_of(kind);
  set_timer(kind, k.on ? timed_period(k, k.after * 10) : SPAWN_OFF);
}

void timed_block_due(Timed kind)
{
  // All slots in use: no re-arm, the step comes due again on the next tick.
  const int slot = first_free_slot();
  // The slot is secured before the block is spawned, because a block without a slot would never be
  // counted down and would stay on the board.
  if (slot < 0)
    return;
  const TimedSettings k = settings_of(kind);
  const int square = spawn_block(kind, game_random_between(k.life_min, k.life_max));
  if (square >= 0) {
    game_state.timed_squares[slot] = static_cast<int16_t>(square);
    ++game_state.timed_count;
    view_redraw_square(square);
  }
  // Re-arms even when no square was found, so a failed spawn waits a full period. The period is
  // added to the old value: a timer at -20 with a period of 3000 becomes 2980.
  set_timer(kind, plus_ms(timer_of(kind), timed_period(k, 0)));
}

// The first empty square becomes solid: the board of a bonus level slowly fills.
void fill_first_empty_square()
{
  // Scans in square order, so the board fills from square 0 upwards. A board without empty squares
  // is left unchanged.
  for (int s = 0; s < BOARD_SQUARES; ++s) {
    if (game_state.board[s].kind == SQUARE_EMPTY) {
      game_state.board[s].kind = SQUARE_SOLID;
      view_redraw_square(s);
      return;
    }
  }
}

// Tenths of a second to milliseconds: a jump_period of 25 gives 2500.
int32_t jump_period_ms(const LifeForceEntry& e) { return int32_t{e.jump_period} * 100; }

} // namespace

// Reads decrease_min_period from the game state, so set_up_record calls arm_decrease before this.
int32_t spawn_simple_period()
{
  const LevelRecord& r = *current_level;
  return game_scale_period(game_random_between(r.simple_period_min, r.simple_period_max),
                           game_state.decrease_min_period);
}

void spawn_arm_timed_kinds()
{
  // The multiplying timer doubles as the jump timer here. The life forces must already be copied
  // from the record, which set_level_counters does earlier in the set-up.
  if (game_state.in_bonus_level)
    game_state.ms_to_multiplying = jump_period_ms(game_state.life_forces[0]);
  else
    arm_first_block(Timed::MULTIPLYING);
  arm_first_block(Timed::GLOBAL);
  arm_first_block(Timed::CLOCK);
}

void clock_simple_block_due()
{
  if (game_state.in_bonus_level) {
    fill_first_empty_square();
  } else {
    const int square = board_spawn_simple_block(-1, -1);
    if (square >= 0)
      view_redraw_square(square);
  }
  // Adding keeps any lateness, so the average rate holds.
  game_state.ms_to_simple = plus_ms(game_state.ms_to_simple, spawn_simple_period());
}

void clock_multiplying_block_due() { timed_block_due(Timed::MULTIPLYING); }
void clock_global_block_due() { timed_block_due(Timed::GLOBAL); }
void clock_clock_block_due() { timed_block_due(Timed::CLOCK); }

void spawn_expire_timed_blocks(int32_t dt)
{
  GameState& g = game_state;
  // A copy of the count, since timed_count drops inside the loop. With two blocks in slots 0 and
  // 5, the scan passes the gap and stops after slot 5.
  int to_visit = g.timed_count;
  for (int i = 0; i < TIMED_SLOTS && to_visit > 0; ++i) {
    const int16_t s = g.timed_squares[i];
    if (!slot_in_use(s))
      continue;
    --to_visit;
    BoardSquare& square = g.board[s];
    square.lifetime_ms = minus_ms(square.lifetime_ms, dt);
    if (square.lifetime_ms <= 0) {
      square.kind = SQUARE_EMPTY;
      view_redraw_square(s);
      g.timed_squares[i] = -1;
      --g.timed_count;
    }
  }
}

void spawn_jump_life_force()
{
  GameState& g = game_state;
  int colour = -1;
  if (square_on_board(g.life_force_square)) {
    // Read before the square is emptied, so the life force keeps its colour across the jump. The
    // -1 stands when none was on the board.
    colour = g.board[g.life_force_square].colour;
    g.board[g.life_force_square].kind = SQUARE_EMPTY;
    view_redraw_square(g.life_force_square);
    board_jump_life_force();
    // Cleared so that the test after the placement sees only a square set by that placement.
    g.life_force_square = -1;
  }
  board_place_life_force(colour);
  if (g.life_force_square >= 0)
    view_redraw_square(g.life_force_square);
  // The jump timer is set afresh, not added to, so a late jump does not shorten the next wait.
  // Without a current life force it keeps its old value.
  if (const LifeForceEntry* e = board_current_life_force())
    g.ms_to_multiplying = jump_period_ms(*e);
}
