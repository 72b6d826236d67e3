// Level progression: the bonus thresholds, the carry-over of simple blocks, the board
// of a game level kept across its bonus level, and level sets that cannot be played.
#include "flow_fixture.h"
#include "rules/flow_impl.h"
#include "win16/flavour.h"

namespace {

// The player closes in on the life force and takes it in game second `second`.
void take_life_force_in_second(int second)
{
  flow_log.steer = [second] {
    const PathStep way = path_to_life_force();
    if (way.direction < 0)
      return;
    const bool in_time = game_state.elapsed_seconds == second && game_state.ms_to_second > 500;
    if (way.length > 1 || in_time)
      board_move_cube(way.direction);
  };
}

struct BonusCase {
  int mode;
  int bonus_time;
  int finish_second;  // Quickening: when the life force is taken
  int points;         // Abundance: what the life force gives
  bool bonus;
};

class BonusThreshold : public FlowTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusThreshold, DecidesBetweenTheBonusAndTheNextLevel)
{
  const BonusCase c = GetParam();
  LevelRecord first = level(60, 1, c.points);
  leads_to_bonus(first, c.bonus_time, 0);
  level_set(c.mode, {first, level(60, 1)}, {level(60, 1)});
  game_start();
  if (c.mode == MODE_QUICKENING)
    take_life_force_in_second(c.finish_second);
  else
    seek();
  ASSERT_TRUE(run_until([] { return game_state.in_bonus_level || game_state.level_index == 1; }));
  EXPECT_EQ(game_state.in_bonus_level, c.bonus);
  EXPECT_EQ(game_state.level_index, c.bonus ? 0 : 1);
  if (c.mode == MODE_QUICKENING) {
    EXPECT_EQ(game_state.elapsed_seconds, c.finish_second);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BonusThreshold,
                         ::testing::Values(BonusCase{MODE_QUICKENING, 30, 25, 1, true},
                                           BonusCase{MODE_QUICKENING, 30, 30, 1, false},
                                           BonusCase{MODE_QUICKENING, 30, 31, 1, false},
                                           BonusCase{MODE_ABUNDANCE, 50, 0, 499, false},
                                           BonusCase{MODE_ABUNDANCE, 50, 0, 500, true}));

// The first level fills with simple blocks, one a second, and keeps the corner where the
// next level puts the Light Body free of them.
class FillingLevel : public FlowTest {
protected:
  static LevelRecord filling_level()
  {
    LevelRecord r = level(60, 1);
    r.simple_period_min = r.simple_period_max = 10;
    set_solid(r, {0, 1, 11, 12});
    return r;
  }

  static LevelRecord next_level_in_the_corner(int carry_over)
  {
    LevelRecord r = level(60, 1);
    r.cube_start = 0;
    r.life_forces[0].start_square = 12;
    r.carry_over = static_cast<int16_t>(carry_over);
    return r;
  }

  // The player waits ten seconds while blocks come, then heads for the life force until
  // left() holds; the simple blocks on the board when the first level's last move starts.
  template <class Left>
  std::set<int> finish_first_level(Left left)
  {
    idle();
    run_for(10'000);
    std::set<int> at_finish;
    flow_log.steer = [&at_finish] {
      const PathStep way = path_to_life_force();
      if (way.length == 1 && game_state.level_index == 0 && !game_state.in_bonus_level)
        at_finish = squares_of(SQUARE_SIMPLE);
      if (way.direction >= 0)
        board_move_cube(way.direction);
    };
    EXPECT_TRUE(run_until(left));
    idle();
    EXPECT_GE(at_finish.size(), 5u);
    return at_finish;
  }
};

struct CarryCase {
  int carry_over;
  int in_force;  // the carry-over that applies
};

class CarryOver : public FillingLevel, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(CarryOver, KeepsItsShareOfTheSimpleBlocks)
{
  const CarryCase c = GetParam();
  level_set(MODE_QUICKENING, {filling_level(), next_level_in_the_corner(c.carry_over)});
  game_start();
  const std::set<int> before = finish_first_level([] { return game_state.levels_completed == 1; });

