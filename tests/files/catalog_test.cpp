// The catalogue: the start-up choice, the game list and the game box, the switch of
// the current level set with its high-score tables, and the win pictures.
#include <string>
#include <vector>

#include "data_files_fixture.h"
#include "fake_controls.h"
#include "files/catalog.h"
#include "files/catalog_impl.h"
#include "files/levelset.h"
#include "files/levelset_impl.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "rules/highscore.h"
#include "rules/random.h"

namespace {

struct Listed {
  const char* file;
  const char* title;
  qgen::Mode mode;
  qgen::Challenge challenge;
};

class CatalogTest : public DataFilesTest {
protected:
  void SetUp() override
  {
    DataFilesTest::SetUp();
    // The list of greyed commands is global and would carry over from an earlier test.
    greyed_commands.clear();
    catalog_set_port({fake_send_message, fake_grey_menu_item});
  }

  void list(const std::vector<Listed>& sets)
  {
    for (const Listed& s : sets)
      add_level_set(s.file, s.title, s.mode, s.challenge, std::string("About ") + s.title);
  }

  // The options file has to be written before start_catalogue, which reads it and then builds the
  // catalogue that looks for this title.
  void build_with_last_game(const char* last_game)
  {
    folders.write_options_ini(std::string("[Quimbalt Options]\nLast Game Played=") + last_game + "\n");
    start_catalogue();
  }

  // Gives a null title a text of its own, so that tests can compare the result as a string when
  // nothing is current.
  static std::string current_title()
  {
    const char* title = catalog_current_title();
    return title != nullptr ? title : "(none)";
  }

  static std::vector<std::string> texts(const FakeControl& c)
  {
    std::vector<std::string> out;
    for (const FakeItem& item : c.items)
      out.push_back(item.text);
    return out;
  }

