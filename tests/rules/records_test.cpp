/*
 * Tests the game's records and the memory blocks under them: the byte layout of GameState, the
 * walk from a sub-level to its parent, packed nibbles, count limits, texture indices, the score
 * and the block header. Tests that need level records use the LevelArrays fixture, which allocates
 * the arrays anew for each test and frees them afterwards. The others write the global game_state
 * directly or use only local data. The doubles record what the rules code asks of its
 * surroundings, so they are reset before their log is read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "doubles.h"
#include "rules/game_records.h"
#include "rules/memory.h"

namespace {

class LevelArrays : public ::testing::Test {
protected:
  void SetUp() override
  {
    doubles_reset();
    game_state = GameState{};
    ASSERT_EQ(game_alloc_level_arrays(), LEVEL_ARRAYS_OK);
  }
  void TearDown() override { game_free_level_arrays(); }
};

TEST(Records, GameStateRoundTripsByteForByte)
{
  std::vector<uint8_t> bytes(sizeof(GameState));
  // As 7 is odd, the pattern repeats only after 256 bytes, so a field displaced by fewer bytes
  // than that reads a different value.
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  GameState s;
  std::memcpy(&s, bytes.data(), bytes.size());
  EXPECT_EQ(s.state, 0x0a03);                 // bytes 0,1 = 3, 10
  EXPECT_EQ(s.reserved_72[0], uint8_t(72 * 7 + 3));
  // Byte 366 holds 366 * 7 + 3 = 2565, which is 5 in eight bits; this pins the board's offset in
  // the record.
  EXPECT_EQ(s.board[0].kind, uint8_t(366 * 7 + 3));
  EXPECT_EQ(s.life_forces[29].jump_period & 0xff, (1945 * 7 + 3) & 0xff);
  std::vector<uint8_t> back(sizeof(GameState));
  std::memcpy(back.data(), &s, back.size());
  EXPECT_EQ(back, bytes);
}

TEST_F(LevelArrays, StartZeroedWithCurrentLevelFirst)
{
  EXPECT_EQ(current_level, game_levels);
  EXPECT_EQ(game_level_flat_board(), 0);
  EXPECT_EQ(game_get_parent_level(), game_levels);
  EXPECT_STREQ(game_get_background_name(), "");
}

// From record 2 the walk passes record 1, also a sub-level, and ends at record 0, whose background
// name is the one reported. Record 3 is no sub-level and so is its own parent.
TEST_F(LevelArrays, ParentWalkStepsBackOverSubLevels)
{
  game_levels[1].sub_level = 1;
  game_levels[2].sub_level = 1;
  std::strcpy(game_levels[0].background, "first.lbm");
  current_level = &game_levels[2];
  EXPECT_EQ(game_get_parent_level(), &game_levels[0]);
  EXPECT_STREQ(game_get_background_name(), "first.lbm");
  current_level = &game_levels[3];
  EXPECT_EQ(game_get_parent_level(), &game_levels[3]);
}

// Here even the first record is marked as a sub-level, so only the array's start can end the walk.
// The bonus array has its own start, and the walk must not step in front of either.
TEST_F(LevelArrays, ParentWalkStopsAtTheFirstRecordOfEachArray)
{
  game_levels[0].sub_level = 1;
  game_levels[1].sub_level = 1;
  current_level = &game_levels[1];
  EXPECT_EQ(game_get_parent_level(), &game_levels[0]);
  bonus_levels[0].sub_level = 1;
  bonus_levels[1].sub_level = 1;
  current_level = &bonus_levels[1];
  EXPECT_EQ(game_get_parent_level(), &bonus_levels[0]);
}

TEST_F(LevelArrays, SolidNibblesUseHighNibbleForEvenSquares)
{
  LevelRecord& r = game_levels[0];
  board_set_solid_nibble(&r, 0, 0xA);
  board_set_solid_nibble(&r, 1, 0x15); // only the low four bits are kept
  board_set_solid_nibble(&r, 120, 3);
  EXPECT_EQ(r.solid_squares[0], 0xA5);
  // Square 120 is even, so it takes the high nibble of byte 120 / 2 = 60.
  EXPECT_EQ(r.solid_squares[60], 0x30);
  EXPECT_EQ(board_get_solid_nibble(&r, 0), 0xA);
  EXPECT_EQ(board_get_solid_nibble(&r, 1), 0x5);
  EXPECT_EQ(board_get_solid_nibble(&r, 120), 3);
  EXPECT_EQ(board_get_solid_nibble(&r, 119), 0);
}

TEST_F(LevelArrays, LevelCountsAreCappedAtTheArrays)
{
  game_set_level_count(141);
  game_set_bonus_count(-3);
  EXPECT_EQ(game_level_count, MAX_LEVEL_RECORDS);
  EXPECT_EQ(bonus_level_count, 0);
}

TEST(Records, TextureIndexByKind)
{
  struct Case { uint8_t kind; int16_t value; int16_t factor; int index; };
  const Case cases[] = {
    {SQUARE_SIMPLE, 5, 9, 0},   {SQUARE_GLOBAL, 5, 9, 0},       {SQUARE_MULTIPLYING, 18, 2, 0},
    {SQUARE_MULTIPLYING, 45, 9, 14}, {SQUARE_CLOCK, 10, 0, 0}, {SQUARE_CLOCK, 50, 0, 16},
  };
  for (const Case& c : cases) {
    // Only the kind is passed in; value and factor have to come from the square, which is
    // rewritten for each case.
    game_state.board[7] = BoardSquare{c.kind, 0, c.value, 0, c.factor};
    EXPECT_EQ(board_get_texture_index(c.kind, 7), c.index) << int(c.kind) << " " << c.value;
  }
}

TEST(Records, ScoreChangesOnlyInAbundance)
{
  const int modes[] = {MODE_QUICKENING, MODE_ABUNDANCE, MODE_LONGEVITY};
  for (int mode : modes) {
    doubles_reset();
    game_state = GameState{};
    // The mode is set after doubles_reset, so that the reset cannot undo it. Outside Abundance the
    // cleared score must stay 0 and no refresh may be requested.
    double_log.play_mode = mode;
    game_set_score(42);
    EXPECT_EQ(game_get_score(), mode == MODE_ABUNDANCE ? 42 : 0);
    EXPECT_EQ(double_log.time_score_refreshes, mode == MODE_ABUNDANCE ? 1 : 0);
  }
}

TEST(Memory, HeaderFlagMarksLargeBlocks)
{
  struct Case { uint32_t size; uint8_t flag; };
  // The flag changes between 65499 and 65500 bytes. A request for 0 bytes must still give a block
  // with a header.
  for (const Case c : {Case{0, 0}, Case{65499, 0}, Case{65500, 1}, Case{200000, 1}}) {
    void* p = memory_alloc(c.size);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(static_cast<uint8_t*>(p)[-4], c.flag) << c.size;
    memory_free(p);
  }
}

TEST(Memory, ReallocKeepsContentsAndFlag)
{
  auto* p = static_cast<uint8_t*>(memory_alloc(100));
  ASSERT_NE(p, nullptr);
  std::memset(p, 0x5A, 100);
  // A fresh block of 70000 bytes would carry flag 1, so a 0 here shows that the resize left the
  // header as it was.
  p = static_cast<uint8_t*>(memory_realloc(p, 70000));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[-4], 0); // the flag records where the block came from
  EXPECT_EQ(p[99], 0x5A);
  memory_free(p);
}

} // namespace
