// Ranking of finished games by play mode: order, ties, full tables, lost Quickening games.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "doubles.h"
#include "flow_doubles.h"
#include "rules/game_records.h"
#include "rules/highscore.h"
#include "rules/highscore_impl.h"

namespace {

// The value is a time or a score, depending on the play mode. The defaulted comparison lets
// EXPECT_EQ compare whole tables.
struct Row {
  int32_t value;
  int16_t levels;
  bool operator==(const Row&) const = default;
};

struct RankCase {
  const char* what;
  int mode;
  std::vector<Row> table;
  Row result;
  std::vector<Row> expected;
  int row_taken;  // -1: not recorded
};

// The score table and the record-times option outlive a test, so each test starts from an empty
// table marked as saved, with recording on.
class Ranking : public ::testing::Test {
protected:
  void SetUp() override
  {
    doubles_reset();
    flow_doubles_reset();
    *game_score_table() = HighScoreTable{};
    game_score_mark_saved();
    // There is only a toggle, so the option is read first; toggling blindly would turn it off
    // after a test that left it on.
    if (!game_get_record_times())
      game_toggle_record_times();
  }

  // Writes the rows straight into the table without ranking them, so they must come in ranked
  // order and be no more than SCORE_ROWS. The numbered names show later which row went where.
  static void fill(const std::vector<Row>& rows)
  {
    HighScoreTable& t = *game_score_table();
    t.count = static_cast<int16_t>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      std::snprintf(t.rows[i].name, SCORE_NAME_FIELD, "player %d", static_cast<int>(i % 10));
      t.rows[i].value = rows[i].value;
      t.rows[i].levels = rows[i].levels;
    }
  }

  static std::vector<Row> rows()
  {
    std::vector<Row> out;
    for (int i = 0; i < game_score_count(); ++i)
      out.push_back({game_score_value(i), static_cast<int16_t>(game_score_levels(i))});
    return out;
  }
};

// Nine times from 100 to 180 and then 400 make ten rows, a full table. The last one leaves room to
// test both sides: 399 gets in, 450 does not.
std::vector<Row> full_quickening()
{
  std::vector<Row> t;
  for (int v = 100; v <= 180; v += 10)
    t.push_back({v, 3});
  t.push_back({400, 3});
  return t;
}

// The full table after a result of 399: it takes row 9 and the 400 drops out.
std::vector<Row> with_399()
{
  std::vector<Row> t = full_quickening();
  t[9] = {399, 3};
  return t;
}

// A tie on value goes to the result with more levels, and with equal levels the newcomer goes
// below. Lost Quickening games share the value 7200, so they rank below the finished one here and
// among themselves by levels.
TEST_F(Ranking, OrdersAndBreaksTiesByPlayMode)
{
  const RankCase cases[] = {
      {"first result", MODE_QUICKENING, {}, {250, 2}, {{250, 2}}, 0},
      {"shorter time first", MODE_QUICKENING, {{100, 1}, {200, 1}}, {150, 1}, {{100, 1}, {150, 1}, {200, 1}}, 1},
      {"equal time goes below", MODE_QUICKENING, {{100, 1}, {200, 1}}, {200, 1}, {{100, 1}, {200, 1}, {200, 1}}, 2},
      {"more levels win a tie", MODE_ABUNDANCE, {{500, 3}}, {500, 4}, {{500, 4}, {500, 3}}, 0},
      {"equal levels go below", MODE_ABUNDANCE, {{500, 3}}, {500, 3}, {{500, 3}, {500, 3}}, 1},
      {"higher score first", MODE_ABUNDANCE, {{900, 1}, {300, 1}}, {400, 0}, {{900, 1}, {400, 0}, {300, 1}}, 1},
      {"longer time first", MODE_LONGEVITY, {{300, 5}, {100, 2}}, {200, 3}, {{300, 5}, {200, 3}, {100, 2}}, 1},
      {"Longevity tie by levels", MODE_LONGEVITY, {{300, 5}}, {300, 6}, {{300, 6}, {300, 5}}, 0},
      {"full table, too slow", MODE_QUICKENING, full_quickening(), {450, 3}, full_quickening(), -1},
      {"full table, last row taken", MODE_QUICKENING, full_quickening(), {399, 3}, with_399(), 9},
      {"lost game beats a lost game with fewer levels", MODE_QUICKENING, {{7200, 1}}, {7200, 2}, {{7200, 2}, {7200, 1}}, 0},
      {"lost game below one with as many levels", MODE_QUICKENING, {{7200, 2}}, {7200, 2}, {{7200, 2}, {7200, 2}}, 1},
      {"lost game below a finished one", MODE_QUICKENING, {{300, 4}}, {7200, 2}, {{300, 4}, {7200, 2}}, 1},
      {"no points, no entry", MODE_ABUNDANCE, {{500, 3}}, {0, 4}, {{500, 3}}, -1},
      // Rows the high-score file would be refused for.
      {"negative level count", MODE_QUICKENING, {{100, 1}}, {50, -1}, {{100, 1}}, -1},
      {"negative time", MODE_QUICKENING, {{100, 1}}, {-5, 2}, {{100, 1}}, -1},
      {"negative score", MODE_ABUNDANCE, {}, {-1, 2}, {}, -1},
  };
  for (const RankCase& c : cases) {
    SCOPED_TRACE(c.what);
    flow_doubles_reset();
    // game_score_insert takes no mode; the order it applies follows the current play mode.
    double_log.play_mode = c.mode;
    fill(c.table);
    // Filling bypasses the saved flag, so it is set here; afterwards it shows whether the insert
    // changed the table.
    game_score_mark_saved();
    flow_log.typed_name = "Newcomer";

    game_score_insert(c.result.value, c.result.levels);
    EXPECT_EQ(rows(), c.expected);
    // A result that is turned away must open no dialog and leave the table marked as saved.
    if (c.row_taken < 0) {
      EXPECT_TRUE(flow_log.high_score_kinds.empty());
      EXPECT_EQ(game_score_is_saved(), 1);
      continue;
    }
    EXPECT_EQ(flow_log.high_score_kinds, std::vector<int>{c.mode});
    EXPECT_EQ(flow_log.high_score_rows, std::vector<int>{c.row_taken});
    EXPECT_EQ(game_score_edit_row(), -1);
    EXPECT_EQ(game_score_is_saved(), 0);
    EXPECT_STREQ(game_score_name(c.row_taken), "Newcomer");
    // The rows below moved down with their names.
    for (int i = c.row_taken + 1; i < game_score_count(); ++i) {
      char name[SCORE_NAME_FIELD];
      std::snprintf(name, sizeof name, "player %d", (i - 1) % 10);
      EXPECT_STREQ(game_score_name(i), name);
    }
  }
}

