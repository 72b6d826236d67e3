// The board-view file over the renderer's table: chunks in any order, views that
// replace the first records, and files that must not harm the table.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "files/board_view_file.h"
#include "game_dir.h"
#include "render/board_views.h"
#include "tools/qgen/fixtures.h"
#include "tools/qgen/sample_data.h"

namespace {

// Stands for a record that no file has touched: a record that still equals this after a read was
// left alone.
constexpr BoardView PRESET{-0.8f, 0.0f, 0.0f, 50.0f, 200.0f};

// Compares bits, not values: 0.0 and -0.0 count as different, and a NaN equals itself when the
// bits match.
bool same(const BoardView& a, const BoardView& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

BoardView as_record(const qgen::View& v) { return {v.rot_x, v.rot_y, v.rot_z, v.fov, v.distance}; }

class BoardViewFileTest : public ::testing::Test {
protected:
  void SetUp() override { reset_table(); }

  static void reset_table()
  {
    for (BoardView& v : board_views)
      v = PRESET;
    view_set_view_count(1);
  }

  // The name must be that of a fixture. With any other name nothing is written, and the read sees
  // whatever file the directory already holds.
  int read_fixture(const std::string& name) const
  {
    for (const qgen::Fixture& f : qgen::boardview_fixtures()) {
      if (f.name == name)
        dir.write("QUIMBALT.BVW", f.bytes);
    }
    return boardview_read();
  }

  // Views 0..replaced-1 come from the fixture views, the rest keep the preset.
  static void expect_table(int replaced)
  {
    const std::vector<qgen::View> views = qgen::fixture_views();
    for (int i = 0; i < MAX_BOARD_VIEWS; ++i) {
      // A file may hold more views than the fixture list has. Past the end of the list the last
      // view is expected again: with 8 views in the list, records 7, 8 and 9 are all compared with
      // view 7.
      const BoardView expected = i < replaced ? as_record(views[std::min<size_t>(i, views.size() - 1)]) : PRESET;
      EXPECT_TRUE(same(board_views[i], expected)) << "view " << i;
    }
  }

  GameDir dir;
};

struct Case {
  const char* name;
  int result;
  int count;     // views in use afterwards
  int replaced;  // views taken from the file
};

// A view takes 20 bytes, so 100 bytes of views give 5 and 600 give 30. A count of 1 with 0
// replaced is the state reset_table leaves, which shows that the read failed before it changed
// anything; qbvw-0 succeeds and sets the count to 0.
const Case cases[] = {
  {"valid.bvw", 0, 8, 8},
  {"qbvw-100.bvw", 0, 5, 5},
  {"qbvw-0.bvw", 0, 0, 0},
  {"qbvw-600.bvw", 0, 30, 30},
  {"qani-length-4.bvw", 0, 5, 5},   // the payload is two bytes whatever the length says
  {"unknown-chunk.bvw", 0, 3, 3},
  {"flgs-20.bvw", 0, 6, 6},
  {"flgs-40.bvw", 0, 2, 2},         // flags are dropped, however many
  {"trailing-bytes.bvw", 0, 8, 8},  // a chunk header cut short ends the file
  {"flgs-cut.bvw", 1, 7, 7},        // what came before the failure stands
  {"qani-cut.bvw", 1, 4, 4},
  {"qbvw-620.bvw", 1, 1, 0},        // more views than the table holds
  {"qbvw-cut.bvw", 1, 1, 0},
  {"version-2.bvw", 1, 1, 0},
  {"tag-wrong.bvw", 1, 1, 0},
  {"header-short.bvw", 1, 1, 0},
  {"empty.bvw", 1, 1, 0},
  {"view-nan.bvw", 1, 1, 0},
  {"view-infinite.bvw", 1, 1, 0},
  {"view-fov-0.bvw", 1, 1, 0},
  {"view-fov-180.bvw", 1, 1, 0},
  {"view-distance-0.bvw", 1, 1, 0},
};

TEST_F(BoardViewFileTest, EveryFixtureHasAnExpectation)
{
  // These two leave a table that a count of replaced views can't describe, so each has a test of
  // its own below.
  std::set<std::string> expected = {"qbvw-110.bvw", "two-qbvw.bvw"};
  for (const Case& c : cases)
    expected.insert(c.name);
  for (const qgen::Fixture& f : qgen::boardview_fixtures())
    EXPECT_TRUE(expected.count(f.name)) << f.name;
}

TEST_F(BoardViewFileTest, ChunksFillTheTableAndSetTheCount)
{
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The table is global, so views from the case before would otherwise still be there.
    reset_table();
    EXPECT_EQ(read_fixture(c.name), c.result);
    EXPECT_EQ(view_get_view_count(), c.count);
    expect_table(c.replaced);
  }
}

TEST_F(BoardViewFileTest, WithoutAFileTheTableStands)
{
  EXPECT_EQ(boardview_read(), BOARDVIEW_FAILED);
  EXPECT_EQ(view_get_view_count(), 1);
  expect_table(0);
}

TEST_F(BoardViewFileTest, APartialViewIsWrittenButNotCounted)
{
  // 110 bytes are 5 whole views and 10 bytes of a sixth, which is record 5.
  EXPECT_EQ(read_fixture("qbvw-110.bvw"), 0);
  EXPECT_EQ(view_get_view_count(), 5);
  const BoardView from_file = as_record(qgen::fixture_views()[5]);
  // The first 10 bytes are rot_x, rot_y and half of rot_z; the other 10 must still be the
  // preset's.
  EXPECT_EQ(std::memcmp(&board_views[5], &from_file, 10), 0);
  EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&board_views[5]) + 10, reinterpret_cast<const char*>(&PRESET) + 10, 10), 0);
  EXPECT_TRUE(same(board_views[6], PRESET));
}

TEST_F(BoardViewFileTest, ALaterChunkOfViewsOverwritesAnEarlierOne)
{
  EXPECT_EQ(read_fixture("two-qbvw.bvw"), 0);
  // The later chunk sets the count to its own 2 views, although record 2 still holds what the
  // earlier chunk put there.
  EXPECT_EQ(view_get_view_count(), 2);
  EXPECT_FLOAT_EQ(board_views[0].distance, 300.0f);
  EXPECT_FLOAT_EQ(board_views[1].fov, 35.0f);
  EXPECT_TRUE(same(board_views[2], as_record(qgen::fixture_views()[2])));
}

TEST_F(BoardViewFileTest, TheSampleFileHoldsEveryViewTheLevelsUse)
{
  dir.write("QUIMBALT.BVW", qgen::boardview_file(qgen::sample_board_views()));
  ASSERT_EQ(boardview_read(), BOARDVIEW_OK);
  int highest = 0;
  for (const qgen::LevelSet& s : qgen::sample_level_sets()) {
    for (const auto* levels : {&s.levels, &s.bonus_levels}) {
      for (const qgen::Level& l : *levels)
        highest = std::max(highest, l.board_view);
    }
  }
  // board_view counts from 0, so a highest index of 7 needs at least 8 views.
  EXPECT_LT(highest, view_get_view_count());
}

} // namespace
