// Every sample game experience played through the program's start-up and level flow by
// the search player, with the clock running: a level whose time is too short, whose
// life force is walled in or whose bonus level cannot be finished ends the game lost.
#include <ostream>
#include <string>

#include "game_data_fixture.h"
#include "files/levelset.h"

namespace {

struct SampleCase {
  const char* title;
  int mode;
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.title; }

class SamplePlayTest : public GameDataTest, public ::testing::WithParamInterface<SampleCase> {
protected:
  // Starts the sample set as the last game played and lets the player seek every life force.
  void start_sample()
  {
    folders.write_options_ini(std::string("[Quimbalt Options]\nLast Game Played=") + GetParam().title + "\n");
    ASSERT_EQ(game_startup(), 0);
    ASSERT_STREQ(levelset_title(), GetParam().title);
    ASSERT_EQ(levelset_play_mode(), GetParam().mode);
    game_start();
    ASSERT_EQ(game_state.state, STATE_RUNNING);
    seek();
  }

  static std::string where()
  {
    const GameState& g = game_state;
    return std::string(g.in_bonus_level ? "the bonus level after game level " : "game level ") +
           std::to_string(g.level_index) + ", " + std::to_string(g.life_forces_left) + " life forces left, " +
           std::to_string(g.time_left) + " s left after " + std::to_string(g.elapsed_seconds) + " s";
  }

  static constexpr int GAME_LIMIT_MS = 3'600'000;
};

TEST_P(SamplePlayTest, IsWonOrOutlastsAFullPass)
{
  ASSERT_NO_FATAL_FAILURE(start_sample());
  if (GetParam().mode == MODE_LONGEVITY) {
    // Endless: the set must be lived through once and start over still running.
    const int last = game_level_count - 1;
    bool reached_last = false;
    ASSERT_TRUE(run_until([&] {
      reached_last = reached_last || game_state.level_index == last;
      return over() || (reached_last && game_state.level_index == 0);
    }, GAME_LIMIT_MS));
    ASSERT_FALSE(over()) << "lost in " << where();
    EXPECT_GE(game_state.levels_completed, game_level_count - 1);
  } else {
    ASSERT_TRUE(run_until(over, GAME_LIMIT_MS)) << "still playing " << where();
    ASSERT_EQ(game_state.lost, 0) << "lost in " << where();
  }
  RecordProperty("game_seconds", game_state.elapsed_seconds);
  game_shutdown();
}

INSTANTIATE_TEST_SUITE_P(SampleTree, SamplePlayTest,
                         ::testing::Values(SampleCase{"First Light", MODE_QUICKENING},
                                           SampleCase{"Harvest Moon", MODE_ABUNDANCE},
                                           SampleCase{"The Long Breath", MODE_LONGEVITY},
                                           SampleCase{"Still Waters", MODE_QUICKENING},
                                           SampleCase{"Small Wonders", MODE_ABUNDANCE}),
                         [](const ::testing::TestParamInfo<SampleCase>& info) {
                           std::string name;
                           for (const char* c = info.param.title; *c != '\0'; ++c)
                             if (*c != ' ')
                               name += *c;
                           return name;
                         });

} // namespace
