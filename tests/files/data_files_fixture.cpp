#include "data_files_fixture.h"

#include "doubles.h"
#include "tools/qgen/fixtures.h"
#include "files/catalog.h"
#include "files/options.h"
#include "files/savegame.h"
#include "flow_doubles.h"
#include "rules/board.h"
#include "rules/clock.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "rules/highscore.h"

void reset_process_state()
{
  catalog_free();
  doubles_reset();
  flow_doubles_reset();
  game_state = GameState{};
  game_flow_reset();
  clock_reset();
  board_reset();
  savegame_path[0] = '\0';
  savegame_ask_name = file_dialog_used = 0;
  *game_score_table() = HighScoreTable{};
  game_score_mark_saved();
  if (!game_get_record_times())
    game_toggle_record_times();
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
