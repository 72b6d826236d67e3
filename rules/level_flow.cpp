// Game start and level progression: game levels, sub levels and bonus levels.
#include <algorithm>

#include "files/levelset.h"
#include "platform/mm/time.h"
#include "render/camera_fit.h"
#include "render/cube.h"
#include "render/game_palette.h"
#include "render/view.h"
#include "rules/board.h"
#include "rules/clock.h"
#include "rules/clock_impl.h"
#include "rules/field_text.h"
#include "rules/flow.h"
#include "rules/flow_impl.h"
#include "rules/game_records.h"
#include "rules/level_checks.h"
#include "rules/random.h"
#include "rules/spawns.h"
#include "rules/text.h"
#include "shell/mainwin.h"
#include "shell/message_box.h"
#include "shell/score_board.h"
#include "shell/strings.h"
#include "sound/cd_audio.h"
#include "sound/rhythm_loops.h"

namespace {

bool longevity() { return levelset_play_mode() == MODE_LONGEVITY; }

int count_main_levels()
{
  int n = 0;
  for (int i = 0; i < game_level_count; ++i)
    n += game_levels[i].sub_level == 0;
  return n;
}

bool bonus_test_passes()
{
  const GameState& g = game_state;
  if (levelset_play_mode() == MODE_ABUNDANCE)
    return g.level_points / 10 >= g.bonus_countdown;
  return g.bonus_countdown > 0;
}

// A bonus level interrupts the sequence; the board of the game level is kept aside.
// A bonus record without life forces is not played.
bool enter_bonus_level()
{
  GameState& g = game_state;
  if (g.level_index == -1 || current_level->bonus_round == 0 || !bonus_test_passes())
    return false;
  LevelRecord* next = bonus_record(current_level->bonus_level);
  if (!record_has_life_forces(*next))
    return false;
  if (!g.in_bonus_level) {
    for (int s = 0; s < BOARD_SQUARES; ++s)
      g.saved_kinds[s] = g.board[s].kind;
    g.board_saved = 1;
    g.in_bonus_level = 1;
  }
  current_level = next;
  // A bonus level repeats the same random sequence each time it is played.
  random_seed(static_cast<uint32_t>(current_level->bonus_level));
  return true;
}

// Back from a bonus level, the game level's board returns.
void leave_bonus_level()
{
  GameState& g = game_state;
  if (g.board_saved)
    for (int s = 0; s < BOARD_SQUARES; ++s)
      g.board[s].kind = g.saved_kinds[s];
  g.in_bonus_level = 0;
  g.board_saved = 0;
}

int skip_sub_levels(int index)
{
  while (index < game_level_count && game_levels[index].sub_level)
    ++index;
  return index;
}

// The next game-level record; a finished level skips its sub levels, and
// a record without life forces is skipped with them. -1 when the game is won.
int next_level_index(int sub)
{
  int index = game_state.level_index + 1;
  if (sub)
    return index < game_level_count ? index : -1;
  for (;;) {
    index = skip_sub_levels(index);
    if (index >= game_level_count) {
      if (!longevity())
        return -1;
      index = 0;  // the level set starts over; a playable record exists (checked at the start)
      continue;
    }
    if (record_has_life_forces(game_levels[index]))
      return index;
    ++index;
  }
}

// With rhythm loops a level's time covers its sub levels; a CD track's time runs on.
void set_time_left()
{
  GameState& g = game_state;
  if (g.music_source == MUSIC_CD_TRACK)
    return;
  int time = current_level->play_time;
  if (!g.in_bonus_level)
    for (int i = g.level_index + 1; i < game_level_count && game_levels[i].sub_level; ++i)
      time += game_levels[i].play_time;
  g.time_left = static_cast<int16_t>(time);
}

// Points, bonus countdown, the level count and the level's life forces.
void set_level_counters()
{
  GameState& g = game_state;
  const LevelRecord& r = *current_level;
  g.level_points = 0;
  g.bonus_countdown = r.bonus_time;
  if (!g.in_bonus_level || longevity())
    ++g.levels_completed;
  const int count = record_life_force_count(r);
  g.life_force_total = g.life_forces_left = static_cast<int16_t>(count);
  std::copy_n(r.life_forces, count, g.life_forces);
}

// Removes one simple block: the first at or after a random square, wrapping at the end.
void remove_random_simple_block()
{
  int s = random_below(BOARD_SQUARES);
  while (game_state.board[s].kind != SQUARE_SIMPLE)
    s = (s + 1) % BOARD_SQUARES;
  game_state.board[s].kind = SQUARE_EMPTY;
}

// A later game level carries part of the simple blocks over; every other
// start rebuilds the board from the solid-square map.
void build_board()
{
  GameState& g = game_state;
  const LevelRecord& r = *current_level;
  const int carry = std::clamp<int>(r.carry_over, 0, 100);
  const bool carry_blocks = !g.in_bonus_level && g.levels_completed != 0 && carry != 0;
  int simple_left = 0;
  for (int s = 0; s < BOARD_SQUARES; ++s) {
    uint8_t& kind = g.board[s].kind;
    if (board_get_solid_nibble(&r, s) != 0)
      kind = SQUARE_SOLID;
    else if (carry_blocks && kind == SQUARE_SIMPLE)
      ++simple_left;
    else
      kind = SQUARE_EMPTY;
  }
  const int to_remove = (100 - carry) * simple_left / 100;
  for (int i = 0; i < to_remove; ++i)
    remove_random_simple_block();
}

// The clock decrease; in Longevity the one armed by the first level runs on.
void arm_decrease()
{
  GameState& g = game_state;
  const LevelRecord& r = *current_level;
  if (longevity() && g.levels_completed != 0)
    return;
  g.decrease_on = r.decrease_duration != 0;
  if (!g.decrease_on)
    return;
  g.decrease_seconds = r.decrease_duration;
  g.decrease_min_period = r.decrease_min_period;
  g.decrease_elapsed_ms = 0;
  g.decrease_delay_ms = int32_t{r.decrease_after} * 1000;
}

void refresh_score_board()
{
  ui_update_score_time_score();
  ui_update_score_life_force_level();
}

// With rhythm loops: "Transcending..." before a later or a bonus level, else the score
// board's texts; then the level's loop.
void announce_level(int sub)
{
  const GameState& g = game_state;
  if (g.music_source != MUSIC_RHYTHM_LOOPS)
    return;
  if (!sub && (g.levels_completed != 0 || g.in_bonus_level))
    mainwin_draw_message(text_load_string(IDS_TRANSCENDING, 0));
  else
    refresh_score_board();
  music_play_loop(field_text<NAME_FIELD>(current_level->rloop).data());
}

// The board is drawn, the Light Body and the first life force are put out; the
// set-up time is not counted.
void show_new_board()
{
  refresh_score_board();
  view_new_board();
  board_place_cube(current_level->cube_start, -1);
  cube_place(game_state.cube_square, game_state.orientation);
  clock_start(0);
  clock_tick();
  // The tick may have ended the game; an ended game keeps its clock stopped.
  if (state_is_active())
    clock_start(0);
}

void set_up_record(int sub)
{
  GameState& g = game_state;
  const LevelRecord& r = *current_level;
  if (!sub) {
    set_time_left();
    set_level_counters();
    build_board();
    view_set_current_view(r.board_view);
    cube_set_roll_period(r.roll_period);
    g.life_force_square = g.cube_square = -1;
  }
  g.record_seconds_left = r.play_time;
  arm_decrease();
  g.capture_value_copy = r.capture_value;
  g.ms_to_simple = spawn_simple_period();
  if (!sub) {
    std::fill(std::begin(g.timed_squares), std::end(g.timed_squares), int16_t{-1});
    g.timed_count = 0;
  }
  spawn_arm_timed_kinds();
  announce_level(sub);
  if (!sub)
    show_new_board();
}

} // namespace

