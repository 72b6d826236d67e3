// The affirmation file: its split into lose and win texts, and the built-in
// texts that stand in for a missing file or a missing part.
#include <cstdlib>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "files/affirm.h"
#include "game_dir.h"
#include "rules/random.h"
#include "tools/qgen/fixtures.h"
#include "tools/qgen/sample_data.h"

namespace {

using Texts = std::set<std::string>;

const Texts BUILT_IN_LOSE = {"Trust that all is well", "Expect a miracle"};
const Texts BUILT_IN_WIN = {"You can have and do and be anything", "You are powerful and strong and good"};

// Every text the picks give, over enough draws to see each of a few.
Texts picks(const char* (*pick)(), int draws = 400)
{
  Texts seen;
  for (int i = 0; i < draws; ++i)
    seen.insert(pick());
  return seen;
}

class AffirmTest : public ::testing::Test {
protected:
  void SetUp() override { random_seed(7); }
  void TearDown() override { affirm_free(); }

  void load_fixture(const std::string& name) const
  {
    for (const qgen::Fixture& f : qgen::affirmation_fixtures()) {
      if (f.name == name)
        dir.write("QUIMISMS.TXT", f.bytes);
    }
    affirm_load();
  }

  GameDir dir;
};

TEST_F(AffirmTest, LinesSplitAtTheMarkerIntoLoseAndWinTexts)
{
  struct Case {
    const char* file;
    Texts lose;  // empty: the built-in pair
    Texts win;
  };
  const Case cases[] = {
    {"three-lines.txt", {"Be calm"}, {"You won"}},
    {"no-final-newline.txt", {"Be calm"}, {"You won"}},  // the last line counts without its line break
    {"no-marker.txt", {"One", "Two"}, {}},
    {"blank-and-spaces.txt", {"A", "   "}, {"B"}},
    {"leading-controls.txt", {"Tabbed", "High"}, {"W"}},
    {"marker-with-text.txt", {"L"}, {"W", "[Win Messages]"}},  // only the first marker switches
    {"marker-cut.txt", {"A", "[Win Mess"}, {}},
    {"embedded-nul.txt", {"A", "B"}, {}},  // the walk ends in the line that holds the NUL
    {"empty.txt", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    load_fixture(c.file);
    EXPECT_EQ(picks(affirm_pick_lose), c.lose.empty() ? BUILT_IN_LOSE : c.lose);
    EXPECT_EQ(picks(affirm_pick_win), c.win.empty() ? BUILT_IN_WIN : c.win);
  }
}

TEST_F(AffirmTest, WithoutAFileTheBuiltInTextsStandIn)
{
  affirm_load();
  EXPECT_EQ(picks(affirm_pick_lose), BUILT_IN_LOSE);
  EXPECT_EQ(picks(affirm_pick_win), BUILT_IN_WIN);

  load_fixture("three-lines.txt");
  affirm_free();
  EXPECT_EQ(picks(affirm_pick_win), BUILT_IN_WIN);
}

TEST_F(AffirmTest, ALongFileKeepsWhatFitsAndCutsNoLine)
{
  load_fixture("too-long.txt");  // 3,000 lines of 11 bytes
  const Texts seen = picks(affirm_pick_lose, 20000);
  const std::regex line("Line [0-9]{4}");
  for (const std::string& text : seen) {
    ASSERT_TRUE(std::regex_match(text, line)) << text;
    EXPECT_LT(std::atoi(text.c_str() + 5), 2978);  // 2,978 whole lines fit in 32,767 bytes
  }
  EXPECT_TRUE(seen.count("Line 2977"));
  EXPECT_EQ(picks(affirm_pick_win), BUILT_IN_WIN);
}

TEST_F(AffirmTest, TheSampleFileHoldsBothKinds)
{
  const std::string text = qgen::sample_affirmations();
  dir.write("QUIMISMS.TXT", {text.begin(), text.end()});
  affirm_load();
  const Texts lose = picks(affirm_pick_lose, 2000);
  const Texts win = picks(affirm_pick_win, 2000);
  EXPECT_EQ(lose.size(), 10u);
  EXPECT_EQ(win.size(), 10u);
  EXPECT_TRUE(lose.count("Breathe, and begin again"));
  EXPECT_TRUE(win.count("You have made the moment whole"));
}

} // namespace
