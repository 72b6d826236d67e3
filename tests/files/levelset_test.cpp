// The level-set reader over files written by qgen: sound files of every version,
// the sample tree, and malformed files that must leave the game as it was.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/levelset.h"
#include "files/levelset_impl.h"
#include "files/paths.h"
#include "game_dir.h"
#include "level_fields.h"
#include "rules/game_records.h"
#include "tools/qgen/fixtures.h"
#include "tools/qgen/sample_data.h"
#include "win16/flavour.h"

namespace {

std::vector<uint8_t> bytes_of(const void* p, size_t n)
{
  const auto* b = static_cast<const uint8_t*>(p);
  return {b, b + n};
}

// Everything a read may change.
struct Snapshot {
  // Both arrays are held in full, beyond the records in use, so a stray write behind the last
  // level is noticed too. The defaulted operator== compares the members one after another.
  std::vector<uint8_t> game_levels;
  std::vector<uint8_t> bonus_levels;
  int game_count;
  int bonus_count;
  std::vector<uint8_t> experience;
  std::string relative_path;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot()
{
  // The record is put together from the getters. Starting from zero gives members that are not
  // copied the same value in each snapshot.
  ExperienceRecord e{};
  // Whole fields are copied, not just the text up to its NUL, so a change in the bytes behind a
  // name counts as a difference. This relies on each getter pointing at a field of that full
  // width.
  std::memcpy(e.title, levelset_title(), TITLE_FIELD);
  std::memcpy(e.win_screen, levelset_win_screen(), NAME_FIELD);
  std::memcpy(e.lose_screen, levelset_lose_screen(), NAME_FIELD);
  std::memcpy(e.win_loop, levelset_win_loop(), NAME_FIELD);
  std::memcpy(e.lose_loop, levelset_lose_loop(), NAME_FIELD);
  std::memcpy(e.texture, levelset_texture(), NAME_FIELD);
  e.play_mode = static_cast<int8_t>(levelset_play_mode());
  e.challenge = static_cast<int8_t>(levelset_challenge());
  std::memcpy(e.description, levelset_description(), DESCRIPTION_FIELD);
  return {bytes_of(game_levels, LEVEL_ARRAY_BYTES), bytes_of(bonus_levels, LEVEL_ARRAY_BYTES), game_level_count,
          bonus_level_count, bytes_of(&e, sizeof e), levelset_relative_path()};
}

// Looks at the whole array and not only at the first records, so it also finds remains of an
// earlier level set.
bool all_zero(const LevelRecord* array)
{
  const auto* b = reinterpret_cast<const uint8_t*>(array);
  return std::all_of(b, b + LEVEL_ARRAY_BYTES, [](uint8_t v) { return v == 0; });
}

int solid(const LevelRecord& r, int square) { return board_get_solid_nibble(&r, square); }

class LevelSetTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // A read fills the level arrays, so they are allocated before any test body runs. The fixtures
    // and the sample sets then go into the same folder, where read looks for them by bare name.
    ASSERT_EQ(game_alloc_level_arrays(), LEVEL_ARRAYS_OK);
    for (const qgen::Fixture& f : qgen::levelset_fixtures())
      dir.write("QLVRL/" + f.name, f.bytes);
    for (const qgen::LevelSet& s : qgen::sample_level_sets())
      dir.write("QLVRL/" + s.file_name, qgen::levelset_file(s));
  }
  void TearDown() override { game_free_level_arrays(); }

  static LevelsetResult read(const std::string& name) { return levelset_read(path_build("\\QLVRL", name.c_str())); }

  // A level set with bonus levels, read before each case, so a case shows what it replaces.
  static void read_previous() { ASSERT_EQ(read("HARVEST.QLV"), LEVELSET_OK); }

  // The file is written in the format of set.version, so a caller picks the version by setting
  // that member first.
  void write_set(const qgen::LevelSet& set, const std::string& name) const { dir.write("QLVRL/" + name, qgen::levelset_file(set)); }

  GameDir dir;
};

// A file that must read successfully, with the counts it must leave behind. Where levels_as_valid
// is false, the records are not compared with those of valid.qlv.
struct Readable {
  const char* name;
  int game_count;
  int bonus_count;
  bool levels_as_valid;  // the same records as valid.qlv
};