  const std::set<int> after = squares_of(SQUARE_SIMPLE);
  const int n = static_cast<int>(before.size());
  const int expected = c.in_force == 0 ? 0 : n - (100 - c.in_force) * n / 100;
  EXPECT_EQ(static_cast<int>(after.size()), expected);
  EXPECT_TRUE(std::includes(before.begin(), before.end(), after.begin(), after.end()));
  EXPECT_TRUE(squares_of(SQUARE_SOLID).empty());  // the first level's solid squares are gone
}

INSTANTIATE_TEST_SUITE_P(Cases, CarryOver,
                         ::testing::Values(CarryCase{50, 50}, CarryCase{100, 100}, CarryCase{0, 0}, CarryCase{33, 33},
                                           CarryCase{-20, 0}, CarryCase{150, 100}));

TEST_F(FillingLevel, GameLevelAfterABonusLevelStartsFromTheBoardThatLedToIt)
{
  LevelRecord first = filling_level();
  leads_to_bonus(first, 60, 0);
  LevelRecord bonus = level(60, 1);
  bonus.simple_period_min = bonus.simple_period_max = 5;  // fills with solid squares
  level_set(MODE_QUICKENING, {first, next_level_in_the_corner(100)}, {bonus});
  game_start();

  const std::set<int> at_finish = finish_first_level([] { return game_state.in_bonus_level == 1; });
  EXPECT_TRUE(squares_of(SQUARE_SIMPLE).empty());  // a bonus level starts from its own map
  run_for(3000);
  EXPECT_FALSE(squares_of(SQUARE_SOLID).empty());
  seek();
  ASSERT_TRUE(run_until([] { return game_state.levels_completed == 1; }));

  EXPECT_EQ(game_state.in_bonus_level, 0);
  EXPECT_EQ(game_state.board_saved, 0);
  EXPECT_EQ(squares_of(SQUARE_SIMPLE), at_finish);
  EXPECT_TRUE(squares_of(SQUARE_SOLID).empty());
}

struct UnplayableCase {
  const char* what;
  std::vector<LevelRecord> levels;
};

TEST_F(FlowTest, LevelSetsWithoutALifeForceToTakeAreNotAvailable)
{
  LevelRecord sub_with_life_force = level(10, 1);
  sub_with_life_force.sub_level = 1;
  const UnplayableCase cases[] = {
      {"no game levels", {}},
      {"no life forces", {level(10, 0), level(10, 0)}},
      {"only a sub level has them", {level(10, 0), sub_with_life_force}},
  };
  for (const UnplayableCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (int mode : {MODE_QUICKENING, MODE_LONGEVITY}) {
      flow_doubles_reset();
      level_set(mode, c.levels);
      game_start();
      EXPECT_EQ(game_state.state, STATE_IDLE);
      EXPECT_EQ(flow_log.not_available, 1);
      EXPECT_EQ(flow_log.play_mode_entries, 0);
    }
  }
}

TEST_F(FlowTest, LevelSetThatCannotBeReadIsNotAvailable)
{
  level_set(MODE_QUICKENING, {level(10, 1)});
  flow_log.reload_result = LEVELSET_FAILED;
  game_start();
  EXPECT_EQ(game_state.state, STATE_IDLE);
  EXPECT_EQ(flow_log.not_available, 1);
  EXPECT_EQ(game_is_selected(), 0);
}

TEST_F(FlowTest, RecordsWithoutLifeForcesAreSkipped)
{
  level_set(MODE_LONGEVITY, {level(30, 1), level(30, 0), level(30, 1), level(30, 0)});
  game_start();
  seek();
  std::vector<int> records{game_state.level_index};
  ASSERT_TRUE(run_until([&] {
    if (static_cast<int>(records.size()) <= game_state.levels_completed)
      records.push_back(game_state.level_index);
    return game_state.levels_completed == 3;
  }));
  EXPECT_EQ(records, (std::vector<int>{0, 2, 0, 2}));
}

TEST_F(FlowTest, BonusRecordWithoutLifeForcesIsNotPlayed)
{
  LevelRecord first = level(60, 1);
  leads_to_bonus(first, 60, 0);
  level_set(MODE_QUICKENING, {first, level(60, 1)}, {level(60, 0)});
  game_start();
  seek();
  ASSERT_TRUE(run_until([] { return game_state.level_index == 1 || game_state.in_bonus_level; }));
  EXPECT_EQ(game_state.in_bonus_level, 0);
  EXPECT_EQ(game_state.levels_completed, 1);
}

TEST_F(FlowTest, RecordFieldsOutsideTheBoardAndArraysPlayAsRandom)
{
  // A record straight from outside: squares beyond the board, a jump distance far below
  // -1 and more life forces than the list holds.
  LevelRecord wild = level(600, 0);
  wild.cube_start = 121;
  wild.life_force_count = 40;
  for (LifeForceEntry& e : wild.life_forces)
    e = {1, 32767, -1, -100, 30};
  level_set(MODE_QUICKENING, {wild, level(600, 1)});
  game_start();
  ASSERT_EQ(game_state.state, STATE_RUNNING);
  EXPECT_TRUE(square_on_board(game_state.cube_square));
  EXPECT_EQ(+game_state.life_force_total, MAX_LIFE_FORCES);
  // The next level comes only once all thirty are taken.
  seek();
  bool on_board = true;
  ASSERT_TRUE(run_until([&] {
    on_board = on_board && (game_state.life_force_square == -1 || square_on_board(game_state.life_force_square));
    return game_state.level_index == 1;
  }));
  EXPECT_TRUE(on_board);
}

TEST_F(FlowTest, TimeAtOrBelowZeroLosesTheGame)
{
  level_set(MODE_LONGEVITY, {level(0, 1)});  // a record that brings no time at all
  game_start();
  idle();
  ASSERT_TRUE(run_until(over, 3000));
  EXPECT_EQ(game_state.lost, 1);
  EXPECT_LE(game_state.time_left, 0);
}

TEST_F(FlowTest, CdTrackRunningOutLosesTheGame)
{
  game_state.music_source = MUSIC_CD_TRACK;
  flow_log.cd_track_ms = 90'500;
  LevelRecord first = level(20, 1);
  first.cd_track = 4;
  level_set(MODE_QUICKENING, {first});
  game_start();
  EXPECT_EQ(flow_log.cd_plays, (std::vector<std::pair<int, int32_t>>{{4, 0}}));
  EXPECT_EQ(game_state.time_left + game_state.elapsed_seconds, 90);
  EXPECT_TRUE(flow_log.loops.empty());

  idle();
  flow_log.cd_seconds_left = 42;
  run_for(1000);
  EXPECT_EQ(game_state.time_left, 42);  // the track's time, not a count of seconds
  flow_log.cd_seconds_left = 0;
  run_for(1000);
  EXPECT_EQ(game_state.lost, 1);
}

TEST_F(FlowTest, StartDoesNotRunAGameItsFirstLevelAlreadyEnded)
{
  // Right after start-up no time is left to the next game second, so the first level's
  // set-up tick counts one, and a Light Body walled in from the start loses in it.
  LevelRecord walled = level(60, 1);
  walled.cube_start = 0;
  set_solid(walled, {1, 11});
  level_set(MODE_QUICKENING, {walled});
  game_start();
  EXPECT_EQ(game_state.state, STATE_IDLE);
  EXPECT_EQ(game_state.lost, 1);
  EXPECT_EQ(clock_is_running(), 0);
}

// A bonus level seeds the generator with its own bonus_level value, so its life force
// without a square falls on the same square whatever the clock said at the game level;
// the 16-bit build's generator draws another square from the same seed.
TEST_F(FlowTest, ABonusLevelPlacesItsRandomLifeForceBySeedAndFlavour)
{
  const std::set<int> expected{BUILD_16 ? 81 : 4};
  for (const uint32_t clock : {5'000'000u, 7'654'321u}) {
    SCOPED_TRACE(clock);
    now = clock;
    LevelRecord first = level(60, 1);
    leads_to_bonus(first, 30, 1);
    LevelRecord bonus = level(60, 1);
    bonus.bonus_level = 1234;  // the seed
    level_set(MODE_QUICKENING, {first, level(60, 1)}, {level(60, 1), bonus});
    game_start();
    take_life_force_in_second(5);
    ASSERT_TRUE(run_until([] { return game_state.in_bonus_level == 1; }));
    EXPECT_EQ(squares_of(SQUARE_LIFE_FORCE), expected);
    game_stop();
  }
}

} // namespace
