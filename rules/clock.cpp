// The game clock: one tick per main-loop pass, game seconds, spawn-period scaling.
#include "render/game_palette.h"
#include "rules/clock.h"

#include <algorithm>
#include <limits>

#include "files/levelset.h"
#include "platform/mm/time.h"
#include "render/cube.h"
#include "render/view.h"
#include "rules/board.h"
#include "rules/clock_impl.h"
#include "rules/countdown.h"
#include "rules/flow.h"
#include "rules/flow_impl.h"
#include "rules/game_records.h"
#include "rules/spawns.h"
#include "shell/board_window.h"
#include "shell/mainwin.h"
#include "shell/score_board.h"
#include "sound/cd_audio.h"

namespace {

// While this is 0, clock_tick still counts down the prompt and cycles the palette, but no game
// time passes.
int clock_running = 0;
uint32_t clock_last_tick = 0;    // the millisecond clock at the last tick
int32_t prompt_countdown = 0;    // ms until the continue prompt; <= 0 none pending
// Zero or less means that the next steering step is allowed.
int32_t steer_repeat_countdown = 0;

// The ms passed since the last tick; the base moves to now.
int32_t take_elapsed()
{
  const uint32_t now = win::timeGetTime();
  // Unsigned subtraction stays right when the millisecond clock wraps: from 4294967290 to 4 it
  // gives 10.
  const uint32_t dt = now - clock_last_tick;
  clock_last_tick = now;
  // The cap keeps the result from turning negative in the cast, so a tick can't lengthen a
  // countdown.
  return static_cast<int32_t>(std::min<uint32_t>(dt, std::numeric_limits<int32_t>::max()));
}

void run_prompt_countdown(int32_t dt)
{
  // A countdown that has run out is left alone, so the prompt is drawn once, on the tick that
  // crosses zero.
  if (prompt_countdown <= 0)
    return;
  prompt_countdown = minus_ms(prompt_countdown, dt);
  if (prompt_countdown <= 0)
    ui_draw_continue_prompt();
}

// A roll's landing may have won or lost the game inside view_tick.
bool game_goes_on() { return clock_running && state_is_active(); }

void count_down_timers(int32_t dt)
{
  GameState& g = game_state;
  g.ms_to_simple = minus_ms(g.ms_to_simple, dt);
  g.ms_to_multiplying = minus_ms(g.ms_to_multiplying, dt);
  g.ms_to_global = minus_ms(g.ms_to_global, dt);
  g.ms_to_clock = minus_ms(g.ms_to_clock, dt);
  if (!g.decrease_on)
    return;
  // The decrease starts only after its delay. The tick that ends the delay carries nothing over:
  // with 30 ms left and a tick of 50, the delay becomes -20 and the elapsed time starts growing on
  // the next tick.
  if (g.decrease_delay_ms > 0)
    g.decrease_delay_ms = minus_ms(g.decrease_delay_ms, dt);
  else
    g.decrease_elapsed_ms = plus_ms(g.decrease_elapsed_ms, dt);
}

// Simple blocks come in every level. In a bonus level ms_to_multiplying serves as the jump timer
// of the life force, and the other timed blocks are not spawned.
void run_due_spawns()
{
  const GameState& g = game_state;
  if (g.ms_to_simple <= 0)
    clock_simple_block_due();
  if (!g.in_bonus_level) {
    if (g.ms_to_multiplying <= 0)
      clock_multiplying_block_due();
    if (g.ms_to_global <= 0)
      clock_global_block_due();
    if (g.ms_to_clock <= 0)
      clock_clock_block_due();
  } else if (g.ms_to_multiplying <= 0) {
    spawn_jump_life_force();
  }
}

void run_steering()
{
  // The repeat time restarts only when a step is reported; otherwise steering stays due and is
  // tried again on the next tick.
  if (mainwin_steer_step(steer_repeat_countdown <= 0 ? 1 : 0))
    steer_repeat_countdown = STEER_REPEAT_MS;
}

} // namespace