// The rows with a bonus count of 0 show that a missing, cut or malformed bonus chunk costs the
// file its bonus levels only: the read still succeeds and both game levels are there.
const Readable readable[] = {
  {"valid.qlv", 2, 1, true},
  {"version-6.qlv", 2, 1, true},
  {"version-7.qlv", 2, 1, true},
  {"version-9.qlv", 2, 1, true},  // a later version is read like the current one
  {"no-lvtl.qlv", 2, 1, true},
  {"lvds-64820.qlv", 2, 1, true},
  {"lvtl-20.qlv", 2, 1, true},
  {"lvtl-96.qlv", 2, 1, true},
  {"lvtl-256.qlv", 2, 1, true},
  {"life-force-count-zero.qlv", 2, 1, false},
  {"life-force-square-minus-2.qlv", 2, 1, false},  // any negative start is a random square
  {"no-lvbn.qlv", 2, 0, false},
  {"no-lvbn-v6.qlv", 2, 0, false},
  {"bonus-count-zero.qlv", 2, 0, false},
  {"bonus-count-negative.qlv", 2, 0, false},
  {"bonus-count-beyond-chunk.qlv", 2, 0, false},
  {"lvbn-65000.qlv", 2, 0, false},
  {"lvbn-wrong-tag.qlv", 2, 0, false},
  {"lvbn-cut.qlv", 2, 0, false},
  {"bonus-bad-view.qlv", 2, 0, false},
};

// Each of these must be refused as a whole. Some lie just past a limit whose last good value is in
// the table above: lvds-64820 is read and lvds-64821 is not, lvtl-256 is read and lvtl-258 is not.
const char* const unreadable[] = {
  "empty.qlv", "header-short.qlv", "chunk-header-short.qlv", "tag-wrong.qlv", "version-4.qlv", "version-5.qlv",
  "version-negative.qlv", "no-lvds.qlv", "lvtl-only.qlv", "lvds-wrong-tag.qlv", "lvds-64821.qlv", "lvds-cut.qlv",
  "lvtl-cut.qlv", "lvtl-258.qlv", "lvtl-600.qlv", "count-zero.qlv", "count-negative.qlv",
  "count-beyond-chunk.qlv", "count-beyond-chunk-v6.qlv", "title-unterminated.qlv", "description-unterminated.qlv",
  "texture-unterminated.qlv", "texture-with-separator.qlv", "lose-screen-with-drive.qlv", "play-mode-3.qlv",
  "challenge-negative.qlv", "background-unterminated.qlv", "background-dotdot.qlv", "palette-with-slash.qlv",
  "rloop-parent.qlv", "message-unterminated.qlv", "cube-start-121.qlv", "life-force-square-121.qlv",
  "life-force-count-31.qlv", "life-force-count-negative.qlv",
  "life-force-count-31-v7.qlv", "life-force-count-40-v6.qlv", "board-view-30.qlv", "board-view-negative.qlv",
  "carry-over-101.qlv", "carry-over-negative.qlv", "simple-period-zero.qlv", "first-level-sub.qlv",
};

TEST_F(LevelSetTest, EveryFixtureHasAnExpectation)
{
  // A new fixture has to be entered in one of the two tables, or this test names it.
  std::set<std::string> expected(std::begin(unreadable), std::end(unreadable));
  for (const Readable& r : readable)
    expected.insert(r.name);
  for (const qgen::Fixture& f : qgen::levelset_fixtures())
    EXPECT_TRUE(expected.count(f.name)) << f.name;
}

TEST_F(LevelSetTest, FilesThatCannotBePlayedChangeNothing)
{
  for (const char* name : unreadable) {
    SCOPED_TRACE(name);
    // The previous set is read again for each file, so a failed read has levels, bonus levels and
    // texts that it could damage. The snapshot comes after that read and before the one under
    // test.
    read_previous();
    const Snapshot before = snapshot();
    EXPECT_EQ(read(name), LEVELSET_FAILED);
    // EXPECT_TRUE on the comparison keeps a failure from printing the raw bytes of both arrays.
    EXPECT_TRUE(snapshot() == before);
  }
  // No fixture or sample has this name, so the file cannot be opened at all.
  EXPECT_EQ(read("missing.qlv"), LEVELSET_FAILED);
}

