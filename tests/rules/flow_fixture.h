// Whole games played headless: a level set built in the test, an injected millisecond
// clock, and a player who steers the Light Body along the search's ways.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <set>
#include <vector>

#include "doubles.h"
#include "flow_doubles.h"
#include "path_search.h"
#include "platform/mm/time.h"
#include "rules/board.h"
#include "rules/clock.h"
#include "rules/clock_impl.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "rules/highscore.h"
#include "sound/sound.h"

class FlowTest : public ::testing::Test {
protected:
  static constexpr int TICK_MS = 10;
  static constexpr int NO_SPAWN = 30000;  // tenths: no simple block within a test

  // The millisecond clock; every read moves it on by step, so busy waits end.
  uint32_t now = 5'000'000;
  uint32_t step = 1;

  void SetUp() override
  {
    doubles_reset();
    flow_doubles_reset();
    game_state = GameState{};
    game_state.music_source = MUSIC_RHYTHM_LOOPS;
    ASSERT_EQ(game_alloc_level_arrays(), LEVEL_ARRAYS_OK);
    clock_reset();
    game_flow_reset();
    *game_score_table() = HighScoreTable{};
    game_score_mark_saved();
    if (!game_get_record_times())
      game_toggle_record_times();
    board_reset();
    win::test::set_clock([this] { return now += step; });
  }

  void TearDown() override
  {
    win::test::set_clock({});
    game_free_level_arrays();
  }

  // A level of play_time seconds whose life forces lie on random squares; no blocks come.
  static LevelRecord level(int play_time, int life_forces, int capture_value = 1)
  {
    LevelRecord r{};
    r.play_time = static_cast<int16_t>(play_time);
    r.roll_period = 200;
    r.cube_start = 60;
    r.simple_period_min = r.simple_period_max = NO_SPAWN;
    r.capture_value = 1;
    r.board_view = 3;
    std::strcpy(r.rloop, "LEVEL.WAV");
    r.life_force_count = static_cast<int16_t>(life_forces);
    for (int i = 0; i < life_forces; ++i)
      r.life_forces[i] = {static_cast<int16_t>(capture_value), -1, -1, -1, 30};
    return r;
  }

  static LevelRecord sub_level(int play_time)
  {
    LevelRecord r = level(play_time, 0);
    r.sub_level = 1;
    return r;
  }

  static void leads_to_bonus(LevelRecord& r, int bonus_time, int bonus_record)
  {
    r.bonus_round = 1;
    r.bonus_time = static_cast<int16_t>(bonus_time);
    r.bonus_level = static_cast<int16_t>(bonus_record);
  }

  static void set_solid(LevelRecord& r, std::initializer_list<int> squares)
  {
    for (int s : squares)
      board_set_solid_nibble(&r, s, 1);
  }

  void level_set(int mode, std::vector<LevelRecord> game, std::vector<LevelRecord> bonus = {})
  {
    double_log.play_mode = mode;
    flow_log.game_levels = std::move(game);
    flow_log.bonus_levels = std::move(bonus);
  }

  // The player heads for the life force on every steering step.
  static void seek()
  {
    flow_log.steer = [] {
      const PathStep way = path_to_life_force();
      if (way.direction >= 0)
        board_move_cube(way.direction);
    };
  }

  static void idle() { flow_log.steer = nullptr; }

  // Main-loop passes of TICK_MS each for ms of game time.
  void run_for(int ms)
  {
    for (int t = 0; t < ms; t += TICK_MS)
      tick();
  }

  void tick()
  {
    now += TICK_MS - step;
    clock_tick();
  }

  // Ticks until done() holds; false when it did not within limit_ms.
  template <class Done>
  bool run_until(Done done, int limit_ms = 600'000)
  {
    for (int t = 0; t < limit_ms; t += TICK_MS) {
      if (done())
        return true;
      tick();
    }
    return done();
  }

  static bool over() { return game_state.state == STATE_IDLE; }

  static std::set<int> squares_of(int kind)
  {
    std::set<int> squares;
    for (int s = 0; s < BOARD_SQUARES; ++s)
      if (game_state.board[s].kind == kind)
        squares.insert(s);
    return squares;
  }

  static int count_loops(const char* name) { return static_cast<int>(std::count(flow_log.loops.begin(), flow_log.loops.end(), name)); }
};
