// The game clock: game seconds, spawn timers and their lateness, rolls, expiry of timed
// blocks, the clock decrease, the steering repeat, busy waits and the continue prompt.
#include "flow_fixture.h"

#include <limits>

#include "rules/title.h"

namespace {

// Drives the game clock by hand: a test moves the injected time and calls clock_tick, so every
// countdown can be worked out to the millisecond. Level periods are given in tenths of a second
// and count down in milliseconds. A long jump in a single tick shows how lateness is handled,
// while runs of 10 ms ticks show the normal course.
class ClockTest : public FlowTest {
protected:
  void SetUp() override
  {
    FlowTest::SetUp();
    step = 0;  // the clock moves only when the test moves it
    idle();
  }

  // Starts a Quickening game of one level.
  void start(const LevelRecord& r)
  {
    level_set(MODE_QUICKENING, {r});
    game_start();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(game_state.state, STATE_RUNNING);
  }

  // Makes one tick however long the gap, unlike run_for, which splits the time into 10 ms passes.
  void tick_after(uint32_t ms)
  {
    now += ms;
    clock_tick();
  }

  static int simple_blocks() { return static_cast<int>(squares_of(SQUARE_SIMPLE).size()); }

  // A direction the Light Body can roll in, onto an empty square.
  static int open_direction()
  {
    const int s = game_state.cube_square;
    for (int d : {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN}) {
      // Indexed by the direction constants, so the order of the steps must follow their values.
      const int step_of[] = {-1, 1, -BOARD_COLUMNS, BOARD_COLUMNS};
      const int t = s + step_of[d];
      if (square_on_board(t) && game_state.board[t].kind == SQUARE_EMPTY)
        return d;
    }
    return -1;
  }
};

TEST_F(ClockTest, OneGameSecondATickAndLaterTicksCatchUp)
{
  start(level(60, 1));
  const int elapsed = game_state.elapsed_seconds;
  ASSERT_EQ(+game_state.ms_to_second, 1000);
  // 1000 - 2500 = -1500, and the one second counted adds 1000. The remaining debt of 500 makes the
  // next tick count a second too: -500 - 100 + 1000 = 400.
  tick_after(2500);
  EXPECT_EQ(game_state.elapsed_seconds, elapsed + 1);
  EXPECT_EQ(+game_state.ms_to_second, -500);
  tick_after(100);
  EXPECT_EQ(game_state.elapsed_seconds, elapsed + 2);
  EXPECT_EQ(+game_state.ms_to_second, 400);
  tick_after(100);
  EXPECT_EQ(game_state.elapsed_seconds, elapsed + 2);
}

TEST_F(ClockTest, SpawnLatenessCarriesIntoTheNextPeriod)
{
  LevelRecord r = level(60, 1);
  // Equal limits take the chance out of the period: 20 tenths are 2000 ms each time.
  r.simple_period_min = r.simple_period_max = 20;
  start(r);
  ASSERT_EQ(+game_state.ms_to_simple, 2000);
  // The block comes 300 ms late, so the next period is 2000 - 300 = 1700 ms. A countdown that
  // reaches exactly 0 is already due.
  tick_after(2300);
  EXPECT_EQ(simple_blocks(), 1);
  EXPECT_EQ(+game_state.ms_to_simple, 1700);
  tick_after(1690);
  EXPECT_EQ(simple_blocks(), 1);
  tick_after(10);
  EXPECT_EQ(simple_blocks(), 2);
  EXPECT_EQ(+game_state.ms_to_simple, 2000);
}

TEST_F(ClockTest, NothingSpawnsWhileTheLightBodyRolls)
{
  LevelRecord r = level(60, 1);
  r.simple_period_min = r.simple_period_max = 20;
  start(r);
  // Starts the roll shortly before the block is due, so that the due time falls inside the roll.
  ASSERT_TRUE(run_until([] { return game_state.ms_to_simple <= 100; }));
  const int d = open_direction();
  ASSERT_GE(d, 0);
  bool moved = false;
  flow_log.steer = [&] {
    if (!moved)
      board_move_cube(d);
    moved = true;
  };
  tick();
  ASSERT_TRUE(run_until([] { return double_log.rolling == 1; }));
  // Stops at whichever comes first; the check that follows proves that it was the overdue timer
  // and not the end of the roll.
  ASSERT_TRUE(run_until([] { return double_log.rolling == 0 || game_state.ms_to_simple < -50; }));
  EXPECT_EQ(double_log.rolling, 1);
  EXPECT_EQ(simple_blocks(), 0);  // due, but the roll runs
  ASSERT_TRUE(run_until([] { return double_log.rolling == 0; }));
  EXPECT_EQ(simple_blocks(), 1);  // on the tick that ends the roll
}

TEST_F(ClockTest, LifeForceOfABonusLevelJumpsOnItsPeriodButNotDuringARoll)
{
  LevelRecord first = level(60, 1);
  leads_to_bonus(first, 60, 0);
  LevelRecord bonus = level(60, 1);
  bonus.life_forces[0].jump_period = 5;
  level_set(MODE_QUICKENING, {first}, {bonus});
  game_start();
  seek();
  ASSERT_TRUE(run_until([] { return game_state.in_bonus_level == 1; }));
  // Without this the player would go on to take the bonus level's life force.
  idle();
  // The landing tick goes on with the bonus level's timers.
  ASSERT_EQ(+game_state.ms_to_multiplying, 500 - TICK_MS);
  const int colour = game_state.board[game_state.life_force_square].colour;

  std::set<int> squares;
  for (int jumps = 0; jumps < 5; ++jumps) {
    squares.insert(game_state.life_force_square);
    // With 490 ms left at the start, each run of 500 ms holds exactly one jump and ends with 490
    // ms left again.
    run_for(500);
    EXPECT_EQ(game_state.board[game_state.life_force_square].kind, SQUARE_LIFE_FORCE);
    EXPECT_EQ(game_state.board[game_state.life_force_square].colour, colour);  // it keeps its colour
  }
  // Jumps go to random squares and may return to an earlier one, so five different squares can't
  // be demanded.
  EXPECT_GE(squares.size(), 3u);

  ASSERT_TRUE(run_until([] { return game_state.ms_to_multiplying <= 100; }));
  const int d = open_direction();
  ASSERT_GE(d, 0);
  board_move_cube(d);
  tick();
  const int during_roll = game_state.life_force_square;
  ASSERT_TRUE(run_until([] { return double_log.rolling == 0 || game_state.ms_to_multiplying < -50; }));
  EXPECT_EQ(double_log.rolling, 1);
  EXPECT_EQ(game_state.life_force_square, during_roll);
  ASSERT_TRUE(run_until([] { return double_log.rolling == 0; }));
  // The jump was more than 50 ms late, yet the full period is loaded: unlike a simple block's
  // timer, this one carries no lateness over.
  EXPECT_EQ(+game_state.ms_to_multiplying, 500);  // it jumped on the tick that ended the roll
}

TEST_F(ClockTest, TimedBlocksVanishWhenTheirLifetimeEnds)
{
  LevelRecord r = level(60, 1);
  r.multiplying_on = 1;
  r.multiplying_period_min = r.multiplying_period_max = 10;
  r.multiplying_life_min = r.multiplying_life_max = 5;
  r.simple_period_min = 10;
  start(r);
  ASSERT_EQ(+game_state.ms_to_multiplying, 1000);
  run_for(1000);
  ASSERT_EQ(squares_of(SQUARE_MULTIPLYING).size(), 1u);
  const int square = *squares_of(SQUARE_MULTIPLYING).begin();
  EXPECT_EQ(game_state.timed_count, 1);
  EXPECT_EQ(game_state.timed_squares[0], square);
  EXPECT_EQ(double_log.redraws.back(), square);

  run_for(490);
  EXPECT_EQ(game_state.board[square].kind, SQUARE_MULTIPLYING);
  run_for(10);
  EXPECT_EQ(game_state.board[square].kind, SQUARE_EMPTY);
  EXPECT_EQ(game_state.timed_squares[0], -1);
  EXPECT_EQ(game_state.timed_count, 0);
  EXPECT_EQ(double_log.redraws.back(), square);
  // Completes the 1000 ms period since the first block; the new block takes the freed slot 0.
  run_for(500);
  EXPECT_EQ(game_state.timed_count, 1);  // the next block, a period after the first
  EXPECT_EQ(game_state.timed_squares[0], *squares_of(SQUARE_MULTIPLYING).begin());
}

TEST_F(ClockTest, DecreaseShortensSpawnPeriodsToTheMinimum)
{
  LevelRecord r = level(120, 1);
  r.decrease_after = 5;
  r.decrease_duration = 60;
  r.decrease_min_period = 10;
  r.simple_period_min = 50;
  start(r);
  EXPECT_EQ(game_scale_period(50, 10), 5000);  // the delay runs
  run_for(5000);
  EXPECT_EQ(+game_state.decrease_delay_ms, 0);
  EXPECT_EQ(game_scale_period(50, 10), 5000);
  run_for(30'000);
  // Halfway through the 60 seconds, half of the 40 tenths between 50 and 10 are gone: 30 tenths,
  // or 3000 ms.
  EXPECT_EQ(game_scale_period(50, 10), 3000);
  run_for(30'000);
  EXPECT_EQ(game_scale_period(50, 10), 1000);
  run_for(10'000);
  EXPECT_EQ(game_scale_period(50, 10), 1000);
  // A timed kind's minimum follows the ratio of its shortest period to the simple block's.
  EXPECT_EQ(game_timed_min_period(100), 20);
}

TEST_F(ClockTest, DecreaseIsComputedWithoutOverflow)
{
  LevelRecord r = level(60, 1);
  r.decrease_duration = 32767;
  r.decrease_min_period = -32768;
  start(r);
  run_for(1000);
  const int64_t span = 327670;
  const int64_t done = 10;  // tenths into the decrease
  // The product is about 21 thousand million, ten times what 32 bits hold, so the sum needs 64
  // bits. The division truncates to 65532, which gives 32764 tenths.
  const int64_t expected = ((span - done) * (32767 + 32768) / span - 32768) * 100;
  EXPECT_EQ(game_scale_period(32767, -32768), expected);
}

TEST_F(ClockTest, SimpleMinimumOfZeroDividesAsOne)
{
  LevelRecord r = level(60, 1);
  r.simple_period_min = 0;
  r.decrease_duration = 10;
  r.decrease_min_period = 7;
  r.clock_on = 1;
  r.clock_period_min = r.clock_period_max = 3;
  r.clock_life_min = r.clock_life_max = 10;
  start(r);
  // 3 * 7 / 1 = 21, with the zero divisor taken as 1.
  EXPECT_EQ(game_timed_min_period(3), 21);
  run_for(2000);
  EXPECT_FALSE(squares_of(SQUARE_CLOCK).empty());
}

TEST_F(ClockTest, MouseSteeringTakesAStepEvery100Ms)
{
  start(level(60, 1));
  flow_log.mouse_pending = true;
  flow_log.steer_expired.clear();
  for (int i = 0; i < 6; ++i)
    tick_after(30);
  // The first tick steers at once. The next three come 30, 60 and 90 ms later, short of 100; the
  // fifth, at 120 ms, steers again.
  EXPECT_EQ(flow_log.steer_expired, (std::vector<int>{1, 0, 0, 0, 1, 0}));
}

TEST_F(ClockTest, InactiveTimeIsNotCounted)
{
  start(level(60, 1));
  const int elapsed = game_state.elapsed_seconds;
  const int32_t to_second = game_state.ms_to_second;
  now += 60'000;  // the application was inactive: no ticks
  // Sets the clock's reference time to now, so the next tick counts its own 10 ms and not the
  // minute before.
  clock_start_prompt(0);
  tick_after(10);
  EXPECT_EQ(game_state.elapsed_seconds, elapsed);
  EXPECT_EQ(+game_state.ms_to_second, to_second - 10);
}

TEST_F(ClockTest, GameWonInsideATickStaysWon)
{
  // Time must advance on each read here, or the busy waits at the end of the game would never
  // finish.
  step = 1;
  start(level(60, 1));
  seek();
  int32_t to_second = 0;
  int elapsed = 0;
  while (!over()) {
    to_second = game_state.ms_to_second;
    elapsed = game_state.elapsed_seconds;
    tick();
  }
  // The landing won the game inside view_tick: the rest of that tick did nothing.
  EXPECT_EQ(+game_state.ms_to_second, to_second);
  EXPECT_EQ(game_state.elapsed_seconds, elapsed);
  EXPECT_EQ(clock_is_running(), 0);
  run_for(3000);
  EXPECT_EQ(game_state.state, STATE_IDLE);
  EXPECT_EQ(game_state.elapsed_seconds, elapsed);
}

TEST_F(ClockTest, BusyWaitEndsAcrossTheClockWrap)
{
  step = 1;
  // The wrap comes about 500 ms into the 2000 ms wait. Unsigned subtraction still gives the true
  // time passed, although now ends up smaller than start.
  now = std::numeric_limits<uint32_t>::max() - 500;
  clock_start_prompt(0);
  const uint32_t start = now;
  clock_busy_wait(2000);
  EXPECT_GE(now - start, 2000u);
  EXPECT_LT(now - start, 2010u);
  EXPECT_GT(flow_log.cycling_ms, 900);  // the stopped clock kept colour cycling going
}

TEST_F(ClockTest, TitleScreenDrawsTheContinuePromptAfterFiveSeconds)
{
  game_show_title();
  EXPECT_EQ(flow_log.play_mode_entries, 1);
  EXPECT_EQ(flow_log.window_clears, 1);
  EXPECT_EQ(flow_log.loops, std::vector<std::string>{"!102RHYT.WAV"});
  EXPECT_EQ(flow_log.titles_shown, 1);
  run_for(4990);
  EXPECT_EQ(flow_log.prompts, 0);
  run_for(10);
  EXPECT_EQ(flow_log.prompts, 1);
  run_for(10'000);
  EXPECT_EQ(flow_log.prompts, 1);
}

TEST_F(ClockTest, PendingPromptIsDroppedByAPauseOrAReactivation)
{
  clock_start_prompt(5000);
  run_for(3000);
  game_pause(0);
  run_for(5000);
  clock_start_prompt(5000);
  run_for(3000);
  // A delay of 0 asks for no prompt and replaces the countdown that had 2000 ms left.
  clock_start_prompt(0);
  run_for(5000);
  EXPECT_EQ(flow_log.prompts, 0);
}

} // namespace