TEST_F(LevelSetTest, ReadableFilesReplaceTheLevelsAndCounts)
{
  ASSERT_EQ(read("valid.qlv"), LEVELSET_OK);
  // A snapshot owns copies of the arrays, so it still holds the records of valid.qlv after the
  // reads in the loop have overwritten them.
  const Snapshot valid = snapshot();
  for (const Readable& r : readable) {
    SCOPED_TRACE(r.name);
    read_previous();
    EXPECT_EQ(read(r.name), LEVELSET_OK);
    EXPECT_EQ(game_level_count, r.game_count);
    EXPECT_EQ(bonus_level_count, r.bonus_count);
    // The path is kept relative to the program's directory: D:\GAME\QLVRL\valid.qlv gives
    // QLVRL\valid.qlv.
    std::string path = "QLVRL\\" + std::string(r.name);
    if constexpr (BUILD_16)
      std::replace(path.begin(), path.end(), '-', '_'); // the name that build asks for
    EXPECT_EQ(levelset_relative_path(), path);
    if (r.levels_as_valid) {
      // The arrays are compared over their full length, so records left behind by the set read
      // just before would fail here as well.
      EXPECT_TRUE(snapshot().game_levels == valid.game_levels);
      EXPECT_TRUE(snapshot().bonus_levels == valid.bonus_levels);
    }
  }
}

// The previous level set's bonus records are neither kept nor converted again, and
// no game level leads to a bonus level that is not there.
TEST_F(LevelSetTest, ALevelSetWithoutUsableBonusLevelsHasNone)
{
  for (const Readable& r : readable) {
    if (r.bonus_count != 0)
      continue;
    SCOPED_TRACE(r.name);
    read_previous();
    ASSERT_EQ(read(r.name), LEVELSET_OK);
    EXPECT_TRUE(all_zero(bonus_levels));
    // The first level of valid.qlv has bonus_round set to 1. The reader has to clear that flag
    // when no usable bonus level came with the file, or play would lead to an empty record.
    for (int i = 0; i < game_level_count; ++i)
      EXPECT_EQ(int{game_levels[i].bonus_round}, 0) << "record " << i;
  }
}

TEST_F(LevelSetTest, RecordsHoldWhatTheDescriptionSays)
{
  ASSERT_EQ(read("valid.qlv"), LEVELSET_OK);
  const LevelRecord& one = game_levels[0];
  // int{} passes a plain int to the check, so a field of one byte is printed as a number and not
  // as a character.
  EXPECT_EQ(int{one.flat_board}, 0);
  EXPECT_EQ(int{one.play_time}, 60);
  EXPECT_EQ(int{one.roll_period}, 150);
  EXPECT_EQ(int{one.cube_start}, 60);
  EXPECT_EQ(int{one.simple_period_min}, 40);
  EXPECT_EQ(int{one.simple_period_max}, 60);
  EXPECT_EQ(int{one.capture_value}, 3);
  EXPECT_EQ(int{one.carry_over}, 25);
  EXPECT_EQ(int{one.decrease_duration}, 0);
  EXPECT_EQ(int{one.multiplying_on}, 1);
  EXPECT_EQ(int{one.multiplying_after}, 12);
  EXPECT_EQ(int{one.multiplying_period_max}, 150);
  EXPECT_EQ(int{one.multiplying_life_min}, 50);
  EXPECT_EQ(int{one.global_after}, 25);
  EXPECT_EQ(int{one.global_life_max}, 90);
  EXPECT_EQ(int{one.clock_on}, 0);
  EXPECT_EQ(int{one.bonus_round}, 1);
  EXPECT_EQ(int{one.bonus_time}, 4);
  EXPECT_EQ(int{one.board_view}, 2);
  EXPECT_STREQ(one.background, "one.lbm");
  EXPECT_STREQ(one.palette, "onep.lbm");
  EXPECT_STREQ(one.spare_name, "spare.dat");
  EXPECT_STREQ(one.rloop, "!104RHYT.WAV");
  EXPECT_EQ(int{one.cd_track}, 2);
  EXPECT_STREQ(one.losing_message, "Lost in one");
  // The squares are packed two to a byte, with the even one in the high nibble. Squares 0 to 120
  // therefore end in the high nibble of byte 60, whose low nibble belongs to no square and has to
  // stay 0.
  for (int square : {0, 36, 37, 38, 119, 120})
    EXPECT_EQ(solid(one, square), 1) << square;
  EXPECT_EQ(solid(one, 1), 0);
  EXPECT_EQ(solid(one, 60), 0);
  EXPECT_EQ(one.solid_squares[60] & 0x0F, 0);  // the nibble of no square
  // Checked with an assertion before the entries are looked at, since only the first
  // life_force_count entries have a meaning.
  ASSERT_EQ(int{one.life_force_count}, 3);
  EXPECT_EQ(int{one.life_forces[0].start_square}, 12);
  EXPECT_EQ(int{one.life_forces[1].start_square}, 20);
  EXPECT_EQ(int{one.life_forces[2].start_square}, 100);
  EXPECT_EQ(int{one.life_forces[2].capture_value}, 7);
  EXPECT_EQ(int{one.life_forces[2].capture_sfx}, 2);

  const LevelRecord& two = game_levels[1];
  EXPECT_EQ(int{two.flat_board}, 1);
  // Negative values have to come through with their sign. The -1 here, like the -2 and -15 below,
  // would turn into a large positive number if a field were widened as unsigned.
  EXPECT_EQ(int{two.cube_start}, -1);
  EXPECT_EQ(int{two.capture_value}, -2);
  EXPECT_EQ(int{two.clock_on}, 1);
  EXPECT_EQ(int{two.clock_after}, -15);
  ASSERT_EQ(int{two.life_force_count}, 4);
  EXPECT_EQ(int{two.life_forces[3].start_square}, -1);
  EXPECT_EQ(int{two.life_forces[3].capture_value}, -3);

  const LevelRecord& bonus = bonus_levels[0];
  EXPECT_EQ(int{bonus.simple_period_min}, 400);
  EXPECT_EQ(int{bonus.simple_period_max}, 400);
  EXPECT_EQ(int{bonus.capture_value}, 9);
  EXPECT_EQ(int{bonus.bonus_level}, 13);
  EXPECT_EQ(int{bonus.board_view}, 7);
  ASSERT_EQ(int{bonus.life_force_count}, 3);
  EXPECT_EQ(int{bonus.life_forces[1].capture_value}, 12);
  EXPECT_EQ(int{bonus.life_forces[1].jump_distance}, 2);
  EXPECT_EQ(int{bonus.life_forces[1].jump_period}, 25);

  EXPECT_STREQ(levelset_title(), "Fixture Set");
  EXPECT_STREQ(levelset_win_screen(), "qm_win.lbm");
  EXPECT_STREQ(levelset_lose_screen(), "lose.lbm");
  EXPECT_STREQ(levelset_win_loop(), "win.wav");
  EXPECT_STREQ(levelset_lose_loop(), "lose.wav");
  EXPECT_STREQ(levelset_texture(), "sheet.lbm");
  EXPECT_EQ(levelset_play_mode(), MODE_ABUNDANCE);
  EXPECT_EQ(levelset_challenge(), 1);
  EXPECT_STREQ(levelset_description(), "A level set for the readers' tests.");
}

