// The game's data from start-up to shut-down, end to end on the sample tree that qgen
// writes: the last game played is selected, a game is won and ranked, the options and
// the high scores are stored and read back by the next start-up; a paused game is
// saved, the process forgets everything, and the restored game is finished.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "data_files_fixture.h"
#include "files/levelset.h"
#include "files/options.h"
#include "game_data_fixture.h"

namespace {

TEST_F(GameDataTest, WonGameIsRankedAndRememberedByTheNextStartUp)
{
  folders.write_options_ini("[Quimbalt Options]\nLast Game Played=Harvest Moon\nMouse Sensitivity=12\n");
  ASSERT_EQ(game_startup(), 0);
  EXPECT_STREQ(levelset_title(), "Harvest Moon");
  EXPECT_EQ(levelset_play_mode(), MODE_ABUNDANCE);
  EXPECT_EQ(game_is_selected(), 1);
  EXPECT_EQ(game_state.music_source, MUSIC_RHYTHM_LOOPS);
  EXPECT_EQ(current_level, game_levels);  // zeroed until a game reads the level set
  EXPECT_EQ(current_level->play_time, 0);
  EXPECT_EQ(double_log.mouse_sensitivity, 12);
  EXPECT_EQ(options_install_directory(), folders.data_windows_form());

  game_start();
  seek();
  ASSERT_TRUE(run_until(over));
  ASSERT_EQ(game_state.lost, 0);
  const int32_t score = game_state.score;
  ASSERT_GT(score, 0);
  flow_log.typed_name = "Ada";
  game_pause(0);  // the result is ranked at the next pause
  ASSERT_EQ(game_score_count(), 1);

  double_log.mouse_sensitivity = 33;  // as the sensitivity dialog leaves it
  const int stops = flow_log.stop_all;
  game_shutdown();
  EXPECT_EQ(flow_log.stop_all, stops + 1);
  EXPECT_EQ(game_levels, nullptr);
  EXPECT_NE(folders.options_ini().find("Mouse Sensitivity=33\n"), std::string::npos);
  EXPECT_NE(folders.options_ini().find("Last Game Played=Harvest Moon\n"), std::string::npos);
  EXPECT_EQ(read_host_file(folders.data() / "HARVEST.qhs").size(), 274u);

  // A new run in the same settings folder.
  reset_process_state();
  ASSERT_EQ(game_startup(), 0);
  EXPECT_STREQ(levelset_title(), "Harvest Moon");
  EXPECT_EQ(game_is_selected(), 1);
  EXPECT_EQ(double_log.mouse_sensitivity, 33);
  ASSERT_EQ(game_score_count(), 1);
  EXPECT_STREQ(game_score_name(0), "Ada");
  EXPECT_EQ(game_score_value(0), score);
  EXPECT_EQ(game_score_is_saved(), 1);
  game_shutdown();
}

// What the player picks in either saved-game dialog.
std::string picked_file;

int pick_file(const char*, const char*, char* name, int size, uint32_t)
{
  std::snprintf(name, static_cast<size_t>(size), "%s", picked_file.c_str());
  return 1;
}

int replace_it(const char*) { return 1; }

TEST_F(GameDataTest, SavedGameIsRestoredInANewRunAndFinished)
{
  savegame_set_dialog_port({pick_file, pick_file, replace_it});
  std::filesystem::create_directories(dir.drive() / "SAVES");
  picked_file = "D:\\SAVES\\journey";

  ASSERT_EQ(game_startup(), 0);
  ASSERT_STREQ(levelset_title(), "First Light");  // the Quickening choice of a first run
  game_start();
  seek();
  ASSERT_TRUE(run_until([] { return game_state.level_index == 2 || over(); }));
  ASSERT_EQ(game_state.state, STATE_RUNNING);
  game_pause(0);
  game_save();
  ASSERT_EQ(game_has_file(), 1);
  const GameState saved = game_state;
  game_shutdown();

  reset_process_state();
  ASSERT_EQ(game_startup(), 0);
  picked_file = "D:\\SAVES\\journey.QSG";
  game_restore();
  ASSERT_EQ(game_state.state, STATE_RUNNING);
  EXPECT_EQ(flow_log.not_available, 0);
  EXPECT_STREQ(levelset_title(), "First Light");
  EXPECT_EQ(current_level, &game_levels[saved.level_index]);
  EXPECT_EQ(game_state.elapsed_seconds, saved.elapsed_seconds);
  EXPECT_EQ(game_state.life_forces_left, saved.life_forces_left);
  EXPECT_EQ(game_state.cube_square, saved.cube_square);
  EXPECT_EQ(flow_log.roll_frames_set.back(), std::make_pair(saved.roll_frames_flat, saved.roll_frames_textured));
  for (int s = 0; s < BOARD_SQUARES; ++s)
    EXPECT_EQ(game_state.board[s].kind, saved.board[s].kind) << "square " << s;

  seek();
  ASSERT_TRUE(run_until(over));
  EXPECT_EQ(game_state.lost, 0);
  EXPECT_GT(game_state.elapsed_seconds, saved.elapsed_seconds);
  game_shutdown();
}

} // namespace
