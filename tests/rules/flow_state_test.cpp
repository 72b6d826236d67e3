// The game states: pause and resume for the player and the focus, ranking at the next
// pause, the save alert, and saved games played on after a restore.
#include "flow_fixture.h"

#include <string>

#include "rules/flow_impl.h"

namespace {

// Game time counted so far, in ms.
int game_ms() { return game_state.elapsed_seconds * 1000 - game_state.ms_to_second; }

// One call to replay while the game is paused. A focus of 1 means the focus was lost or regained,
// 0 that play mode was left or entered.
struct Call {
  bool pause;  // else resume
  int focus;
};

struct PauseCase {
  const char* what;
  int pause_focus;            // the pause of the running game
  std::vector<Call> meanwhile;  // calls that must not resume it
  int resume_focus;
  int16_t paused_state;
};

// Each case counts 1230 ms, pauses 4 ms later, lets time pass while paused, then counts 770 ms
// more. The total has to be 1230 + 4 + 770 = 2004 ms, whatever the clock said in between.
TEST_F(FlowTest, PausesLoseAndGainNoGameTime)
{
  // The first pause owns the game: a resume works only with the same focus value, and a second
  // pause of the other kind does not take over. In the third case the game is still paused by the
  // player after the focus has gone and come back.
  const PauseCase cases[] = {
      {"play mode left", 0, {{false, 1}}, 0, STATE_PAUSED_BY_PLAYER},
      {"focus lost", 1, {{false, 0}}, 1, STATE_PAUSED_BY_FOCUS},
      {"play mode left, then the focus lost and regained", 0, {{true, 1}, {false, 1}}, 0, STATE_PAUSED_BY_PLAYER},
      {"focus lost, then play mode left", 1, {{true, 0}, {false, 0}}, 1, STATE_PAUSED_BY_FOCUS},
  };
  step = 0;  // the clock moves only when the test moves it
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The counts below are exact, such as one stop_all, so the log has to start afresh for each
    // case.
    flow_doubles_reset();
    level_set(MODE_QUICKENING, {level(60, 1)});
    game_start();
    idle();
    // Starting a level may already have counted some game time, so the final check compares
    // against this value and not against zero.
    const int start = game_ms();

    run_for(1230);
    // Moves the clock without running the game, so these 4 ms are still uncounted when the pause
    // comes and have to survive it in pause_remainder_ms.
    now += 4;
    game_pause(c.pause_focus);
    EXPECT_EQ(game_state.state, c.paused_state);
    EXPECT_EQ(+game_state.pause_remainder_ms, 4);
    EXPECT_EQ(clock_is_running(), 0);
    EXPECT_EQ(flow_log.stop_all, 1);
    // Cleared by hand so that the next checks can tell an ignored call, which leaves it at 0, from
    // the real resume, which sets it to 1.
    unsaved_changes = 0;
    for (const Call& call : c.meanwhile) {
      run_for(5000);
      call.pause ? game_pause(call.focus) : game_resume(call.focus);
      EXPECT_EQ(game_state.state, c.paused_state);
    }
    EXPECT_EQ(unsaved_changes, 0);

    game_resume(c.resume_focus);
    EXPECT_EQ(game_state.state, STATE_RUNNING);
    EXPECT_EQ(unsaved_changes, 1);
    EXPECT_EQ(flow_log.loops.back(), "LEVEL.WAV");
    run_for(770);
    EXPECT_EQ(game_ms() - start, 1230 + 4 + 770);
  }
}

// No game is started here, so both resumes meet an idle game and must start neither the clock nor
// a change to save.
TEST_F(FlowTest, PauseAndResumeLeaveOtherStatesAlone)
{
  game_pause(0);
  game_resume(0);
  game_resume(1);
  EXPECT_EQ(game_state.state, STATE_IDLE);
  EXPECT_EQ(clock_is_running(), 0);
  EXPECT_EQ(unsaved_changes, 0);
  EXPECT_EQ(flow_log.stop_all, 1);  // a pause stops the sound in every state
}

// Ranking waits for a pause: two seconds after the win nothing has been recorded, the first pause
// records it, and a later resume and pause must not enter the same game twice.
TEST_F(FlowTest, FinishedGameIsRankedAtTheNextPauseOnly)
{
  level_set(MODE_QUICKENING, {level(60, 1)});
  game_start();
  seek();
  ASSERT_TRUE(run_until(over));
  run_for(2000);
  EXPECT_TRUE(flow_log.high_score_kinds.empty());

  game_pause(1);  // the focus goes before the continue prompt is due
  EXPECT_EQ(flow_log.high_score_kinds.size(), 1u);
  EXPECT_EQ(flow_log.high_score_rows, std::vector<int>{0});
  // The high-score dialog has already come and gone inside game_pause, so no row is open for a
  // name any more.
  EXPECT_EQ(game_score_edit_row(), -1);
  run_for(5000);
  EXPECT_EQ(flow_log.prompts, 0);  // the pause dropped it

  game_resume(1);
  game_pause(0);
  EXPECT_EQ(flow_log.high_score_kinds.size(), 1u);
  EXPECT_EQ(game_score_count(), 1);
}