// Versions 6 and 7 are converted to the records a version-8 file of the same
// description holds: the fixture set, and the sample sets written in older versions.
TEST_F(LevelSetTest, EveryVersionReadsBackToTheSameRecords)
{
  // The fixture set is tried in both older versions. A sample set joins the list only if it was
  // written in a version before 8, and is then tried in that version alone.
  std::vector<qgen::LevelSet> sets = {qgen::fixture_level_set()};
  for (const qgen::LevelSet& s : qgen::sample_level_sets()) {
    if (s.version < 8)
      sets.push_back(s);
  }
  // The loop takes a copy, since it changes the version. The list of versions has to be made
  // before set.version becomes 8, as it depends on the version the set came with.
  for (qgen::LevelSet set : sets) {
    const std::vector<int> versions = set.version < 8 ? std::vector<int>{set.version} : std::vector<int>{6, 7};
    set.version = 8;
    write_set(set, "CURRENT.QLV");
    ASSERT_EQ(read("CURRENT.QLV"), LEVELSET_OK) << set.experience.title;
    const Snapshot current = snapshot();
    // The records are copied out because the read of the older file fills the same global arrays.
    std::vector<LevelRecord> current_games(game_levels, game_levels + game_level_count);
    std::vector<LevelRecord> current_bonus(bonus_levels, bonus_levels + bonus_level_count);
    for (int version : versions) {
      SCOPED_TRACE(set.experience.title + ", version " + std::to_string(version));
      set.version = version;
      write_set(set, "OLDER.QLV");
      ASSERT_EQ(read("OLDER.QLV"), LEVELSET_OK);
      // The copies hold exactly the counted records, so the counts must agree before the
      // comparison below walks over them. An older file with more levels would otherwise lead it
      // past their end.
      ASSERT_EQ(game_level_count, current.game_count);
      ASSERT_EQ(bonus_level_count, current.bonus_count);
      expect_same_levels(game_levels, current_games.data(), game_level_count);
      expect_same_levels(bonus_levels, current_bonus.data(), bonus_level_count);
      // Only the experience part is compared here: the snapshots as a whole would differ in the
      // path, CURRENT.QLV against OLDER.QLV.
      EXPECT_TRUE(snapshot().experience == current.experience);
    }
  }
}