// Row 1 held "player 1" before the insert, so without clearing the name the new result would
// appear under the old player's.
TEST_F(Ranking, NewRowStartsWithAnEmptyName)
{
  double_log.play_mode = MODE_QUICKENING;
  fill({{100, 1}, {200, 1}});
  game_score_insert(150, 1);  // the dialog is cancelled: no name typed
  EXPECT_STREQ(game_score_name(1), "");
  EXPECT_STREQ(game_score_name(2), "player 1");
}

TEST_F(Ranking, NothingIsRecordedWithRecordWinningTimesOff)
{
  game_toggle_record_times();
  EXPECT_EQ(game_get_record_times(), 0);
  game_score_insert(100, 1);
  EXPECT_EQ(game_score_count(), 0);
  EXPECT_TRUE(flow_log.high_score_kinds.empty());
}

// Marked as saved before the clear, so the flag shows that clearing is itself a change to save.
TEST_F(Ranking, ClearedTableTakesOneRow)
{
  fill({{100, 1}, {200, 1}});
  game_score_mark_saved();
  game_score_clear();
  EXPECT_EQ(game_score_count(), 0);
  EXPECT_EQ(game_score_is_saved(), 0);
  game_score_insert(300, 1);
  EXPECT_EQ(rows(), (std::vector<Row>{{300, 1}}));
}

// The name field has 20 bytes, one of them for the terminating zero, so 19 of the 24 characters
// typed remain.
TEST_F(Ranking, NameIsCutToNineteenCharacters)
{
  game_score_insert(100, 1);
  flow_log.typed_name.clear();
  game_score_set_name("ignored: no row is being entered");
  EXPECT_STREQ(game_score_name(0), "");

  flow_log.typed_name = "a name of twenty-four ch";
  // Empties the table so that the second result takes row 0; with the earlier equal result still
  // there it could land below it.
  fill({});
  game_score_insert(100, 1);
  EXPECT_STREQ(game_score_name(0), "a name of twenty-fo");
}

// Reading bounds the count on both sides: 300 becomes SCORE_ROWS and -4 becomes 0. An insert also
// leaves a valid count in the field itself, which is why the raw field is checked.
TEST_F(Ranking, CountOfADamagedTableStaysWithinTheRows)
{
  game_score_table()->count = 300;
  EXPECT_EQ(game_score_count(), SCORE_ROWS);
  game_score_insert(50, 1);
  EXPECT_EQ(game_score_table()->count, SCORE_ROWS);
  game_score_table()->count = -4;
  EXPECT_EQ(game_score_count(), 0);
  game_score_insert(50, 1);
  EXPECT_EQ(game_score_count(), 1);
}

// The layout is fixed byte by byte: 2 for the count and ten rows of 26, each 20 for the name, 4
// for the value and 2 for the levels, so 2 + 10 * 26 = 262. Padding between the fields would break
// it.
TEST_F(Ranking, TableIsStoredWhole)
{
  EXPECT_EQ(game_score_table_size(), 262);
  HighScoreTable* t = game_score_table();
  auto* bytes = reinterpret_cast<unsigned char*>(t);
  std::memset(bytes, 0, sizeof *t);
  bytes[0] = 2;                   // count
  // Row 1 starts at 2 + 26 = 28 and its value 20 bytes later. The low byte comes first: 0x2c +
  // 0x01 * 256 = 44 + 256 = 300.
  bytes[2 + 26 + 20] = 0x2c;      // row 1 value, low byte
  bytes[2 + 26 + 21] = 0x01;
  bytes[2 + 26 + 24] = 7;         // row 1 levels
  EXPECT_EQ(game_score_count(), 2);
  EXPECT_EQ(game_score_value(1), 300);
  EXPECT_EQ(game_score_levels(1), 7);
}

} // namespace
