// Whole games played from game_start to their end by a player who steers along the
// search's ways: won, lost by time, lost by a stuck Light Body, and a Longevity game
// that starts over.
#include "flow_fixture.h"

#include <string>

namespace {

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

TEST_F(FlowTest, QuickeningGameWonThroughSubLevelsAndABonusLevel)
{
  // The bonus countdown comes from the level's first record; the bonus round and the
  // bonus record from the record in play when the level is finished.
  LevelRecord first = level(5, 2);
  first.bonus_time = 30;
  std::strcpy(first.rloop, "FIRST.WAV");
  LevelRecord sub_a = sub_level(5);
  std::strcpy(sub_a.rloop, "SUB_A.WAV");
  LevelRecord sub_b = sub_level(20);
  leads_to_bonus(sub_b, 0, 1);
  std::strcpy(sub_b.rloop, "SUB_B.WAV");
  LevelRecord last = level(60, 1);
  LevelRecord bonus = level(25, 2);
  bonus.simple_period_min = bonus.simple_period_max = 10;  // a solid square a second
  bonus.bonus_level = 9;
  std::strcpy(bonus.rloop, "BONUS.WAV");
  level_set(MODE_QUICKENING, {first, sub_a, sub_b, last}, {level(5, 1), bonus});

  game_start();
  ASSERT_EQ(game_state.state, STATE_RUNNING);
  // The record and its two sub levels. (The set-up tick of the first game after start-up
  // counts a game second: the game-state record starts with no time to the next second.)
  EXPECT_EQ(game_state.time_left + game_state.elapsed_seconds, 30);
  EXPECT_EQ(game_state.main_level_count, 2);
  EXPECT_EQ(game_state.levels_completed, 0);
  EXPECT_EQ(flow_log.loops, std::vector<std::string>{"FIRST.WAV"});
  EXPECT_EQ(flow_log.views, std::vector<int>{3});
  EXPECT_EQ(flow_log.calibration_requests, 1);

  // The player waits through the first record and the first sub level: each sub level
  // starts when its predecessor's seconds are used up, with board and points kept.
  idle();
  ASSERT_TRUE(run_until([] { return game_state.level_index == 1; }));
  EXPECT_EQ(game_state.elapsed_seconds, 5);
  ASSERT_TRUE(run_until([] { return game_state.level_index == 2; }));
  EXPECT_EQ(game_state.elapsed_seconds, 10);
  EXPECT_EQ(game_state.time_left, 20);
  EXPECT_EQ(game_state.life_forces_left, 2);
  EXPECT_EQ(flow_log.loops, (std::vector<std::string>{"FIRST.WAV", "SUB_A.WAV", "SUB_B.WAV"}));
  EXPECT_EQ(flow_log.new_boards, 1);

  seek();
  ASSERT_TRUE(run_until([] { return game_state.in_bonus_level == 1; }));
  EXPECT_EQ(current_level, &bonus_levels[1]);
  EXPECT_EQ(game_state.level_index, 2);
  EXPECT_EQ(game_state.levels_completed, 0);  // a Quickening bonus level is no level of its own
  EXPECT_EQ(game_state.time_left, 25);
  EXPECT_EQ(flow_log.messages.back(), "Transcending...");
  EXPECT_EQ(flow_log.loops.back(), "BONUS.WAV");

  ASSERT_TRUE(run_until([] { return game_state.in_bonus_level == 0; }));
  EXPECT_EQ(current_level, &game_levels[3]);
  EXPECT_EQ(game_state.levels_completed, 1);
  EXPECT_EQ(game_state.time_left, 60);

  ASSERT_TRUE(run_until(over));
  EXPECT_EQ(game_state.lost, 0);
  EXPECT_EQ(flow_log.win_pictures, 1);
  EXPECT_TRUE(starts_with(flow_log.messages.back(), "win affirmation"));
  EXPECT_EQ(flow_log.loops.back(), "!93RHYT.WAV");
  EXPECT_EQ(flow_log.score_board_closes, 1);
  EXPECT_TRUE(flow_log.high_score_kinds.empty());  // ranked only at the next pause

  run_for(5000);
  EXPECT_EQ(flow_log.prompts, 1);
  const int elapsed = game_state.elapsed_seconds;
  game_pause(0);
  EXPECT_EQ(flow_log.high_score_kinds, std::vector<int>{MODE_QUICKENING});
  ASSERT_EQ(game_score_count(), 1);
  EXPECT_EQ(game_score_value(0), elapsed);
  EXPECT_EQ(game_score_levels(0), 1);
}

TEST_F(FlowTest, AbundanceGameWonWithABonusLevelReachedByPoints)
{
  LevelRecord first = level(40, 2, 250);
  leads_to_bonus(first, 50, 0);
  level_set(MODE_ABUNDANCE, {first, level(40, 1, 40)}, {level(40, 1, 100)});
  game_start();
  seek();

  EXPECT_EQ(game_bonus_possible(), 1);
  EXPECT_EQ(game_bonus_assured(), 0);
  ASSERT_TRUE(run_until([] { return game_state.life_forces_left == 1; }));
  EXPECT_EQ(+game_state.level_points, 250);
  EXPECT_EQ(game_bonus_assured(), 1);  // with the last life force the points reach 500

  ASSERT_TRUE(run_until([] { return game_state.in_bonus_level == 1; }));
  EXPECT_EQ(+game_state.score, 500);
  EXPECT_EQ(game_bonus_assured(), 0);
  ASSERT_TRUE(run_until(over));
  EXPECT_EQ(+game_state.score, 640);
  EXPECT_EQ(game_state.levels_completed, 1);  // an Abundance bonus level is no level of its own

  flow_log.typed_name = "Ann";
  game_pause(1);
  EXPECT_EQ(flow_log.high_score_kinds, std::vector<int>{MODE_ABUNDANCE});
  EXPECT_EQ(game_score_value(0), 640);
  EXPECT_STREQ(game_score_name(0), "Ann");
}

TEST_F(FlowTest, QuickeningGameLostByTime)
{
  LevelRecord only = level(3, 1);
  std::strcpy(only.losing_message, "Too slow, seeker.");
  set_solid(only, {0, 120});
  level_set(MODE_QUICKENING, {only});
  game_start();
  idle();
  const uint32_t start = now;
  ASSERT_TRUE(run_until(over));

  EXPECT_EQ(game_state.lost, 1);
  EXPECT_EQ(game_state.elapsed_seconds, UNFINISHED_SECONDS);
  EXPECT_EQ(double_log.effects.back(), (EffectCall{SOUND_BOARD_FILL, -1}));
  // Every empty square was filled, one each 20 ms, and the stop waited 2 seconds.
  EXPECT_TRUE(squares_of(SQUARE_EMPTY).empty());
  EXPECT_EQ(squares_of(SQUARE_SOLID), (std::set<int>{0, 120}));
  EXPECT_EQ(squares_of(SQUARE_SIMPLE).size(), 117u);
  EXPECT_GE(now - start, 117u * 20 + 2000);
  EXPECT_EQ(flow_log.messages.back(), "lose affirmation 1");
  EXPECT_EQ(flow_log.loops.back(), "!200RHYT.WAV");
  EXPECT_EQ(flow_log.lose_picture_texts, std::vector<std::string>{"Too slow, seeker."});
  EXPECT_STREQ(game_level_message(), "Too slow, seeker.");

  game_pause(1);
  ASSERT_EQ(game_score_count(), 1);
  EXPECT_EQ(game_score_value(0), UNFINISHED_SECONDS);
  EXPECT_EQ(game_score_levels(0), 0);
}

TEST_F(FlowTest, GameLostByAStuckLightBodyShowsOneLevelText)
{
  LevelRecord walled = level(60, 1);
  walled.cube_start = 0;
  set_solid(walled, {1, 11});
  level_set(MODE_LONGEVITY, {level(60, 1), walled});
  game_start();
  seek();
  ASSERT_TRUE(run_until([] { return game_state.level_index == 1; }));
  const int second = game_state.elapsed_seconds;
  ASSERT_TRUE(run_until(over));

  EXPECT_EQ(game_state.lost, 1);
  EXPECT_EQ(game_state.elapsed_seconds, second + 1);  // lost at the next game second
  EXPECT_GT(game_state.time_left, 0);
  EXPECT_EQ(flow_log.messages.back(), "lose affirmation 1");
  // The level text is picked once per loss: every repaint draws the same.
  EXPECT_EQ(flow_log.lose_picture_texts, std::vector<std::string>{"lose affirmation 2"});
  EXPECT_STREQ(game_level_message(), "lose affirmation 2");
  EXPECT_STREQ(game_level_message(), "lose affirmation 2");

  game_pause(0);
  EXPECT_EQ(flow_log.high_score_kinds, std::vector<int>{MODE_LONGEVITY});
  EXPECT_EQ(game_score_value(0), second + 1);
  EXPECT_EQ(game_score_levels(0), 1);
}

TEST_F(FlowTest, LongevityGameStartsOverAndKeepsCounting)
{
  LevelRecord a = level(20, 1);
  a.decrease_duration = 100;
  a.decrease_min_period = 10;
  LevelRecord b = level(20, 1);
  b.decrease_duration = 50;
  b.decrease_after = 7;
  level_set(MODE_LONGEVITY, {a, b});
  game_start();
  EXPECT_EQ(game_state.main_level_count, 0);
  EXPECT_EQ(game_state.decrease_seconds, 100);
  seek();

  std::vector<int> records;
  ASSERT_TRUE(run_until([&] {
    if (records.empty() || records.size() <= static_cast<size_t>(game_state.levels_completed))
      records.push_back(game_state.level_index);
    return game_state.levels_completed == 4;
  }));
  EXPECT_EQ(records, (std::vector<int>{0, 1, 0, 1, 0}));
  // Armed by the first level only: the later levels leave it running on.
  EXPECT_EQ(game_state.decrease_seconds, 100);
  EXPECT_EQ(+game_state.decrease_delay_ms, 0);
  EXPECT_GT(+game_state.decrease_elapsed_ms, 1000);

  idle();
  ASSERT_TRUE(run_until(over));
  const int elapsed = game_state.elapsed_seconds;
  EXPECT_LT(elapsed, UNFINISHED_SECONDS);
  game_pause(0);
  EXPECT_EQ(game_score_value(0), elapsed);
  EXPECT_EQ(game_score_levels(0), 4);
}

TEST_F(FlowTest, BonusLevelLostByTimeFillsWithSolidSquares)
{
  LevelRecord first = level(60, 1, 3);
  leads_to_bonus(first, 0, 0);  // Abundance: no points needed
  level_set(MODE_ABUNDANCE, {first}, {level(2, 1)});
  game_start();
  seek();
  ASSERT_TRUE(run_until([] { return game_state.in_bonus_level == 1; }));
  idle();
  ASSERT_TRUE(run_until(over));
  EXPECT_EQ(game_state.lost, 1);
  EXPECT_TRUE(squares_of(SQUARE_EMPTY).empty());
  EXPECT_TRUE(squares_of(SQUARE_SIMPLE).empty());
  EXPECT_LT(game_state.elapsed_seconds, UNFINISHED_SECONDS);  // only Quickening ranks a loss as unfinished
  game_pause(0);
  EXPECT_EQ(flow_log.high_score_kinds, std::vector<int>{MODE_ABUNDANCE});
  EXPECT_EQ(game_score_value(0), 3);
}

TEST_F(FlowTest, OnlyTheExactNoSoundNameKeepsTheLevelLoop)
{
  const struct {
    const char* loop;
    const char* last_loop;
  } cases[] = {{"nosound.wav", "LEVEL.WAV"}, {"NOSOUND.WAV", "NOSOUND.WAV"}, {"nosound.wa", "nosound.wa"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loop);
    flow_doubles_reset();
    level_set(MODE_QUICKENING, {level(60, 1)});
    flow_log.win_loop = c.loop;
    game_start();
    seek();
    ASSERT_TRUE(run_until(over));
    EXPECT_EQ(flow_log.loops.back(), c.last_loop);
  }
}

} // namespace