TEST_F(LevelSetTest, TheSampleTreeReads)
{
  for (const qgen::LevelSet& s : qgen::sample_level_sets()) {
    SCOPED_TRACE(s.file_name);
    ASSERT_EQ(read(s.file_name), LEVELSET_OK);
    EXPECT_EQ(game_level_count, static_cast<int>(s.levels.size()));
    EXPECT_EQ(bonus_level_count, static_cast<int>(s.bonus_levels.size()));
    // The title from the description is a std::string, so this compares the text and not two
    // pointers.
    EXPECT_EQ(levelset_title(), s.experience.title);
    EXPECT_EQ(levelset_play_mode(), s.experience.mode);
  }
}

TEST_F(LevelSetTest, WithoutATitleRecordTheDefaultsStandAndTheSelectionStays)
{
  read_previous();
  ASSERT_EQ(read("no-lvtl.qlv"), LEVELSET_OK);
  // Title, challenge and description are still those of HARVEST.QLV, which was read just before.
  // The play mode, screens, loops and texture below are the defaults that stand in for the missing
  // record.
  EXPECT_STREQ(levelset_title(), "Harvest Moon");
  EXPECT_EQ(levelset_challenge(), 1);
  // rfind with position 0 can match only at the start, so a result of 0 means that the description
  // begins with this text; what follows it is left open.
  EXPECT_EQ(std::string(levelset_description()).rfind("Gather all you can.", 0), 0u);
  EXPECT_EQ(levelset_play_mode(), MODE_QUICKENING);
  EXPECT_STREQ(levelset_win_screen(), "qm_win.lbm");
  EXPECT_STREQ(levelset_lose_screen(), "qm_nowin.lbm");
  EXPECT_STREQ(levelset_win_loop(), "!93RHYT.WAV");
  EXPECT_STREQ(levelset_lose_loop(), "!200RHYT.WAV");
  EXPECT_STREQ(levelset_texture(), "texture.lbm");
}