  // Adds a row of one level, which also leaves the table changed, so that the next switch of level
  // set has something to write.
  static void rank(int32_t value)
  {
    game_score_insert(value, 1);  // the row's name is whatever the dialog double leaves
  }
};

TEST_F(CatalogTest, StartUpChoosesTheLastGamePlayedElseTheFirstQuickeningTitle)
{
  struct Case {
    const char* name;
    std::vector<Listed> sets;  // listed by file name
    const char* last_game;
    const char* expected;      // null: nothing current
    int selected;
    const char* file;          // of the current entry
  };
  // The first case turns on byte values: 'Z' is 0x5A and 'a' is 0x61, so "Zen" comes before
  // "apple", which a comparison without case would reverse.
  const Case cases[] = {
    {"titles compare as bytes", {{"A.QLV", "apple", qgen::QUICKENING, qgen::EASY},
                                 {"B.QLV", "Zen", qgen::QUICKENING, qgen::EASY}}, "", "Zen", 0, "B.QLV"},
    {"a prefix comes first", {{"A.QLV", "Moonlight", qgen::QUICKENING, qgen::EASY},
                              {"B.QLV", "Moon", qgen::QUICKENING, qgen::HARDEST}}, "", "Moon", 0, "B.QLV"},
    {"the last game played wins over every Quickening set",
     {{"A.QLV", "Alpha", qgen::QUICKENING, qgen::EASY}, {"B.QLV", "Harvest", qgen::ABUNDANCE, qgen::EASY},
      {"C.QLV", "Aardvark", qgen::QUICKENING, qgen::EASY}}, "Harvest", "Harvest", 1, "B.QLV"},
    {"no match and no Quickening set", {{"A.QLV", "Harvest", qgen::ABUNDANCE, qgen::EASY},
                                        {"B.QLV", "Breath", qgen::LONGEVITY, qgen::EASY}}, "Gone", nullptr, 0, nullptr},
    {"the first listed of two equal titles", {{"A.QLV", "Twin", qgen::QUICKENING, qgen::EASY},
                                              {"B.QLV", "Twin", qgen::QUICKENING, qgen::EASY}}, "Twin", "Twin", 1,
     "A.QLV"},
    {"a stored '_' stands for a leading blank", {{"A.QLV", "Moon", qgen::QUICKENING, qgen::EASY},
                                                 {"B.QLV", " Moon", qgen::LONGEVITY, qgen::EASY}}, "_Moon", " Moon", 1,
     "B.QLV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one game directory and one process, so both the state and the level sets of
    // the case before have to go, or they would be listed again.
    reset_process_state();
    std::filesystem::remove_all(dir.host("QLVRL"));
    list(c.sets);
    // The case that chooses nothing expects an empty path, so no earlier path may be left
    // standing.
    levelset_set_path("");
    build_with_last_game(c.last_game);
    EXPECT_EQ(current_title(), c.expected != nullptr ? c.expected : "(none)");
    // Set to 1 where the last game played was found, and 0 where the choice fell back to the first
    // Quickening title or to nothing.
    EXPECT_EQ(game_is_selected(), c.selected);
    if (c.file != nullptr) {
      EXPECT_STREQ(catalog_current_file_name(), c.file);
      EXPECT_EQ(levelset_relative_path(), std::string("QLVRL\\") + c.file);
      EXPECT_STREQ(levelset_title(), c.expected);
    } else {
      EXPECT_STREQ(levelset_relative_path(), "");
    }
  }
}

TEST_F(CatalogTest, AFileWithoutATitleRecordIsListedUnderItsName)
{
  dir.write("QLVRL/JUNK.QLV", {'n', 'o', 't', ' ', 'a', ' ', 'l', 'e', 'v', 'e', 'l', ' ', 's', 'e', 't'});
  list({{"ZED.QLV", "Zed", qgen::QUICKENING, qgen::EASY}});
  start_catalogue();
  // "JUNK" sorts before "Zed" and is chosen at start-up, which shows that a file without a title
  // record counts as a Quickening set.
  EXPECT_EQ(current_title(), "JUNK");
  EXPECT_EQ(levelset_play_mode(), MODE_QUICKENING);
}

TEST_F(CatalogTest, GameListIsOrderedByChallengeThenTitle)
{
  list({{"A.QLV", "delta", qgen::QUICKENING, qgen::HARDER},
        {"B.QLV", "Charlie", qgen::QUICKENING, qgen::EASY},
        {"C.QLV", "alpha", qgen::QUICKENING, qgen::HARDEST},
        {"D.QLV", "Bravo", qgen::QUICKENING, qgen::EASY},
        {"E.QLV", "Echo", qgen::ABUNDANCE, qgen::HARDER},
        {"F.QLV", "Foxtrot", qgen::LONGEVITY, qgen::EASY}});
  start_catalogue();
  FakeControl box;
  // An item left from before, which the fill has to clear.
  box.items = {{"stale", 9}};

  catalog_fill_list(&box, MUSIC_RHYTHM_LOOPS, MODE_QUICKENING);
  // Each item's data is its challenge, 0 to 2, and that orders the list before the title does:
  // "delta" (1) stands above "alpha" (2).
  EXPECT_EQ(box.items, (std::vector<FakeItem>{{"Bravo", 0}, {"Charlie", 0}, {"delta", 1}, {"alpha", 2}}));

  catalog_fill_list(&box, MUSIC_RHYTHM_LOOPS, 3);
  // Mode 3 lists all three modes together. Within a challenge the case of letters is ignored:
  // "delta" precedes "Echo", though 'E' is the smaller byte.
  EXPECT_EQ(texts(box), (std::vector<std::string>{"Bravo", "Charlie", "Foxtrot", "delta", "Echo", "alpha"}));

  catalog_fill_list(&box, MUSIC_RHYTHM_LOOPS, MODE_ABUNDANCE);
  EXPECT_EQ(box.items, (std::vector<FakeItem>{{"Echo", 1}}));

  // Every entry is listed under rhythm loops: a game restored with CD tracks finds none.
  catalog_fill_list(&box, MUSIC_CD_TRACK, 3);
  EXPECT_TRUE(box.items.empty());
}

TEST_F(CatalogTest, GameBoxListsOneKindAndKeepsOrMakesTheCurrentLevelSet)
{
  list({{"A.QLV", "Quick", qgen::QUICKENING, qgen::EASY},
        {"B.QLV", "Long", qgen::LONGEVITY, qgen::EASY},
        {"C.QLV", "Rich", qgen::ABUNDANCE, qgen::EASY},
        {"D.QLV", "Plenty", qgen::ABUNDANCE, qgen::EASY}});
  start_catalogue();
  ASSERT_EQ(current_title(), "Quick");
  FakeControl box;

  catalog_fill_combo(&box, 0);
  // Kind 0 takes in Quickening and Longevity sets and leaves out the Abundance ones, which kind 1
  // lists below.
  EXPECT_EQ(texts(box), (std::vector<std::string>{"Long", "Quick"}));
  // The current "Quick" is in the box, at index 1 after "Long", so it is selected there and the
  // level set stays as it is.
  EXPECT_EQ(box.selection, 1);
  EXPECT_EQ(current_title(), "Quick");

  // No current entry among the high scores: the first title of the box becomes current.
  catalog_fill_combo(&box, 1);
  EXPECT_EQ(texts(box), (std::vector<std::string>{"Plenty", "Rich"}));
  EXPECT_EQ(box.selection, 0);
  // "Plenty" comes from D.QLV but sorts before "Rich" from C.QLV. Making it current switches the
  // level set too, so the mode and the path have to follow.
  EXPECT_EQ(current_title(), "Plenty");
  EXPECT_EQ(levelset_play_mode(), MODE_ABUNDANCE);
  EXPECT_EQ(levelset_relative_path(), std::string("QLVRL\\D.QLV"));

  catalog_fill_combo(&box, 5);  // no level set is of that kind
  EXPECT_TRUE(box.items.empty());
  // An empty box offers no title to fall back on, so there is no selection and the current entry
  // is kept.
  EXPECT_EQ(box.selection, -1);
  EXPECT_EQ(current_title(), "Plenty");
}

TEST_F(CatalogTest, SelectingWritesTheOldTableAndReadsTheNewOne)
{
  list({{"EASY1.QLV", "One", qgen::QUICKENING, qgen::EASY}, {"EASY2.QLV", "Two", qgen::QUICKENING, qgen::EASY}});
  install_in_scores();
  start_catalogue();
  ASSERT_EQ(current_title(), "One");
  const auto table_file = [&](const char* name) { return dir.drive() / "SCORES" / name; };

  // An unchanged table is never written, however often the level set changes.
  catalog_select("Two");
  catalog_select("One");
  EXPECT_FALSE(std::filesystem::exists(table_file("EASY1.qhs")));

  rank(300);
  catalog_select("Two");
  // Only the table being left is written, and only because rank changed it; the one being entered
  // is read, not written.
  EXPECT_TRUE(std::filesystem::exists(table_file("EASY1.qhs")));
  EXPECT_FALSE(std::filesystem::exists(table_file("EASY2.qhs")));
  // "Two" has no table file, so its table starts empty and counts as saved. The 300 of "One" must
  // not show up in it.
  EXPECT_EQ(game_score_count(), 0);
  EXPECT_EQ(game_score_is_saved(), 1);

  catalog_select("Nowhere");  // no such title: nothing changes
  EXPECT_EQ(current_title(), "Two");

  catalog_select("One");
  // The row can only come from EASY1.qhs now, since the table in memory was emptied by the switch
  // to "Two".
  ASSERT_EQ(game_score_count(), 1);
  EXPECT_EQ(game_score_value(0), 300);
  EXPECT_STREQ(catalog_description("One"), "About One");
  EXPECT_STREQ(catalog_description("Nowhere"), "");
}

TEST_F(CatalogTest, BrowsingIsUndoneByTheRestore)
{
  list({{"EASY1.QLV", "One", qgen::QUICKENING, qgen::EASY}, {"EASY2.QLV", "Two", qgen::QUICKENING, qgen::EASY}});
  install_in_scores();
  start_catalogue();
  rank(250);

  catalog_remember_current();  // writes the changed table
  EXPECT_TRUE(std::filesystem::exists(dir.drive() / "SCORES" / "EASY1.qhs"));
  catalog_select("Two");
  catalog_restore_current();
  EXPECT_EQ(current_title(), "One");
  EXPECT_EQ(levelset_relative_path(), std::string("QLVRL\\EASY1.QLV"));
  // The restore has to bring back the high-score table along with the level set, read from the
  // file that catalog_remember_current wrote.
  ASSERT_EQ(game_score_count(), 1);
  EXPECT_EQ(game_score_value(0), 250);
  EXPECT_TRUE(greyed_commands.empty());

  // Remembered before anything was current: the restore leaves no level set to replay.
  catalog_free();
  // The start-up makes "One" current again, but nothing has been remembered since the catalogue
  // was freed, so the restore goes back to no entry at all.
  start_catalogue();
  catalog_restore_current();
  EXPECT_EQ(current_title(), "(none)");
  EXPECT_STREQ(levelset_relative_path(), "");
  EXPECT_EQ(greyed_commands, std::vector<int>{4001});
}

TEST_F(CatalogTest, WinPictureIsDrawnFromTheListOfArtWin)
{
  list({{"A.QLV", "One", qgen::QUICKENING, qgen::EASY}});
  start_catalogue();
  // With no picture in art/win the title picture stands in.
  EXPECT_STREQ(catalog_pick_win_picture(), "title.lbm");

  dir.write("art/win/SUNRISE.LBM", {});
  // The catalogue is built anew after each change to art/win, so that its list takes in the new
  // files.
  catalog_free();
  start_catalogue();
  for (int i = 0; i < 3; ++i)
    EXPECT_STREQ(catalog_pick_win_picture(), "win\\SUNRISE.LBM");

  const std::vector<std::string> names{"a.lbm", "b.lbm", "c.lbm", "d.lbm"};
  for (const std::string& name : names)
    dir.write("art/win/" + name, {});
  dir.write("art/win/notes.txt", {});
  catalog_free();
  start_catalogue();
  // The expected list ignores case, which puts "SUNRISE.LBM" last, and leaves out notes.txt, which
  // is no picture.
  const std::vector<std::string> listed{"a.lbm", "b.lbm", "c.lbm", "d.lbm", "SUNRISE.LBM"};
  random_seed(77);
  std::vector<int> draws;
  for (int i = 0; i < 20; ++i)
    draws.push_back(random_next());
  // The same seed replays the same numbers for the picks. This holds only as long as each pick
  // takes exactly one number from the generator.
  random_seed(77);
  for (int r : draws)
    EXPECT_EQ(catalog_pick_win_picture(), "win\\" + listed[r * 5 / 32768]);
}

} // namespace
