// The game's data from start-up to shut-down, end to end on the sample tree that qgen
// writes: the last game played is selected, a game is won and ranked, the options and
// the high scores are stored and read back by the next start-up; a paused game is
// saved, the process forgets everything, and the restored game is finished; a saved game
// with results no game can have is refused and leaves the high scores as they were.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data_files_fixture.h"
#include "files/levelset.h"
#include "files/options_impl.h"
#include "game_data_fixture.h"

namespace {

TEST_F(GameDataTest, WonGameIsRankedAndRememberedByTheNextStartUp)
{
  folders.write_options_ini("[Quimbalt Options]\nLast Game Played=Harvest Moon\nMouse Sensitivity=12\n");
  ASSERT_EQ(game_startup(), STARTUP_OK);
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
  ASSERT_EQ(game_startup(), STARTUP_OK);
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

  ASSERT_EQ(game_startup(), STARTUP_OK);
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
  ASSERT_EQ(game_startup(), STARTUP_OK);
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

// A result field of a saved game set to a value that finishing the game would still
// leave negative, and the level set whose ranking takes that field.
struct DamagedResult {
  const char* field;
  const char* title;
  size_t offset;  // in the record
  int32_t value;
  size_t size;
};

void PrintTo(const DamagedResult& c, std::ostream* os) { *os << c.field; }

void patch_saved_game(const std::filesystem::path& file, const DamagedResult& c)
{
  std::vector<uint8_t> bytes = read_host_file(file);
  ASSERT_EQ(bytes.size(), 12 + sizeof(GameState));
  std::memcpy(bytes.data() + 12 + c.offset, &c.value, c.size);  // little-endian, like the file
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

class DamagedSavedGame : public GameDataTest, public ::testing::WithParamInterface<DamagedResult> {};

TEST_P(DamagedSavedGame, IsRefusedAndTheHighScoresSurviveTheNextRuns)
{
  savegame_set_dialog_port({pick_file, pick_file, replace_it});
  std::filesystem::create_directories(dir.drive() / "SAVES");
  picked_file = "D:\\SAVES\\odd";
  const std::string table_file = std::string(GetParam().title) == "First Light" ? "FIRSTLIT.qhs" : "HARVEST.qhs";

  // A won game is ranked; the next is saved at its second level.
  folders.write_options_ini(std::string("[Quimbalt Options]\nLast Game Played=") + GetParam().title + "\n");
  ASSERT_EQ(game_startup(), STARTUP_OK);
  ASSERT_STREQ(levelset_title(), GetParam().title);
  game_start();
  seek();
  ASSERT_TRUE(run_until(over));
  flow_log.typed_name = "Ada";
  game_pause(0);
  ASSERT_EQ(game_score_count(), 1);
  const HighScoreEntry ranked = game_score_table()->rows[0];
  game_start();
  seek();
  ASSERT_TRUE(run_until([] { return game_state.level_index == 1 || over(); }));
  ASSERT_EQ(game_state.state, STATE_RUNNING);
  game_pause(0);
  game_save();
  game_shutdown();
  patch_saved_game(dir.drive() / "SAVES" / "odd.QSG", GetParam());
  const std::vector<uint8_t> table_bytes = read_host_file(folders.data() / table_file);
  ASSERT_EQ(table_bytes.size(), 274u);

  // The next run restores it and plays on to the end; the result is ranked.
  reset_process_state();
  ASSERT_EQ(game_startup(), STARTUP_OK);
  picked_file = "D:\\SAVES\\odd.QSG";
  game_restore();
  EXPECT_EQ(flow_log.not_available, 1);
  EXPECT_NE(game_state.state, STATE_RUNNING);
  seek();
  ASSERT_TRUE(run_until(over));
  game_pause(0);
  game_shutdown();

  // And the run after finds the table it left.
  reset_process_state();
  ASSERT_EQ(game_startup(), STARTUP_OK);
  ASSERT_EQ(game_score_count(), 1);
  EXPECT_STREQ(game_score_name(0), "Ada");
  EXPECT_EQ(game_score_value(0), ranked.value);
  EXPECT_EQ(game_score_levels(0), ranked.levels);
  game_shutdown();
  EXPECT_EQ(read_host_file(folders.data() / table_file), table_bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Results, DamagedSavedGame,
    ::testing::Values(
        DamagedResult{"levels completed", "First Light", offsetof(GameState, levels_completed), -100, 2},
        DamagedResult{"elapsed seconds", "First Light", offsetof(GameState, elapsed_seconds), -30000, 2},
        DamagedResult{"score", "Harvest Moon", offsetof(GameState, score), -1'000'000, 4}),
    [](const ::testing::TestParamInfo<DamagedResult>& info) {
      std::string name = info.param.field;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

} // namespace