// The question needs both alert_on and unsaved; yes is the answer given if it is asked, and the
// last two fields are the expected counts.
struct AlertCase {
  const char* what;
  int16_t state;   // the game's state when the alert is called
  bool alert_on;
  bool unsaved;
  bool yes;
  int questions;
  int saves;
};

TEST_F(FlowTest, SaveAlertAsksWhenDueAndYesSaves)
{
  const AlertCase cases[] = {
      {"running, Yes", STATE_RUNNING, true, true, true, 1, 1},
      {"paused by the player, Yes", STATE_PAUSED_BY_PLAYER, true, true, true, 1, 1},
      {"paused by the focus, Yes", STATE_PAUSED_BY_FOCUS, true, true, true, 1, 1},
      {"running, No", STATE_RUNNING, true, true, false, 1, 0},
      {"option off", STATE_RUNNING, false, true, true, 0, 0},
      {"saved already", STATE_PAUSED_BY_PLAYER, true, false, true, 0, 0},
  };
  for (const AlertCase& c : cases) {
    SCOPED_TRACE(c.what);
    flow_doubles_reset();
    level_set(MODE_QUICKENING, {level(60, 1)});
    game_start();
    run_for(1500);
    // A running case needs no pause. For the others the comparison yields the focus argument: 1
    // for STATE_PAUSED_BY_FOCUS, 0 for STATE_PAUSED_BY_PLAYER.
    if (c.state != STATE_RUNNING)
      game_pause(c.state == STATE_PAUSED_BY_FOCUS);
    game_set_save_alert(c.alert_on);
    // Set after the start and the pause, so that neither can change the flag the case asks for.
    unsaved_changes = c.unsaved;
    flow_log.answer_yes = c.yes;

    game_save_alert();
    EXPECT_EQ(flow_log.save_questions, c.questions);
    EXPECT_EQ(flow_log.saves, c.saves);
    // saved_game holds a game only after a save, so it must not be dereferenced in the cases
    // without one.
    if (c.saves) {
      // Holds for the running and focus cases too: the state is changed before the game is
      // written, so a saved game is one paused by the player.
      EXPECT_EQ(flow_log.saved_game->state, STATE_PAUSED_BY_PLAYER);
      EXPECT_STREQ(flow_log.saved_game->title, "Proving Ground");
      EXPECT_EQ(flow_log.saved_game->roll_frames_flat, 11);
      EXPECT_EQ(flow_log.saved_game->roll_frames_textured, 13);
      EXPECT_EQ(game_has_file(), 1);
      EXPECT_EQ(game_has_unsaved_changes(), 0);
    }
    // An asked question leaves the game paused by the player, ready to be saved.
    EXPECT_EQ(game_state.state, c.questions ? int16_t{STATE_PAUSED_BY_PLAYER} : c.state);
  }
}

// The option is on and changes are flagged, so the idle state alone has to hold the question back.
TEST_F(FlowTest, SaveAlertIsNotDueWithoutAGame)
{
  game_set_save_alert(1);
  unsaved_changes = 1;
  game_save_alert();
  EXPECT_EQ(flow_log.save_questions, 0);
}

// The first two saves, one while running and one while paused by the focus, must not reach the
// save routine. The third reaches it and fails.
TEST_F(FlowTest, SaveNeedsAGamePausedByThePlayer)
{
  level_set(MODE_QUICKENING, {level(60, 1)});
  game_start();
  game_save();
  game_pause(1);
  game_save();
  EXPECT_EQ(flow_log.saves, 0);
  flow_log.save_result = SAVEGAME_NOT_DONE;  // cancelled or failed
  // A pause by the focus ends only with a resume by the focus, so the game has to run again before
  // the player can pause it.
  game_resume(1);
  game_pause(0);
  game_save();
  // Counts the attempt, not a success: the game still has no file and its changes stay unsaved.
  EXPECT_EQ(flow_log.saves, 1);
  EXPECT_EQ(game_has_file(), 0);
  EXPECT_EQ(game_has_unsaved_changes(), 1);
}

