// A running game with an empty board, the doubles reset and a fixed seed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "doubles.h"
#include "rules/board.h"
#include "rules/game_records.h"
#include "rules/random.h"
#include "sound/sound.h"

class BoardTest : public ::testing::Test {
protected:
  static constexpr uint32_t SEED = 4242;

  void SetUp() override
  {
    doubles_reset();
    game_state = GameState{};
    ASSERT_EQ(game_alloc_level_arrays(), LEVEL_ARRAYS_OK);
    game_state.state = STATE_RUNNING;
    game_state.cube_square = -1;
    game_state.life_force_square = -1;
    for (int i = 0; i < TIMED_SLOTS; ++i)
      game_state.timed_squares[i] = -1;
    board_reset();
    random_seed(SEED);
  }

  void TearDown() override { game_free_level_arrays(); }

  static void put(int square, uint8_t kind, int colour = 0, int value = 0, int factor = 0)
  {
    BoardSquare& q = game_state.board[square];
    q.kind = kind;
    q.colour = static_cast<int8_t>(colour);
    q.value = static_cast<int16_t>(value);
    q.factor = static_cast<int16_t>(factor);
  }

  static void fill_board(uint8_t kind)
  {
    for (int s = 0; s < BOARD_SQUARES; ++s)
      put(s, kind);
  }

  // The record is packed: its fields are read and written by value, never through pointers.
  static int timed_slot_of(int square)
  {
    for (int i = 0; i < TIMED_SLOTS; ++i)
      if (game_state.timed_squares[i] == square)
        return i;
    return -1;
  }

  static void list_timed(int square)
  {
    game_state.timed_squares[timed_slot_of(-1)] = static_cast<int16_t>(square);
    ++game_state.timed_count;
  }

  static bool is_timed(int square) { return timed_slot_of(square) >= 0; }

  // The level's life forces, none of them taken yet.
  static void give_life_forces(std::vector<LifeForceEntry> entries)
  {
    std::copy(entries.begin(), entries.end(), game_state.life_forces);
    game_state.life_force_total = game_state.life_forces_left = static_cast<int16_t>(entries.size());
  }

  // The effect log of one sound_play_effect call.
  static std::vector<EffectCall> effect(int event, int variant = -1) { return {EffectCall{event, variant}}; }

  // How many values the code under test drew since the generator was seeded with
  // seed: the position of the next three values in that seed's sequence.
  static int draws_since(uint32_t seed)
  {
    const int next[3] = {random_next(), random_next(), random_next()};
    random_seed(seed);
    std::vector<int> sequence(8000);
    for (int& v : sequence)
      v = random_next();
    for (size_t k = 0; k + 2 < sequence.size(); ++k)
      if (sequence[k] == next[0] && sequence[k + 1] == next[1] && sequence[k + 2] == next[2])
        return static_cast<int>(k);
    return -1;
  }

  // A roll as the steering asks for it and the renderer ends it: the move, then
  // the landing on the target with the orientation the roll leads to. False when
  // the move was refused.
  static bool roll(int direction)
  {
    const size_t rolls = double_log.rolls.size();
    board_move_cube(direction);
    if (double_log.rolls.size() == rolls)
      return false;
    EXPECT_EQ(double_log.rolls.back(), direction);
    constexpr int step[] = {-1, 1, -BOARD_COLUMNS, BOARD_COLUMNS};
    const int target = game_state.cube_square + step[direction];
    board_place_cube(target, orientation_table[game_state.orientation].after[direction]);
    return true;
  }
};
