// Where squares are found: free squares, life-force placements and jumps, spawns,
// and the legal-move test; and that every random search ends.
#include "board_fixture.h"

#include <set>

#include "rules/board_impl.h"

namespace {

// A seed whose first 500 draws of random below 121 all miss square 0.
uint32_t seed_missing_square_0()
{
  // Has no upper limit but ends soon: (120/121)^500 is about 0.016, so roughly one seed in 63
  // qualifies. The generator is left 500 draws on, so the caller must seed it again.
  for (uint32_t seed = 1;; ++seed) {
    random_seed(seed);
    bool hit = false;
    for (int i = 0; i < 500 && !hit; ++i)
      hit = random_below(BOARD_SQUARES) == 0;
    if (!hit)
      return seed;
  }
}

TEST_F(BoardTest, FreeSquareOfAGivenSquare)
{
  put(5, SQUARE_SIMPLE);
  // A given square is only tested, never replaced by another: it comes back if it is empty, and -1
  // if it is taken or off the board. No random value is drawn.
  EXPECT_EQ(board_find_free_square(4), 4);
  EXPECT_EQ(board_find_free_square(5), -1);
  EXPECT_EQ(board_find_free_square(121), -1);
  EXPECT_EQ(draws_since(SEED), 0);
}

TEST_F(BoardTest, FreeSquareSearchFallsBackToAProbe)
{
  fill_board(SQUARE_SIMPLE);
  put(0, SQUARE_EMPTY);
  const uint32_t seed = seed_missing_square_0();
  // Puts the generator back to the start of the sequence that the search for a seed has just used
  // up.
  random_seed(seed);
  EXPECT_EQ(board_find_free_square(-1), 0);
  EXPECT_EQ(draws_since(seed), 501); // 500 misses, then the probe's start
}

TEST_F(BoardTest, RandomSearchesGiveUpOnAFullBoard)
{
  fill_board(SQUARE_SOLID);
  EXPECT_EQ(board_find_free_square(-1), -1);
  // The same 501 draws as with one free square: the probe goes round the board once and finds
  // nothing.
  EXPECT_EQ(draws_since(SEED), 501);

  // draws_since runs thousands of values ahead in the sequence, so the generator is seeded afresh
  // before each further count.
  random_seed(SEED);
  give_life_forces({{1, -1, -1, 0, 0}});
  board_place_cube(-1, 3);
  EXPECT_EQ(draws_since(SEED), 2000);
  // The unary plus makes a copy, since EXPECT_EQ takes references and a field of a packed record
  // can't be bound to one.
  EXPECT_EQ(+game_state.cube_square, -1);
  EXPECT_TRUE(double_log.effects.empty());
  EXPECT_TRUE(double_log.next_levels.empty());

  random_seed(SEED);
  put(60, SQUARE_CUBE);
  board_place_life_force(-1);
  EXPECT_EQ(draws_since(SEED), 1999);
  EXPECT_EQ(+game_state.life_force_square, -1);
  // With nothing placed, no colour is recorded as the last one.
  EXPECT_EQ(board_last_life_force_colour(), -1);
}

TEST_F(BoardTest, LandingOnARandomSquareAvoidsSolids)
{
  fill_board(SQUARE_SOLID);
  put(77, SQUARE_EMPTY);
  give_life_forces({{1, 77, -1, 0, 0}});
  // Any square number off the board stands for a random one; so does any orientation off the table.
  for (int square : {-1, 121, 32767}) {
    // Takes the Light Body off the board again, so the result of the previous round can't pass for
    // this one.
    game_state.cube_square = -1;
    board_place_cube(square, 24);
    EXPECT_EQ(+game_state.cube_square, 77) << square;
    EXPECT_GE(+game_state.orientation, 0);
    EXPECT_LT(+game_state.orientation, ORIENTATION_COUNT);
    // The top colour is stored beside the orientation and must agree with the one that was drawn.
    EXPECT_EQ(+game_state.top_colour, orientation_table[game_state.orientation].top_colour);
  }
}

TEST_F(BoardTest, LifeForceAvoidsTheCubeAndSolidsAndChangesItsRandomColour)
{
  // None of these starts can be used: 60 holds the Light Body, 61 is solid and the others are off
  // the board. Each must lead to a random search.
  for (int start : {60, 61, -1, 121, -300}) {
    fill_board(SQUARE_SOLID);
    put(60, SQUARE_CUBE);
    put(61, SQUARE_SOLID);
    put(33, SQUARE_MULTIPLYING, 0, 10, 2);
    // The previous round took 33 off the list, so it is listed once in each round.
    list_timed(33);
    give_life_forces({{7, static_cast<int16_t>(start), -1, 0, 0}});
    // The random colour must differ from this one, and the colour chosen then takes its place.
    board_set_last_life_force_colour(4);
    board_place_life_force(-1);
    // The only square left is 33: its block is overwritten and leaves the timed list.
    EXPECT_EQ(+game_state.life_force_square, 33) << start;
    EXPECT_EQ(+game_state.board[33].kind, SQUARE_LIFE_FORCE);
    EXPECT_EQ(+game_state.board[33].value, 7);
    EXPECT_NE(+game_state.board[33].colour, 4);
    EXPECT_EQ(board_last_life_force_colour(), game_state.board[33].colour);
    EXPECT_FALSE(is_timed(33));
  }
}

TEST_F(BoardTest, LifeForceColourTwiceInARowOnlyWhenAsked)
{
  // The entry in use is total - left: 3 - 3 = 0 gives square 10, one fewer left gives square 20,
  // and with one left it is entry 2 on square 30.
  give_life_forces({{1, 10, -1, 0, 0}, {1, 20, -1, 0, 0}, {1, 30, -1, 0, 0}});
  board_place_life_force(3);
  EXPECT_EQ(+game_state.board[10].colour, 3);
  --game_state.life_forces_left;
  board_place_life_force(3);
  EXPECT_EQ(+game_state.board[20].colour, 3);
  // One seed could avoid colour 3 by luck, so many are tried, with the last colour set back to 3
  // each time.
  for (uint32_t seed = 1; seed < 40; ++seed) {
    random_seed(seed);
    board_set_last_life_force_colour(3);
    game_state.life_forces_left = 1;
    board_place_life_force(-1);
    EXPECT_NE(+game_state.board[30].colour, 3) << seed;
  }
}

TEST_F(BoardTest, LifeForceListIndexIsBounded)
{
  // Counts of a damaged saved game that name no entry place nothing.
  game_state.life_force_total = 40;
  // Total less left is 40 - 1 = 39, an entry outside the level's list.
  game_state.life_forces_left = 1;
  board_place_life_force(-1);
  EXPECT_EQ(+game_state.life_force_square, -1);
  // With no life force on the board a jump ends at once, so one is pretended here to reach the
  // check of the index.
  game_state.life_force_square = 5;
  board_jump_life_force();
  EXPECT_EQ(draws_since(SEED), 0);
}

struct JumpCase {
  const char* name;
  int from;
  int distance;
  std::set<int> targets;
};

// Square 60 is row 5, column 5, so a jump of 6 leaves the board in all four directions. From
// corner 0 a jump of 10 reaches 10 to the right and 10 * 11 = 110 below.
const JumpCase jump_cases[] = {
  // Column 2, row 2: a jump of 2 to the left would land in column 0.
  {"distance_2_from_column_2", 24, 2, {2, 26, 46}},
  {"distance_0", 24, 0, {24}},
  {"too_far_for_every_direction", 60, 6, {-1}},
  {"largest_distance", 60, 127, {-1}},
  {"corner", 0, 10, {10, 110}},
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class Jump : public BoardTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jump, StaysOnTheBoard)
{
  const JumpCase& c = GetParam();
  std::set<int> seen;
  for (uint32_t seed = 1; seed < 200; ++seed) {
    random_seed(seed);
    // The jump writes its target into the entry's start square, so the entry is renewed for each
    // seed.
    give_life_forces({{1, 99, -1, static_cast<int8_t>(c.distance), 10}});
    game_state.life_force_square = static_cast<int16_t>(c.from);
    board_jump_life_force();
    seen.insert(game_state.life_forces[0].start_square);
  }
  // Equality works both ways: no seed may produce another target, and each listed one must turn up
  // at least once.
  EXPECT_EQ(seen, c.targets);
}

// The case names become parts of test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Distances, Jump, ::testing::ValuesIn(jump_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, JumpNeverLandsUnderTheCube)
{
  // 26 is one of the targets of a jump of 2 from 24, so without the check some seeds would choose
  // it.
  put(26, SQUARE_CUBE);
  game_state.cube_square = 26;
  for (uint32_t seed = 1; seed < 100; ++seed) {
    random_seed(seed);
    give_life_forces({{1, 99, -1, 2, 10}});
    game_state.life_force_square = 24;
    board_jump_life_force();
    EXPECT_NE(+game_state.life_forces[0].start_square, 26);
  }
}

TEST_F(BoardTest, JumpWithoutCandidateGivesUpAfterAHundredTries)
{
  give_life_forces({{1, 99, -1, 20, 10}});
  game_state.life_force_square = 60;
  board_jump_life_force();
  // The old start of 99 is replaced by -1, which makes the next placement look for a random
  // square.
  EXPECT_EQ(+game_state.life_forces[0].start_square, -1);
  // Each try draws one value, its direction, and 20 squares fit in none of them on a board 11
  // wide.
  EXPECT_EQ(draws_since(SEED), 100);
}

TEST_F(BoardTest, RandomJumpGoesToAFreeSquare)
{
  // −1 asks for a random free square; other negative distances from a level file do the same.
  for (int distance : {-1, -5, -128}) {
    fill_board(SQUARE_SOLID);
    put(88, SQUARE_EMPTY);
    give_life_forces({{1, 99, -1, static_cast<int8_t>(distance), 10}});
    game_state.life_force_square = 24;
    board_jump_life_force();
    EXPECT_EQ(+game_state.life_forces[0].start_square, 88) << distance;
  }
  give_life_forces({{1, 99, -1, 3, 10}});
  game_state.life_force_square = -1;
  board_jump_life_force();
  // With no life force on the board there is nothing to jump, and the entry keeps its start of 99.
  EXPECT_EQ(+game_state.life_forces[0].start_square, 99);
}

TEST_F(BoardTest, SpawnsFillTheirFields)
{
  current_level->capture_value = 7;
  for (uint32_t seed = 1; seed < 60; ++seed) {
    random_seed(seed);
    // Clears the spawns of the round before, which would otherwise fill the board up.
    fill_board(SQUARE_EMPTY);
    const int m = board_spawn_multiplying_block(-1, -1, 35);
    ASSERT_GE(m, 0);
    const BoardSquare& q = game_state.board[m];
    EXPECT_EQ(+q.kind, SQUARE_MULTIPLYING);
    EXPECT_GE(+q.factor, 2);
    EXPECT_LE(+q.factor, 9);
    // The value is the level's capture value times the factor, from 7 * 2 = 14 to 7 * 9 = 63.
    EXPECT_EQ(+q.value, 7 * q.factor);
    // Lifetimes are passed in tenths of a second and stored in milliseconds: 35 becomes 3500.
    EXPECT_EQ(+q.lifetime_ms, 3500);
    EXPECT_GE(+q.colour, 0);
    EXPECT_LT(+q.colour, COLOUR_COUNT);

    const int k = board_spawn_clock_block(-1, 2, 40);
    ASSERT_GE(k, 0);
    EXPECT_EQ(+game_state.board[k].colour, 2);
    // Clock values are multiples of 5 from 10 to 50.
    EXPECT_EQ(+game_state.board[k].value % 5, 0);
    EXPECT_GE(+game_state.board[k].value, 10);
    EXPECT_LE(+game_state.board[k].value, 50);
  }
  fill_board(SQUARE_EMPTY);
  EXPECT_EQ(board_spawn_simple_block(3, 9), 3);
  EXPECT_EQ(+game_state.board[3].kind, SQUARE_SIMPLE);
  EXPECT_EQ(+game_state.board[3].value, 7);
  EXPECT_EQ(board_spawn_global_block(3, 1, 10), -1); // taken
  EXPECT_EQ(board_spawn_global_block(4, 1, 10), 4);
  EXPECT_EQ(+game_state.board[4].value, 7);
  EXPECT_EQ(+game_state.board[4].lifetime_ms, 1000);
  // The clock lists timed blocks and redraws spawns; the spawns do neither.
  EXPECT_EQ(+game_state.timed_count, 0);
  EXPECT_TRUE(double_log.redraws.empty());
}

TEST_F(BoardTest, MultiplyingValueWrapsToSixteenBits)
{
  current_level->capture_value = 20000;
  const int m = board_spawn_multiplying_block(5, 0, 10);
  ASSERT_EQ(m, 5);
  const int factor = game_state.board[5].factor;
  // Any factor from 2 up overflows the field: 20000 * 2 = 40000 is stored as 40000 - 65536 =
  // -25536.
  EXPECT_EQ(+game_state.board[5].value, static_cast<int16_t>(20000 * factor));
}

TEST_F(BoardTest, SpawnOnAFullBoardChangesNothing)
{
  fill_board(SQUARE_SOLID);
  EXPECT_EQ(board_spawn_simple_block(-1, -1), -1);
  EXPECT_EQ(board_spawn_clock_block(-1, -1, 10), -1);
  for (int s = 0; s < BOARD_SQUARES; ++s)
    ASSERT_EQ(+game_state.board[s].kind, SQUARE_SOLID);
}

// One setup of the square to the left of the Light Body. The flag free_square adds an empty square
// elsewhere, which a life force in a bonus level needs to jump to.
struct LegalCase {
  const char* name;
  uint8_t kind;
  int colour;
  bool bonus;
  bool free_square;
  int legal;
};

// Orientation 0 rolled left brings colour 1 on top.
const LegalCase legal_cases[] = {
  {"empty", SQUARE_EMPTY, 3, false, false, 1},
  {"solid", SQUARE_SOLID, 1, false, false, 0},
  {"simple_other_colour", SQUARE_SIMPLE, 2, false, false, 0},
  {"simple_same_colour", SQUARE_SIMPLE, 1, false, false, 1},
  {"timed_other_colour", SQUARE_MULTIPLYING, 2, false, false, 1},
  {"clock_other_colour", SQUARE_CLOCK, 5, false, false, 1},
  {"life_force_other_colour", SQUARE_LIFE_FORCE, 2, false, true, 0},
  {"life_force_same_colour", SQUARE_LIFE_FORCE, 1, false, false, 1},
  {"bonus_life_force_that_can_jump", SQUARE_LIFE_FORCE, 2, true, true, 1},
  {"bonus_life_force_with_nowhere_to_go", SQUARE_LIFE_FORCE, 2, true, false, 0},
};

// Makes a failed case show its name rather than the bytes of the struct.
void PrintTo(const LegalCase& c, std::ostream* os) { *os << c.name; }

class LegalMove : public BoardTest, public ::testing::WithParamInterface<LegalCase> {};

TEST_P(LegalMove, OnlyTheLeftNeighbourCounts)
{
  const LegalCase& c = GetParam();
  // Solid squares close the other three directions, so the answer depends on square 59 alone.
  fill_board(SQUARE_SOLID);
  put(60, SQUARE_CUBE);
  game_state.cube_square = 60;
  game_state.orientation = 0;
  game_state.in_bonus_level = c.bonus ? 1 : 0;
  put(59, c.kind, c.colour);
  if (c.free_square)
    put(0, SQUARE_EMPTY);
  EXPECT_EQ(board_any_legal_move(), c.legal);
}

INSTANTIATE_TEST_SUITE_P(Targets, LegalMove, ::testing::ValuesIn(legal_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, LegalMoveWithATimedBlockAheadThoughTheMoveBumps)
{
  fill_board(SQUARE_SOLID);
  put(60, SQUARE_CUBE);
  game_state.cube_square = 60;
  put(71, SQUARE_GLOBAL, 0); // below; orientation 0 rolled down shows colour 5
  // A timed block counts as a legal move whatever its colour, though board_move_cube refuses this
  // one because 5 doesn't match 0.
  EXPECT_EQ(board_any_legal_move(), 1);
  board_move_cube(DIR_DOWN);
  EXPECT_TRUE(double_log.rolls.empty());
  // The list holds the bump and nothing else, so the legal-move test itself made no sound.
  EXPECT_EQ(double_log.effects, effect(SOUND_BUMP));
}

TEST_F(BoardTest, LegalMoveSkipsDirectionsOffTheBoard)
{
  fill_board(SQUARE_SOLID);
  put(0, SQUARE_CUBE);
  game_state.cube_square = 0;
  // Left and up of square 0 would be -1 and -11, outside the board array, so these directions must
  // be skipped before a square is read.
  EXPECT_EQ(board_any_legal_move(), 0);
  put(1, SQUARE_EMPTY);
  EXPECT_EQ(board_any_legal_move(), 1);
  double_log.rolling = 1;
  // The way out is closed again, so only the roll can account for the 1 that follows.
  put(1, SQUARE_SOLID);
  EXPECT_EQ(board_any_legal_move(), 1); // a roll in progress always counts as a move
  double_log.rolling = 0;
  game_state.cube_square = -1;          // no Light Body on the board: nothing can move
  EXPECT_EQ(board_any_legal_move(), 0);
}

} // namespace
