// The game states: pause and resume, save and restore, stop; the flags the menus read.
#include <cstring>

#include "files/catalog.h"
#include "files/levelset.h"
#include "files/savegame.h"
#include "render/camera_fit.h"
#include "render/cube.h"
#include "render/view.h"
#include "rules/clock.h"
#include "rules/clock_impl.h"
#include "rules/field_text.h"
#include "rules/flow.h"
#include "rules/flow_impl.h"
#include "rules/game_records.h"
#include "rules/highscore.h"
#include "rules/level_checks.h"
#include "rules/text.h"
#include "shell/board_window.h"
#include "shell/mainwin.h"
#include "shell/message_box.h"
#include "shell/strings.h"
#include "sound/cd_audio.h"
#include "sound/rhythm_loops.h"

int unsaved_changes = 0;
int game_file_known = 0;
int game_selected = 0;
int score_pending = 0;
int show_game_status = 0;
int save_game_alert = 0;

namespace {

void rank_pending_result()
{
  if (!score_pending)
    return;
  // Cleared before ranking, so one finished game is entered once however many pauses follow.
  score_pending = 0;
  const GameState& g = game_state;
  // Abundance ranks by points, the other modes by the seconds played.
  game_score_insert(levelset_play_mode() == MODE_ABUNDANCE ? g.score : g.elapsed_seconds, g.levels_completed);
}

// A bonus level is restored as the bonus record its game level names.
LevelRecord* restored_record()
{
  // Called only after restored_game_fits has accepted the saved game, since level_index is used
  // here as an index without a check of its own.
  const GameState& g = game_state;
  LevelRecord* game_level = &game_levels[g.level_index];
  return g.in_bonus_level ? bonus_record(game_level->bonus_level) : game_level;
}

} // namespace

void game_pause(int focus)
{
  GameState& g = game_state;
  // Only a running game changes state; in other states the call still silences the sound, drops
  // the prompt and ranks a pending result.
  if (g.state == STATE_RUNNING) {
    g.state = focus ? STATE_PAUSED_BY_FOCUS : STATE_PAUSED_BY_PLAYER;
    // The part of a tick not yet counted is kept, and game_resume hands it to clock_start so that
    // no game time is lost.
    g.pause_remainder_ms = clock_since_last_tick();
    if (g.music_source == MUSIC_CD_TRACK)
      g.cd_position_ms = music_stop_cd_and_tell();
    clock_stop();
  }
  sound_stop_all();
  music_stop_cd();
  clock_drop_prompt();
  rank_pending_result();
}

void game_resume(int focus)
{
  GameState& g = game_state;
  // The two kinds of pause don't mix: regaining the focus leaves a game paused by the player as it
  // is.
  if (g.state != (focus ? STATE_PAUSED_BY_FOCUS : STATE_PAUSED_BY_PLAYER))
    return;
  if (g.music_source == MUSIC_CD_TRACK)
    music_resume_cd_track(current_level->cd_track, g.cd_position_ms);
  else
    music_play_loop(field_text<NAME_FIELD>(current_level->rloop).data());
  clock_start(g.pause_remainder_ms);
  unsaved_changes = 1;
  g.state = STATE_RUNNING;
}

void game_save_alert()
{
  GameState& g = game_state;
  const bool in_game = g.state == STATE_RUNNING || g.state == STATE_PAUSED_BY_PLAYER || g.state == STATE_PAUSED_BY_FOCUS;
  // Nothing is asked, and a running game isn't paused, unless all three conditions hold.
  if (!save_game_alert || !unsaved_changes || !in_game)
    return;
  // Only a game paused by the player can be saved, and the question takes the focus: the
  // game is paused for the player first, so that Yes saves it.
  if (g.state == STATE_RUNNING)
    game_pause(0);
  else if (g.state == STATE_PAUSED_BY_FOCUS)
    g.state = STATE_PAUSED_BY_PLAYER;
  ui_ask_save_game();
}

void game_save()
{
  GameState& g = game_state;
  if (g.state != STATE_PAUSED_BY_PLAYER)
    return;
  // Exactly the field's size is copied: a shorter title is padded with zeros, and one that fills
  // the field has no NUL, so game_restore reads it back through field_text.
  std::memcpy(g.title, field_text<sizeof g.title>(levelset_title()).data(), sizeof g.title);
  // Locals take the results because the fields of the packed record may lie misaligned for a
  // pointer.
  int16_t flat = 0;
  int16_t textured = 0;
  cube_get_roll_frames(&flat, &textured);
  g.roll_frames_flat = flat;
  g.roll_frames_textured = textured;
  // The flags change only after a successful write, so a failed save still counts as unsaved.
  if (savegame_write() == SAVEGAME_OK) {
    game_file_known = 1;
    unsaved_changes = 0;
  }
}

void game_restore()
{
  GameState& g = game_state;
  // The question comes before savegame_read, while the game in play is still there to be saved.
  game_save_alert();
  if (g.state == STATE_RUNNING)
    game_stop();
  if (savegame_read() != SAVEGAME_OK)
    return;

  game_file_known = 1;
  unsaved_changes = 0;
  // The saved title picks the level set, which must be loaded before restored_record can point
  // into its records.
  catalog_select(field_text<sizeof g.title>(g.title).data());
  if (levelset_reload() != LEVELSET_OK) {
    g.state = STATE_IDLE;
    return;
  }
  if (!restored_game_fits()) {
    g.state = STATE_IDLE;
    ui_report_game_not_available();
    return;
  }
  // The view, roll period and music below are all taken from this record, so it is set first.
  current_level = restored_record();

  view_set_current_view(current_level->board_view);
  cube_set_roll_period(current_level->roll_period);
  g.state = STATE_STARTING;
  mainwin_enter_play_mode();
  view_clear_windows();
  const bool first_level = g.levels_completed == 0 && !g.in_bonus_level;
  mainwin_draw_message(text_load_string(first_level ? IDS_ASCENDING : IDS_TRANSCENDING, 0));

  view_new_board();
  cube_place(g.cube_square, g.orientation);
  cube_set_roll_frames(g.roll_frames_flat, g.roll_frames_textured);

  // game_resume acts only on a paused game, so the state passes through the player's pause on its
  // way to running.
  g.state = STATE_PAUSED_BY_PLAYER;
  game_resume(0);
  // The base moves to now, so the tick below counts almost no time; the saved remainder is given
  // back afterwards, and only if the game is still active.
  clock_start(0);
  clock_tick();
  if (state_is_active())
    clock_start(g.pause_remainder_ms);
}

void game_stop()
{
  game_state.state = STATE_IDLE;
  clock_stop();
  // The clock is already stopped, so these two seconds of ticks run the palette and a pending
  // prompt but no game time.
  clock_busy_wait(2000);
  music_stop_cd();
  ui_close_score_board();
}

int game_has_unsaved_changes() { return unsaved_changes; }
int game_has_file() { return game_file_known; }
int game_is_selected() { return game_selected; }
void game_mark_selected() { game_selected = 1; }
int game_get_show_status() { return show_game_status; }
void game_set_show_status(int on) { show_game_status = on; }
int game_get_save_alert() { return save_game_alert; }
void game_set_save_alert(int on) { save_game_alert = on; }

void game_flow_reset()
{
  unsaved_changes = game_file_known = game_selected = score_pending = 0;
  show_game_status = save_game_alert = 0;
}
