/*
 * Puts the process back to its state at program start and supplies the data that the file tests
 * work on: a paused game whose fields agree with each other, and level sets that differ from the
 * fixture set only in title, mode, challenge and description. The state is reset before the level
 * arrays are allocated, and the catalogue and both ports are released before the arrays are freed.
 * A test writes its options file and level sets first and then calls start_catalogue, which reads
 * the options before it builds the catalogue.
 */
#include "data_files_fixture.h"

#include <cstring>

#include "doubles.h"
#include "tools/qgen/fixtures.h"
#include "files/catalog.h"
#include "files/options.h"
#include "files/savegame.h"
#include "flow_doubles.h"
#include "game_state_reset.h"
#include "rules/board.h"
#include "rules/game_records.h"
#include "rules/highscore.h"

void reset_process_state()
{
  doubles_reset();
  flow_doubles_reset();
  reset_game_state();
  // Recording times can only be toggled here, so the current setting is asked first; a blind
  // toggle would turn it off when it is on.
  if (!game_get_record_times())
    game_toggle_record_times();
}

GameState sound_game()
{
  GameState g{};
  g.state = STATE_PAUSED_BY_PLAYER;
  std::strcpy(g.title, "One");
  g.roll_frames_flat = 4;
  g.roll_frames_textured = 3;
  g.music_source = MUSIC_RHYTHM_LOOPS;
  g.level_index = 1;
  g.levels_completed = 1;
  g.score = 1234;
  g.elapsed_seconds = 42;
  g.time_left = 50;
  g.decrease_on = 1;
  g.decrease_seconds = 60;
  // -1 marks a free slot, since 0 is a valid square.
  for (int16_t& slot : g.timed_squares)
    slot = -1;
  g.cube_square = 60;
  g.board[60].kind = SQUARE_CUBE;
  g.life_force_square = 12;
  g.board[12] = {SQUARE_LIFE_FORCE, 3, 5, 0, 0};
  g.board[30] = {SQUARE_MULTIPLYING, 2, 10, 4000, 5};
  g.board[31] = {SQUARE_CLOCK, 1, 25, 3000, 0};
  // The slots name the two timed squares set above, 30 and 31, and timed_count has to match the
  // number of slots in use.
  g.timed_squares[4] = 30;
  g.timed_squares[9] = 31;
  g.timed_count = 2;
  g.orientation = 5;
  // The top colour follows from the orientation, so it is looked up rather than written as a
  // number that could disagree.
  g.top_colour = static_cast<int16_t>(orientation_table[5].top_colour);
  g.life_force_total = 3;
  g.life_forces_left = 2;
  return g;
}

std::vector<uint8_t> titled_level_set(const std::string& title, qgen::Mode mode, qgen::Challenge challenge,
                                      const std::string& description)
{
  qgen::LevelSet set = qgen::fixture_level_set();
  set.experience.title = title;
  set.experience.mode = mode;
  set.experience.challenge = challenge;
  set.experience.description = description;
  return qgen::levelset_file(set);
}

void DataFilesTest::SetUp()
{
  reset_process_state();
  ASSERT_EQ(game_alloc_level_arrays(), LEVEL_ARRAYS_OK);
}

void DataFilesTest::TearDown()
{
  catalog_free();
  catalog_set_port({});
  savegame_set_dialog_port({});
  game_free_level_arrays();
}

void DataFilesTest::start_catalogue()
{
  options_read();
  catalog_build();
}
