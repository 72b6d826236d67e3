// The options INI as the game reads and writes it, and the window placement.
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "data_files_fixture.h"
#include "doubles.h"
#include "files/catalog.h"
#include "files/options.h"
#include "files/options_impl.h"
#include "files/placement.h"
#include "platform/profile.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "rules/highscore.h"

namespace {

// Exactly as long as the part of Last Game Played that is kept, so a longer value starting with
// this text still finds the level set after the cut.
constexpr char TWENTY_NINE[] = "Twenty nine characters long!!";

// Lays out four level sets for the title lookup. First Light is the only Quickening set and so the
// expected fallback, and the title " Moon" starts with a blank to exercise the '_' spelling in the
// INI.
class OptionsTest : public DataFilesTest {
protected:
  void SetUp() override
  {
    DataFilesTest::SetUp();
    add_level_set("FIRST.QLV", "First Light", qgen::QUICKENING);
    add_level_set("HARVEST.QLV", "Harvest Moon", qgen::ABUNDANCE);
    add_level_set("MOON.QLV", " Moon", qgen::LONGEVITY);
    add_level_set("LONG.QLV", TWENTY_NINE, qgen::ABUNDANCE);
  }

  static std::string current_title()
  {
    const char* title = catalog_current_title();
    return title != nullptr ? title : "(none)";
  }
};

// One INI text and the checks to run after a start with it. The checks are std::function because
// some of them capture the fixture to reach its folders.
struct ReadCase {
  const char* name;
  const char* ini;  // null: no file
  std::function<void()> check;
};

TEST_F(OptionsTest, ReadsEveryKeyIntoItsOwner)
{
  const std::string long_directory(300, 'x');
  const ReadCase cases[] = {
    {"no file gives every default", nullptr,
     [this] {
       EXPECT_EQ(game_get_record_times(), 1);
       EXPECT_EQ(game_get_show_status(), 1);
       EXPECT_EQ(game_get_save_alert(), 1);
       EXPECT_EQ(double_log.sound_mode, 0);
       EXPECT_EQ(double_log.colour_animation, 1);
       EXPECT_EQ(double_log.textured_cube, 1);
       EXPECT_EQ(double_log.mouse_sensitivity, 10);
       EXPECT_EQ(double_log.play_mode_filter, 0);
       EXPECT_EQ(double_log.quick_play, 1);
       // The array runs left, right, up, down, while the Windows key codes run left 37, up 38,
       // right 39, down 40; hence 39 before 38.
       EXPECT_EQ(double_log.cube_keys, (std::array<int, 4>{37, 39, 38, 40}));
       EXPECT_EQ(options_install_directory(), folders.data_windows_form());
       EXPECT_EQ(current_title(), "First Light");  // the Quickening choice, not marked selected
       EXPECT_EQ(game_is_selected(), 0);
     }},
    {"sections and keys in any case",
     "[QUIMBALT OPTIONS]\nsound status=2\nLAST game PLAYED=Harvest Moon\n[options]\ninstall DIRECTORY=D:\\SCORES\n",
     [] {
       EXPECT_EQ(double_log.sound_mode, 2);
       EXPECT_EQ(current_title(), "Harvest Moon");
       EXPECT_EQ(game_is_selected(), 1);
       EXPECT_STREQ(options_install_directory(), "D:\\SCORES");
     }},
    {"non-numeric values read as their leading number, an empty one as the default",
     "[Quimbalt Options]\nMouse Sensitivity=abc\nSound Status=2x\nCube Left=\nTextured Cube= 0 \nCube Up=-12\n",
     [] {
       // Text without a leading number gives 0 and not the default of 10. An empty value, as for
       // Cube Left, does give the default.
       EXPECT_EQ(double_log.mouse_sensitivity, 0);
       EXPECT_EQ(double_log.sound_mode, 2);
       EXPECT_EQ(double_log.cube_keys[DIR_LEFT], 37);
       EXPECT_EQ(double_log.textured_cube, 0);
       EXPECT_EQ(double_log.cube_keys[DIR_UP], -12);
     }},
    {"recording is on only for 1", "[Quimbalt Options]\nRecord Winning Times=2\n",
     [] { EXPECT_EQ(game_get_record_times(), 0); }},
    {"values the game does not know are kept", "[Quimbalt Options]\nPlay Mode Showing=7\nQuick Play Buttons=-3\n",
     [] {
       EXPECT_EQ(double_log.play_mode_filter, 7);
       EXPECT_EQ(double_log.quick_play, -3);
     }},
    {"a leading '_' of the last game is a blank", "[Quimbalt Options]\nLast Game Played=_Moon\n",
     [] {
       EXPECT_EQ(current_title(), " Moon");
       EXPECT_EQ(game_is_selected(), 1);
     }},
    {"the last game is cut to 29 characters",
     "[Quimbalt Options]\nLast Game Played=Twenty nine characters long!! and more\n",
     [] { EXPECT_EQ(current_title(), TWENTY_NINE); }},
    {"a last game of no level set leaves the Quickening choice unselected",
     "[Quimbalt Options]\nLast Game Played=Harvest\n",
     [] {
       // "Harvest" is the beginning of "Harvest Moon", so this shows that a title has to match as
       // a whole.
       EXPECT_EQ(current_title(), "First Light");
       EXPECT_EQ(game_is_selected(), 0);
     }},
    {"an empty install directory gives the data folder", "[Options]\nInstall Directory=\n",
     [this] { EXPECT_EQ(options_install_directory(), folders.data_windows_form()); }},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left behind; otherwise a key absent from this INI could appear
    // to have been read.
    reset_process_state();
    if (c.ini != nullptr)
      folders.write_options_ini(c.ini);
    else
      std::filesystem::remove(folders.settings() / "Quimbalt.ini");
    // The INI has to be in place, or removed, before this call, because the start reads the
    // options and picks the current level set from them.
    start_catalogue();
    c.check();
  }
}

TEST_F(OptionsTest, InstallDirectoryIsCutTo259Characters)
{
  folders.write_options_ini("[Options]\nInstall Directory=D:\\" + std::string(300, 'x') + "\n");
  options_read();
  // The drive prefix takes 3 characters, which leaves 256 of the 300 x's within the limit of 259.
  EXPECT_EQ(options_install_directory(), "D:\\" + std::string(256, 'x'));
}

TEST_F(OptionsTest, CubeKeysDefaultToTheKeysTheyHave)
{
  double_log.cube_keys = {65, 68, 87, 83};
  folders.write_options_ini("[Quimbalt Options]\nCube Up=104\n");
  options_read();
  // A missing key keeps the code held when the options are read, not a fixed arrow key: only index
  // 2, up, changes, from 87 to 104.
  EXPECT_EQ(double_log.cube_keys, (std::array<int, 4>{65, 68, 104, 83}));
}

TEST_F(OptionsTest, WriteKeepsOtherKeysAndTakesItsOwnOrder)
{
  folders.write_options_ini(
    "[Options]\nInstall Directory=D:\\SCORES\nExecutable=D:\\QUIMBALT.EXE\n"
    "[Quimbalt Options]\nMystery Key=42\nSound Status=1\nRecord Winning Times=2\nLast Game Played=_Moon\n");
  start_catalogue();
  // Set after the start, whose read would put the mouse sensitivity back to its default of 10.
  double_log.cube_keys = {90, 88, 87, 83};
  double_log.mouse_sensitivity = 25;
  options_write();
  // Keys already in the file are rewritten where they stand, unknown ones stay, and missing ones
  // are appended. Record Winning Times turns from 2 to 0 because 2 was read as off. Down is
  // written before up, so 83 precedes 87 although the array holds them the other way round.
  EXPECT_EQ(folders.options_ini(),
            "[Options]\nInstall Directory=D:\\SCORES\nExecutable=D:\\QUIMBALT.EXE\n"
            "[Quimbalt Options]\nMystery Key=42\nSound Status=1\nRecord Winning Times=0\nLast Game Played=_Moon\n"
            "Show Game Status=1\nSave Game Alert=1\nColor Animation=1\nTextured Cube=1\nMouse Sensitivity=25\n"
            "Play Mode Showing=0\nQuick Play Buttons=1\nCube Left=90\nCube Right=88\nCube Down=83\nCube Up=87\n");

  // The next start reads back what was written, the blank of the title included.
  reset_process_state();
  // Different from the written keys on purpose: cube keys missing from the file would keep these
  // values, so the check below passes only if the file supplied them.
  double_log.cube_keys = {37, 39, 38, 40};
  start_catalogue();
  EXPECT_EQ(current_title(), " Moon");
  EXPECT_EQ(game_get_record_times(), 0);
  EXPECT_EQ(double_log.cube_keys, (std::array<int, 4>{90, 88, 87, 83}));
}

TEST_F(OptionsTest, WithoutACurrentLevelSetTheLastGameStays)
{
  folders.write_options_ini("[Quimbalt Options]\nLast Game Played=Gone\n");
  options_read();  // no catalogue
  options_write();
  // Looks for the one line instead of comparing the whole text, since the write also adds the
  // other options to the file.
  EXPECT_NE(folders.options_ini().find("Last Game Played=Gone\n"), std::string::npos);
}

TEST_F(OptionsTest, FailedWriteKeepsTheOldFile)
{
  const std::string old_ini = "[Quimbalt Options]\nSound Status=2\n";
  folders.write_options_ini(old_ini);
  start_catalogue();
  // Makes the new content differ from the old, so that a write that got through would show in the
  // comparison.
  double_log.sound_mode = 1;
  {
    // Each key is a rewrite of its own; with no room even for the old file, every one fails.
    FileSizeLimit limit(old_ini.size() - 1);
    options_write();
  }
  EXPECT_EQ(folders.options_ini(), old_ini);
  EXPECT_EQ(temporary_files_in(folders.settings()), 0);
}

TEST(Placement, ReadsTheWindowSectionOfTheProgramDirectory)
{
  struct Case {
    const char* ini;  // null: no file
    WindowPlacement expected;
  };
  // Four distinct values, so that a field left alone can be told from one set to 0 or -1.
  constexpr WindowPlacement untouched{7, 8, 9, 10};
  // A missing file counts as maximized, and so does the non-zero value 5: right becomes -1 and the
  // other edges stay, even when the file has a rectangle. With Maximized=0 a missing edge reads as
  // 0 instead of keeping its old value.
  const Case cases[] = {
    {nullptr, {7, 8, -1, 10}},
    {"[Window]\nMaximized=0\n", {0, 0, 0, 0}},
    {"[window]\nmaximized=0\nLeft=-20\nTop=30\nRight=660\nBottom=500\n", {-20, 30, 660, 500}},
    {"[Window]\nMaximized=5\nLeft=1\nTop=2\nRight=3\nBottom=4\n", {7, 8, -1, 10}},
  };
  GameDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini != nullptr ? c.ini : "no file");
    // The cases share one directory, so the file of the previous case has to go before the case
    // without a file can mean anything.
    std::filesystem::remove(dir.host("Quimbalt.ini"));
    if (c.ini != nullptr)
      dir.write("Quimbalt.ini", std::vector<uint8_t>(c.ini, c.ini + std::strlen(c.ini)));
    WindowPlacement p = untouched;
    placement_read(p);
    EXPECT_EQ(p.left, c.expected.left);
    EXPECT_EQ(p.top, c.expected.top);
    EXPECT_EQ(p.right, c.expected.right);
    EXPECT_EQ(p.bottom, c.expected.bottom);
  }
}

TEST(Placement, WritesTheMaximizedStateOrTheRectangle)
{
  GameDir dir;
  // Reads the file again on each call, so both writes are checked against what is on disk.
  const auto ini_text = [&] {
    const std::vector<uint8_t> bytes = read_host_file(dir.host("Quimbalt.ini"));
    return std::string(bytes.begin(), bytes.end());
  };
  placement_write({-5, 6, 700, 520});
  EXPECT_EQ(ini_text(), "[Window]\nMaximized=0\nLeft=-5\nTop=6\nRight=700\nBottom=520\n");
  WindowPlacement p{};
  placement_read(p);
  EXPECT_EQ(p.right, 700);

  // The edges 1, 2 and 4 are not written: a maximized window keeps the rectangle of the earlier
  // write in the file.
  placement_write({1, 2, PLACEMENT_MAXIMIZED, 4});
  EXPECT_EQ(ini_text(), "[Window]\nMaximized=1\nLeft=-5\nTop=6\nRight=700\nBottom=520\n");
  // p still holds the right edge 700 from the first read, so this also shows that the mark
  // replaces an older value.
  placement_read(p);
  EXPECT_EQ(p.right, PLACEMENT_MAXIMIZED);
}

} // namespace