void clock_tick()
{
  const int32_t dt = take_elapsed();
  run_prompt_countdown(dt);
  if (!clock_running) {
    palette_cycle_timer(dt);
    return;
  }
  cube_calibrate_roll();
  // The view goes first because a landing can end the game or stop the clock; the timers below
  // must then stay untouched.
  view_tick(dt);
  if (!game_goes_on())
    return;

  count_down_timers(dt);
  spawn_expire_timed_blocks(dt);
  steer_repeat_countdown = minus_ms(steer_repeat_countdown, dt);
  // Timers keep counting during a roll, but a spawn or steering step that falls due waits for the
  // first tick after the roll.
  if (!cube_is_rolling()) {
    run_due_spawns();
    run_steering();
  }

  // At most one game second a tick; later ticks catch up.
  game_state.ms_to_second = minus_ms(game_state.ms_to_second, dt);
  if (game_state.ms_to_second <= 0) {
    clock_second();
    // Adding 1000 instead of setting it keeps the remainder: 20 ms left and a tick of 50 give -30,
    // then 970.
    game_state.ms_to_second = plus_ms(game_state.ms_to_second, 1000);
  }
}

void clock_second()
{
  GameState& g = game_state;
  ++g.elapsed_seconds;
  // With a CD track the time left follows the music; a negative answer falls back to counting down
  // by one.
  const int cd_seconds = g.music_source == MUSIC_CD_TRACK ? music_cd_seconds_left() : -1;
  g.time_left = static_cast<int16_t>(cd_seconds >= 0 ? cd_seconds : g.time_left - 1);
  if (levelset_play_mode() != MODE_ABUNDANCE)
    --g.bonus_countdown;
  ui_update_score_time_score();
  --g.record_seconds_left;

  // 0 or less: a record may bring no time at all.
  if (g.time_left <= 0 || !board_any_legal_move()) {
    game_lose();
    return;
  }
  // The test is for exactly 0, so a record that starts with no time goes negative and never
  // switches here. A loss has already returned above.
  if (g.record_seconds_left == 0 && game_next_is_sub_level())
    game_next_level(1);
}

void clock_start(int32_t offset_ms)
{
  clock_running = 1;
  // Setting the base back makes the next tick count the offset too: an offset of 7 and a tick 10
  // ms later give 17. Negative offsets count as 0.
  clock_last_tick = win::timeGetTime() - static_cast<uint32_t>(std::max(offset_ms, 0));
}

void clock_stop() { clock_running = 0; }
int clock_is_running() { return clock_running; }
void clock_drop_prompt() { prompt_countdown = 0; }

void clock_reset()
{
  clock_running = 0;
  clock_last_tick = 0;
  prompt_countdown = 0;
  steer_repeat_countdown = 0;
}

void clock_start_prompt(int32_t ms)
{
  // Without a fresh base, the next tick would also take the time before this call off the prompt.
  clock_last_tick = win::timeGetTime();
  prompt_countdown = ms;
}

void clock_busy_wait(uint32_t ms)
{
  // Differences of the clock, so the wait also ends across its 32-bit wrap.
  const uint32_t start = win::timeGetTime();
  while (win::timeGetTime() - start < ms)
    clock_tick();
}

int32_t clock_since_last_tick() { return static_cast<int32_t>(win::timeGetTime() - clock_last_tick); }

int32_t game_scale_period(int32_t tenths, int32_t min_tenths)
{
  const GameState& g = game_state;
  int64_t period = tenths;
  if (g.decrease_on && g.decrease_delay_ms <= 0) {
    const int64_t span = int64_t{g.decrease_seconds} * 10;
    // Both are in tenths. With 50 drawn, a minimum of 20, a 60 s decrease and 30000 ms elapsed,
    // span is 600 and done is 300, which gives 300 * 30 / 600 + 20 = 35 tenths, or 3500 ms.
    const int64_t done = g.decrease_elapsed_ms / 100;
    // A span of 0 or less goes straight to the minimum, which also keeps the division below from
    // dividing by zero.
    if (done >= span || span <= 0)
      period = min_tenths;
    else
      period = (span - done) * (int64_t{tenths} - min_tenths) / span + min_tenths;
  }
  return saturate_ms(period * 100);
}

int32_t game_timed_min_period(int16_t kind_period_min)
{
  // A simple-block minimum of 0 divides as 1.
  const int32_t simple_min = current_level->simple_period_min != 0 ? current_level->simple_period_min : 1;
  // Multiplying first keeps the precision: a decrease minimum of 20 with a kind minimum of 45 and
  // a simple minimum of 30 gives 30.
  return int32_t{game_state.decrease_min_period} * kind_period_min / simple_min;
}