TEST_F(FlowTest, RestoredGameGoesOnWhereItWasSaved)
{
  // The second level gets its own view, roll period and loop, so the checks after the restore can
  // tell that its record was applied and not the first level's.
  LevelRecord second = level(60, 1);
  second.board_view = 7;
  second.roll_period = 300;
  std::strcpy(second.rloop, "SECOND.WAV");
  level_set(MODE_QUICKENING, {level(60, 1), second});
  game_start();
  seek();
  ASSERT_TRUE(run_until([] { return game_state.level_index == 1; }));
  idle();
  run_for(2500);
  game_pause(0);
  game_save();
  ASSERT_TRUE(flow_log.saved_game);
  // Copied out of flow_log because the reset further down clears the log; the copy is put back
  // afterwards for game_restore to find.
  const GameState saved = *flow_log.saved_game;

  game_resume(0);
  // Playing on until the loss makes game_state differ from the saved game, so lost and
  // elapsed_seconds come out right only if the restore replaces them.
  ASSERT_TRUE(run_until(over));  // lost by time
  ASSERT_EQ(game_state.lost, 1);
  game_pause(0);
  flow_doubles_reset();
  level_set(MODE_QUICKENING, {level(60, 1), second});
  flow_log.saved_game = saved;

  game_restore();
  EXPECT_EQ(game_state.state, STATE_RUNNING);
  EXPECT_EQ(game_state.lost, 0);
  EXPECT_EQ(current_level, &game_levels[1]);
  EXPECT_EQ(game_state.elapsed_seconds, saved.elapsed_seconds);
  EXPECT_EQ(game_state.life_force_square, saved.life_force_square);
  EXPECT_EQ(flow_log.selected_titles, std::vector<std::string>{"Proving Ground"});
  EXPECT_EQ(flow_log.views, std::vector<int>{7});
  EXPECT_EQ(flow_log.roll_period_ms, 300);
  EXPECT_EQ(flow_log.messages, std::vector<std::string>{"Transcending..."});
  EXPECT_EQ(flow_log.cube_places, (std::vector<std::pair<int, int>>{{saved.cube_square, saved.orientation}}));
  EXPECT_EQ(flow_log.roll_frames_set, (std::vector<std::pair<int16_t, int16_t>>{{11, 13}}));
  EXPECT_EQ(flow_log.loops, std::vector<std::string>{"SECOND.WAV"});
  EXPECT_EQ(game_has_file(), 1);
  // The restored game is running again, so it counts as changed although it has just come from its
  // file.
  EXPECT_EQ(game_has_unsaved_changes(), 1);

  seek();
  ASSERT_TRUE(run_until(over));
  EXPECT_EQ(game_state.lost, 0);
  EXPECT_EQ(flow_log.win_pictures, 1);
}

// The game level names bonus record 1, so a restore that fell back to the first record would give
// bonus_levels[0].
TEST_F(FlowTest, RestoredBonusLevelIsTheOneItsGameLevelNames)
{
  LevelRecord first = level(60, 1);
  leads_to_bonus(first, 60, 1);
  level_set(MODE_QUICKENING, {first, level(60, 1)}, {level(60, 1), level(60, 2)});
  game_start();
  seek();
  ASSERT_TRUE(run_until([] { return game_state.in_bonus_level == 1; }));
  game_pause(0);
  game_save();
  game_stop();

  game_restore();
  EXPECT_EQ(game_state.state, STATE_RUNNING);
  EXPECT_EQ(current_level, &bonus_levels[1]);
  EXPECT_EQ(flow_log.messages.back(), "Transcending...");
}

// Each copy breaks one rule: level_index 2 with only levels 0 and 1, a cube square beyond the
// board, and no life force left to take.
TEST_F(FlowTest, SavedGameThatDoesNotFitIsRefused)
{
  level_set(MODE_QUICKENING, {level(60, 1), level(60, 1)});
  game_start();
  game_pause(0);
  game_save();
  GameState far_level = *flow_log.saved_game;
  far_level.level_index = 2;
  GameState off_board = *flow_log.saved_game;
  off_board.cube_square = 500;
  GameState no_life_force = *flow_log.saved_game;
  no_life_force.life_forces_left = 0;
  for (const GameState& bad : {far_level, off_board, no_life_force}) {
    flow_log.saved_game = bad;
    // Zeroed in each round, so that every bad game has to be refused by itself.
    flow_log.not_available = 0;
    game_restore();
    // A refusal ends the current game: the first round starts from a paused game and still leaves
    // it idle, unlike a cancelled restore.
    EXPECT_EQ(game_state.state, STATE_IDLE);
    EXPECT_EQ(flow_log.not_available, 1);
  }
}

// Nothing was saved, so the restore gets no game. The single reload is the one game_start made, so
// the level set must not be read again.
TEST_F(FlowTest, RestoreThatIsCancelledKeepsTheGame)
{
  level_set(MODE_QUICKENING, {level(60, 1)});
  game_start();
  game_pause(0);
  game_restore();
  EXPECT_EQ(game_state.state, STATE_PAUSED_BY_PLAYER);
  EXPECT_EQ(flow_log.reloads, 1);
}

} // namespace
