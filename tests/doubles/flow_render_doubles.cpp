/*
 * Imitates the renderer by time alone, without drawing. Rolls requested through double_log.rolls
 * are picked up by view_tick, which counts their time down and then hands the landing to the board
 * rules. The remaining functions mostly count or record their calls in flow_log.
 */
#include "doubles.h"
#include "flow_doubles.h"
#include "render/art.h"
#include "render/camera_fit.h"
#include "render/cube.h"
#include "render/game_palette.h"
#include "render/view.h"
#include "rules/board.h"
#include "rules/flow.h"

namespace {

// A roll asked for since the last tick starts now.
void pick_up_new_roll()
{
  // If several rolls were asked for since the last tick, only the newest is played.
  if (double_log.rolls.size() == flow_log.rolls_seen)
    return;
  flow_log.rolls_seen = double_log.rolls.size();
  flow_log.roll_direction = double_log.rolls.back();
  flow_log.roll_left_ms = flow_log.roll_period_ms;
  double_log.rolling = 1;
}

// The landing frame is shown, then the rules take the landing.
void end_roll()
{
  // Indexed by direction, like the after table: one square back or on, then one row back or on.
  constexpr int step[] = {-1, 1, -BOARD_COLUMNS, BOARD_COLUMNS};
  const int d = flow_log.roll_direction;
  // Cleared first, so the rules see a cube at rest while they take the landing.
  double_log.rolling = 0;
  board_place_cube(game_state.cube_square + step[d], orientation_table[game_state.orientation].after[d]);
}

} // namespace

int view_tick(int32_t dt)
{
  ++flow_log.view_ticks;
  // A new roll already loses this tick's dt: at 200 ms and ticks of 50 ms it lands in the fourth
  // tick, counting the one that picks it up.
  pick_up_new_roll();
  if (double_log.rolling) {
    flow_log.roll_left_ms -= dt;
    if (flow_log.roll_left_ms <= 0)
      end_roll();
  }
  return 1;
}

void view_new_board() { ++flow_log.new_boards; }
void view_clear_windows() { ++flow_log.window_clears; }
void view_set_current_view(int i) { flow_log.views.push_back(i); }
void view_show_title() { ++flow_log.titles_shown; }
void art_show_win_picture() { ++flow_log.win_pictures; }
void art_show_lose_picture() { flow_log.lose_picture_texts.emplace_back(game_level_message()); }
void palette_cycling_on() { ++flow_log.cycling_on; }
void palette_cycle_timer(int32_t dt) { flow_log.cycling_ms += dt; }

void cube_place(int square, int o)
{
  flow_log.cube_places.emplace_back(square, o);
  // Placing the cube also drops a roll that was asked for but not yet picked up.
  flow_log.rolls_seen = double_log.rolls.size();
  double_log.rolling = 0;
}

// Periods from 50 to 1000 ms are kept; 49 or 1001 becomes 200.
void cube_set_roll_period(int ms) { flow_log.roll_period_ms = ms >= 50 && ms <= 1000 ? ms : 200; }
void cube_request_calibration() { ++flow_log.calibration_requests; }
void cube_calibrate_roll() {}

void cube_get_roll_frames(int16_t* flat, int16_t* textured)
{
  *flat = flow_log.roll_frames_flat;
  *textured = flow_log.roll_frames_textured;
}

void cube_set_roll_frames(int16_t flat, int16_t textured) { flow_log.roll_frames_set.emplace_back(flat, textured); }