void game_start()
{
  GameState& g = game_state;
  unsaved_changes = 1;
  g.state = STATE_STARTING;
  game_file_known = 0;
  cube_request_calibration();

  game_set_score(0);
  g.main_level_count = 0;
  g.lost = 0;
  g.level_index = -1;
  g.levels_completed = -1;
  g.elapsed_seconds = 0;

  if (levelset_reload() != LEVELSET_OK || !level_set_playable()) {
    g.state = STATE_IDLE;
    ui_report_game_not_available();
    return;
  }
  mainwin_enter_play_mode();
  game_selected = 1;
  if (!longevity())
    g.main_level_count = static_cast<int16_t>(count_main_levels());
  if (g.music_source == MUSIC_CD_TRACK)
    g.time_left = static_cast<int16_t>(music_play_cd_track(game_levels[0].cd_track) / 1000);

  game_next_level(0);
  // The set-up tick of the first level may already have ended the game.
  if (g.state != STATE_STARTING)
    return;
  g.ms_to_second = 1000;
  palette_cycling_on();
  g.state = STATE_RUNNING;
}

void game_next_level(int sub)
{
  if (sub || !enter_bonus_level()) {
    leave_bonus_level();
    const int index = next_level_index(sub);
    if (index < 0) {
      game_win();
      return;
    }
    game_state.level_index = static_cast<int16_t>(index);
    current_level = &game_levels[index];
    random_seed(win::timeGetTime());
  }
  set_up_record(sub);
}

int game_next_is_sub_level()
{
  const int next = game_state.level_index + 1;
  return !game_state.in_bonus_level && next < game_level_count && game_levels[next].sub_level != 0;
}

int game_bonus_possible()
{
  if (levelset_play_mode() == MODE_ABUNDANCE)
    return current_level->bonus_round;
  return current_level->bonus_round != 0 && game_state.bonus_countdown >= 1;
}

int game_bonus_assured()
{
  const GameState& g = game_state;
  if (levelset_play_mode() != MODE_ABUNDANCE || g.in_bonus_level || current_level->bonus_round == 0)
    return 0;
  // The score board asks before the first level has copied its life forces.
  const int last = std::clamp<int>(g.life_force_total, 1, MAX_LIFE_FORCES) - 1;
  return (g.level_points + g.life_forces[last].capture_value) / 10 >= g.bonus_countdown;
}