TEST_F(LevelSetTest, AShortTitleRecordIsReadOverTheDefaults)
{
  struct Case {
    const char* file;
    const char* texture;  // names from the record, else the default
    int play_mode;
    int challenge;        // the selection's, unless the record reaches it
    const char* description;
  };
  // The length of the record decides how far it is used. With 20 bytes only the title comes from
  // the file, with 96 the texture and play mode do too, and with 256 the description as well. What
  // the record does not reach keeps its default or, for challenge and description, the value of
  // the earlier selection.
  const Case cases[] = {
    {"lvtl-20.qlv", "texture.lbm", MODE_QUICKENING, 1, "Gather all you can."},
    {"lvtl-96.qlv", "sheet.lbm", MODE_ABUNDANCE, 1, "Gather all you can."},
    {"lvtl-256.qlv", "sheet.lbm", MODE_ABUNDANCE, 1, "A level set for the readers' tests."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    read_previous();
    ASSERT_EQ(read(c.file), LEVELSET_OK);
    EXPECT_STREQ(levelset_title(), "Fixture Set");
    EXPECT_STREQ(levelset_win_screen(), "qm_win.lbm");
    EXPECT_STREQ(levelset_texture(), c.texture);
    EXPECT_EQ(levelset_play_mode(), c.play_mode);
    EXPECT_EQ(levelset_challenge(), c.challenge);
    EXPECT_EQ(std::string(levelset_description()).rfind(c.description, 0), 0u);
  }
}

TEST_F(LevelSetTest, ReloadReadsThePathOfTheLastRead)
{
  ASSERT_EQ(read("valid.qlv"), LEVELSET_OK);
  // The change is made in memory only, so the 60 found after the reload shows that the file was
  // read again.
  game_levels[0].play_time = 1;
  EXPECT_EQ(levelset_reload(), LEVELSET_OK);
  EXPECT_EQ(game_levels[0].play_time, 60);

  // Setting the path loads nothing by itself; the reload that follows brings in the levels.
  levelset_set_path(path_build("\\QLVRL", "HARVEST.QLV"));
  EXPECT_EQ(levelset_relative_path(), std::string("QLVRL\\HARVEST.QLV"));
  EXPECT_EQ(levelset_reload(), LEVELSET_OK);
  EXPECT_STREQ(levelset_title(), "Harvest Moon");

  // This path has 14 + 250 + 4 = 268 characters. It is dropped instead of being cut short, which
  // leaves no path to reload from, and the set loaded before stays in place.
  levelset_set_path(("D:\\GAME\\QLVRL\\" + std::string(250, 'x') + ".QLV").c_str());  // does not fit
  EXPECT_EQ(levelset_relative_path(), std::string());
  EXPECT_EQ(levelset_reload(), LEVELSET_FAILED);
  EXPECT_STREQ(levelset_title(), "Harvest Moon");
}

TEST_F(LevelSetTest, TheCatalogueListsEveryFileByWhatItCanRead)
{
  struct Case {
    const char* file;
    const char* title;
    int play_mode;
    int challenge;
    const char* description;
  };
  // Where the title record is missing or refused, the title is the file name without its
  // extension, the play mode is MODE_QUICKENING, the challenge 0 and the description empty. A file
  // that levelset_read would refuse still gets an entry this way, even one that does not exist. A
  // file name too long for a title is cut to 29 characters.
  const Case cases[] = {
    {"valid.qlv", "Fixture Set", MODE_ABUNDANCE, 1, "A level set for the readers' tests."},
    {"LONGBRTH.QLV", "The Long Breath", MODE_LONGEVITY, 2, nullptr},
    {"version-6.qlv", "Fixture Set", MODE_ABUNDANCE, 1, "A level set for the readers' tests."},
    {"no-lvtl.qlv", "no-lvtl", MODE_QUICKENING, 0, ""},
    {"version-5.qlv", "version-5", MODE_QUICKENING, 0, ""},
    {"tag-wrong.qlv", "tag-wrong", MODE_QUICKENING, 0, ""},
    {"lvtl-20.qlv", "Fixture Set", MODE_QUICKENING, 0, ""},
    {"lvtl-96.qlv", "Fixture Set", MODE_ABUNDANCE, 0, ""},
    {"lvtl-256.qlv", "Fixture Set", MODE_ABUNDANCE, 1, "A level set for the readers' tests."},
    {"lvtl-258.qlv", "lvtl-258", MODE_QUICKENING, 0, ""},
    {"lvtl-cut.qlv", "lvtl-cut", MODE_QUICKENING, 0, ""},
    {"title-unterminated.qlv", "title-unterminated", MODE_QUICKENING, 0, ""},
    {"play-mode-3.qlv", "play-mode-3", MODE_QUICKENING, 0, ""},
    {"missing.qlv", "missing", MODE_QUICKENING, 0, ""},
    {"a-name-longer-than-a-title-holds.qlv", "a-name-longer-than-a-title-ho", MODE_QUICKENING, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Values from an earlier selection are planted first. Unlike levelset_read, the header reader
    // must not let them through, so a file without these fields has to give 0 and an empty text.
    levelset_set_challenge(2);
    levelset_set_description("from before");
    // The file name comes first and the folder second, the reverse of path_build.
    levelset_read_header(c.file, "\\QLVRL");
    EXPECT_STREQ(levelset_title(), c.title);
    EXPECT_EQ(levelset_play_mode(), c.play_mode);
    EXPECT_EQ(levelset_challenge(), c.challenge);
    // A nullptr in the table means that the description is not checked for that file.
    if (c.description != nullptr) {
      EXPECT_STREQ(levelset_description(), c.description);
    }
  }
}

TEST_F(LevelSetTest, SettersKeepTextsInsideTheirFields)
{
  levelset_set_title(std::string(40, 't').c_str());
  // One byte of the field is kept for the NUL, so the longest title has TITLE_FIELD - 1
  // characters. The texture name below is cut in the same way, after 12 characters and in the
  // middle of its name.
  EXPECT_EQ(std::string(levelset_title()), std::string(TITLE_FIELD - 1, 't'));
  levelset_set_texture("a-very-long-sheet-name.lbm");
  EXPECT_STREQ(levelset_texture(), "a-very-long-");
  levelset_set_win_loop("nosound.wav");
  EXPECT_STREQ(levelset_win_loop(), "nosound.wav");
  levelset_set_play_mode(0x102);  // the low byte
  EXPECT_EQ(levelset_play_mode(), 2);
  levelset_set_challenge(0xFF);   // sign-extended when read
  EXPECT_EQ(levelset_challenge(), -1);
}

} // namespace
