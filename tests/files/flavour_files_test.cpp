// Files written by one flavour of the program are read by the other. Each flavour writes
// a saved game, a high-score file and the options, and they must be, byte for byte, the
// files that flavour wrote when its fixtures were recorded; then it reads the files the
// other flavour wrote. QUIMBALT_RECORD_FLAVOUR_FILES=1 records this flavour's fixtures.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data_files_fixture.h"
#include "doubles.h"
#include "files/highscore_file.h"
#include "files/highscore_file_impl.h"
#include "files/options.h"
#include "files/savegame.h"
#include "files/savegame_impl.h"
#include "flow_doubles.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "rules/highscore.h"
#include "win16/flavour.h"

namespace {

const std::filesystem::path FIXTURES = QUIMBALT_FLAVOUR_FILES_DIR;
// The fixture folders are named after the flavours, so each build compares with its own and reads
// from the other.
const char* const OWN = BUILD_16 ? "16-bit" : "32-bit";
const char* const OTHER = BUILD_16 ? "32-bit" : "16-bit";

// The folders differ from test to test, so the place of each file is worked out from the running
// test's directories.
struct SharedFile {
  const char* fixture;
  std::filesystem::path (*where)(const GameDir&, const SettingsDirs&);
};
const SharedFile SHARED_FILES[] = {
    {"GAME.QSG", [](const GameDir& dir, const SettingsDirs&) { return dir.drive() / "SCORES" / "GAME.QSG"; }},
    {"EASY1.qhs", [](const GameDir& dir, const SettingsDirs&) { return dir.drive() / "SCORES" / "EASY1.qhs"; }},
    {"Quimbalt.ini", [](const GameDir&, const SettingsDirs& folders) { return folders.settings() / "Quimbalt.ini"; }},
};

// Plays a player who picks the saved game and confirms; 1 means a file was chosen, and refuse
// returns 0 for a dialog that was cancelled.
int open_the_saved_game(const char*, const char*, char* name, int size, uint32_t)
{
  std::snprintf(name, static_cast<size_t>(size), "D:\\SCORES\\GAME.QSG");
  return 1;
}

int refuse(const char*, const char*, char*, int, uint32_t) { return 0; }
int replace(const char*) { return 1; }

class FlavourFilesTest : public DataFilesTest {
protected:
  void SetUp() override
  {
    DataFilesTest::SetUp();
    // The title has to be the one sound_game names, and the file name gives the high-score table
    // its name, EASY1.qhs.
    add_level_set("EASY1.QLV", "One", qgen::QUICKENING);
    install_in_scores();
    savegame_set_dialog_port({open_the_saved_game, refuse, replace});
    start_catalogue();
  }

  void write_the_files()
  {
    game_state = sound_game();
    // The path is set directly, so that the write needs no dialog.
    std::strcpy(savegame_path, "D:\\SCORES\\GAME.QSG");
    ASSERT_EQ(savegame_write(), SAVEGAME_OK);
    // Must be set before the insert, which takes the name of the new row from the dialog double.
    flow_log.typed_name = "Ada";
    game_score_insert(410, 4);
    ASSERT_EQ(hiscore_write(), HISCORE_OK);
    double_log.cube_keys = {90, 88, 87, 83};
    double_log.mouse_sensitivity = 25;
    options_write();
  }

  void expect_what_was_written()
  {
    // Clears everything write_the_files or SetUp left in memory, so that the values checked below
    // can only come from the files.
    reset_process_state();
    savegame_set_dialog_port({open_the_saved_game, refuse, replace});
    start_catalogue();
    EXPECT_EQ(double_log.mouse_sensitivity, 25);
    EXPECT_EQ(double_log.cube_keys, (std::array<int, 4>{90, 88, 87, 83}));
    ASSERT_EQ(hiscore_read(), HISCORE_OK);
    ASSERT_EQ(game_score_count(), 1);
    EXPECT_STREQ(game_score_name(0), "Ada");
    EXPECT_EQ(game_score_value(0), 410);
    EXPECT_EQ(game_score_levels(0), 4);
    ASSERT_EQ(savegame_read(), SAVEGAME_OK);
    const GameState expected = sound_game();
    // Compares the whole record byte for byte, so a field that the two flavours lay out
    // differently would show up here.
    EXPECT_EQ(std::memcmp(&game_state, &expected, sizeof expected), 0);
  }
};

TEST_F(FlavourFilesTest, EachFlavourWritesTheFilesItsFixturesHold)
{
  write_the_files();
  const bool record = std::getenv("QUIMBALT_RECORD_FLAVOUR_FILES") != nullptr;
  for (const SharedFile& f : SHARED_FILES) {
    SCOPED_TRACE(f.fixture);
    const std::filesystem::path fixture = FIXTURES / OWN / f.fixture;
    // When recording, the fixture is replaced by the file just written, so the comparison below
    // then holds by itself; only a run without the variable tests anything.
    if (record) {
      std::filesystem::create_directories(fixture.parent_path());
      std::filesystem::copy_file(f.where(dir, folders), fixture, std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_EQ(read_host_file(f.where(dir, folders)), read_host_file(fixture));
  }
}

TEST_F(FlavourFilesTest, EachFlavourReadsTheFilesOfTheOther)
{
  // The files are put in place after SetUp has already started the catalogue once, so they count
  // only after the reset and second start in expect_what_was_written.
  for (const SharedFile& f : SHARED_FILES)
    std::filesystem::copy_file(FIXTURES / OTHER / f.fixture, f.where(dir, folders),
                               std::filesystem::copy_options::overwrite_existing);
  expect_what_was_written();
  // A refused saved game would have raised this count.
  EXPECT_EQ(flow_log.not_available, 0);
}

} // namespace
