// Every sample game experience played through the program's start-up and level flow by
// the search player, with the clock running: a level whose time is too short, whose
// life force is walled in or whose bonus level cannot be finished ends the game lost.
// In Abundance the player also gathers points, so that the bonus levels are played.
#include <numeric>
#include <ostream>
#include <set>
#include <string>

#include "game_data_fixture.h"
#include "files/levelset.h"

namespace {

struct SampleCase {
  const char* title;
  int mode;
  bool gathers;  // takes blocks for a points bonus, and must reach a bonus level
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.title; }

class SamplePlayTest : public GameDataTest, public ::testing::WithParamInterface<SampleCase> {
protected:
  // Starts the sample set as the last game played and lets the player seek every life force.
  void start_sample()
  {
    folders.write_options_ini(std::string("[Quimbalt Options]\nLast Game Played=") + GetParam().title + "\n");
    ASSERT_EQ(game_startup(), STARTUP_OK);
    ASSERT_STREQ(levelset_title(), GetParam().title);
    ASSERT_EQ(levelset_play_mode(), GetParam().mode);
    game_start();
    ASSERT_EQ(game_state.state, STATE_RUNNING);
    if (GetParam().gathers)
      gather();
    else
      seek();
  }

  // Points the level still needs for its bonus beyond those of its life forces left.
  static int points_short_of_bonus()
  {
    const GameState& g = game_state;
    if (g.in_bonus_level || levelset_play_mode() != MODE_ABUNDANCE || game_bonus_possible() == 0)
      return 0;
    const int first_left = g.life_force_total - g.life_forces_left;
    const int forces = std::accumulate(g.life_forces + first_left, g.life_forces + g.life_force_total, 0,
                                       [](int sum, const LifeForceEntry& e) { return sum + e.capture_value; });
    return g.bonus_countdown * 10 - g.level_points - forces;
  }

  // The seeker, who first takes the nearest capturable block while the level's points
  // bonus is short and the time left covers a reserve for every life force still to
  // come; the last life force, which ends the level, waits for blocks to come.
  static void gather()
  {
    flow_log.steer = [] {
      const bool time_to_spare = game_state.time_left > RESERVE_SECONDS * game_state.life_forces_left;
      const bool gathering = points_short_of_bonus() > 0 && time_to_spare;
      PathStep way = gathering ? path_to_block() : PathStep{};
      if (way.direction < 0 && !(gathering && game_state.life_forces_left == 1))
        way = path_to_life_force();
      if (way.direction >= 0)
        board_move_cube(way.direction);
    };
  }

  // The bonus records played so far.
  void note_bonus_level()
  {
    if (game_state.in_bonus_level)
      bonus_played.insert(static_cast<int>(current_level - bonus_levels));
  }

  static std::string where()
  {
    const GameState& g = game_state;
    return std::string(g.in_bonus_level ? "the bonus level after game level " : "game level ") +
           std::to_string(g.level_index) + ", " + std::to_string(g.life_forces_left) + " life forces left, " +
           std::to_string(g.time_left) + " s left after " + std::to_string(g.elapsed_seconds) + " s";
  }

  static constexpr int GAME_LIMIT_MS = 3'600'000;
  static constexpr int RESERVE_SECONDS = 10;
  std::set<int> bonus_played;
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
    ASSERT_TRUE(run_until([&] {
      note_bonus_level();
      return over();
    }, GAME_LIMIT_MS)) << "still playing " << where();
    ASSERT_EQ(game_state.lost, 0) << "lost in " << where();
  }
  if (GetParam().gathers) {
    EXPECT_FALSE(bonus_played.empty()) << "no bonus level reached";
  }
  RecordProperty("game_seconds", game_state.elapsed_seconds);
  game_shutdown();
}

INSTANTIATE_TEST_SUITE_P(SampleTree, SamplePlayTest,
                         ::testing::Values(SampleCase{"First Light", MODE_QUICKENING, false},
                                           SampleCase{"Harvest Moon", MODE_ABUNDANCE, true},
                                           SampleCase{"The Long Breath", MODE_LONGEVITY, false},
                                           SampleCase{"Still Waters", MODE_QUICKENING, false},
                                           SampleCase{"Small Wonders", MODE_ABUNDANCE, true}),
                         [](const ::testing::TestParamInfo<SampleCase>& info) {
                           std::string name;
                           for (const char* c = info.param.title; *c != '\0'; ++c)
                             if (*c != ' ')
                               name += *c;
                           return name;
                         });

} // namespace
