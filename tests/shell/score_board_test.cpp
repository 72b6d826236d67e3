// The score board: its texts by play mode, its template by the board surface window's
// width, and its place on the board surface window's top edge, through the running program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "files/levelset.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/window.h"
#include "rules/game_records.h"
#include "shell/board_window.h"
#include "shell/dispatch.h"
#include "shell/frame.h"
#include "shell/play_mode.h"
#include "shell/score_board_pane.h"
#include "shell_run.h"

using namespace win;

namespace {

// One row of the table below: the game values to set and the four texts expected from them. Rows
// are filled by position, so a new field must be added to each row at the same place. The name
// becomes part of the test's name, which gtest limits to letters, digits and underscores.
struct TextCase {
  const char* name;
  int mode;
  int16_t in_bonus_level;
  int16_t bonus_round;
  int16_t bonus_countdown;
  int16_t time_left;
  int32_t elapsed;
  int32_t score;
  ScoreTexts expected;
};

// Points current_level at a record owned by the fixture, so a test can set bonus_round without
// loading a level set. TearDown puts the old pointer back before the record goes away with the
// fixture.
class ScoreTextsTest : public ::testing::TestWithParam<TextCase> {
protected:
  void SetUp() override
  {
    saved_level = current_level;
    current_level = &record;
    game_state = GameState{};
  }
  void TearDown() override { current_level = saved_level; }

  LevelRecord record{};
  LevelRecord* saved_level = nullptr;
};

TEST_P(ScoreTextsTest, ShowTheValuesOfThePlayMode)
{
  const TextCase& c = GetParam();
  levelset_set_play_mode(c.mode);
  record.bonus_round = c.bonus_round;
  GameState& g = game_state;
  g.life_forces_left = 3;
  // The board shows the level being played, one more than those completed: 2 completed gives
  // "Level:   3".
  g.levels_completed = 2;
  g.main_level_count = 12;
  g.in_bonus_level = c.in_bonus_level;
  g.bonus_countdown = c.bonus_countdown;
  g.time_left = c.time_left;
  g.elapsed_seconds = c.elapsed;
  g.score = c.score;
  const ScoreTexts t = score_board_texts();
  EXPECT_EQ(t.life_forces, c.expected.life_forces);
  EXPECT_EQ(t.level, c.expected.level);
  EXPECT_EQ(t.timer, c.expected.timer);
  EXPECT_EQ(t.score, c.expected.score);
}

// Times are minutes and seconds with no hours, so 125 gives 02:05 and 3600 gives 60:00. Scores are
// shown a hundredfold: 125 becomes 12500. With bonus_round and a countdown set, the star follows
// the timer in Quickening and the score in Abundance. The Longevity rows set both and still expect
// no star, and their bonus level reads like an ordinary one.
INSTANTIATE_TEST_SUITE_P(
    Modes, ScoreTextsTest,
    ::testing::Values(
        TextCase{"Quickening", MODE_QUICKENING, 0, 0, 0, 125, 3600, 0,
                 {"Life Force:  3", "Level:   3 of  12 ", "Timer 02:05", "Elapsed Time 60:00"}},
        TextCase{"QuickeningBonusReachable", MODE_QUICKENING, 0, 1, 1, 59, 61, 0,
                 {"Life Force:  3", "Level:   3 of  12 ", "Timer 00:59 *", "Elapsed Time 01:01"}},
        TextCase{"QuickeningBonusLevel", MODE_QUICKENING, 1, 0, 0, 30, 0, 0,
                 {"Life Force:  3", "Challenge!", "Timer 00:30", "Elapsed Time 00:00"}},
        TextCase{"AbundanceNoPoints", MODE_ABUNDANCE, 0, 1, 50, 90, 0, 0,
                 {"Life Force:  3", "Level:   3 of  12 ", "Timer 01:30", "Score:    0 *"}},
        TextCase{"AbundanceScore", MODE_ABUNDANCE, 0, 0, 0, 90, 0, 125,
                 {"Life Force:  3", "Level:   3 of  12 ", "Timer 01:30", "Score:     12500"}},
        TextCase{"AbundanceBonusLevel", MODE_ABUNDANCE, 1, 0, 0, 90, 0, 7,
                 {"Life Force:  3", "Bonus Level", "Timer 01:30", "Score:       700"}},
        TextCase{"Longevity", MODE_LONGEVITY, 0, 1, 1, 100, 10, 0,
                 {"Life Force:  3", "Level:   3 ", "Timer 01:40", "Elapsed Time 00:10"}},
        TextCase{"LongevityBonusLevel", MODE_LONGEVITY, 1, 1, 1, 100, 10, 0,
                 {"Life Force:  3", "Level:   3 ", "Timer 01:40", "Elapsed Time 00:10"}}),
    [](const auto& info) { return std::string(info.param.name); });

class ScoreBoardTest : public ShellRun {
protected:
  static std::string control_text(HWND pane, int id)
  {
    char text[128] = "";
    GetDlgItemText(pane, id, text, sizeof text);
    return text;
  }
};

// The test body only queues steps; they run inside run(), once the program is up.
TEST_F(ScoreBoardTest, ShowsCentredOnTheBoardSurfaceWindowsTopEdgeWhileTheGameRuns)
{
  folders.write_options_ini("[Quimbalt Options]\nShow Game Status=1\n");
  start_game();
  then("the status window with its score board", [] {
    const HWND board = ui_board_window_handle();
    const HWND status = FindWindow("BLD_qm_score", "qm_score");
    // The window may not exist yet; returning false has the step tried again on the next pass.
    if (!status)
      return false;
    EXPECT_EQ(GetParent(status), board);
    RECT b{}, s{};
    GetWindowRect(board, &b);
    GetWindowRect(status, &s);
    EXPECT_EQ(s.top, b.top);
    // Halving an odd sum drops half a pixel, so the two centres may differ by one.
    EXPECT_LE(std::abs((s.left + s.right) / 2 - (b.left + b.right) / 2), 1);
    const HWND pane = GetWindow(status, GW_CHILD);
    EXPECT_NE(pane, nullptr);
    EXPECT_EQ(control_text(pane, 113), levelset_title());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(control_text(pane, 108).rfind("Life Force:", 0), 0u);
    return true;
  });
  exit_by_ctrl_f4(true);
  EXPECT_EQ(run(), 0);
}

} // namespace
