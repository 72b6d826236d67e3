// Moves, landings and captures of the Light Body, driven as the steering and the renderer drive them.
#include "board_fixture.h"


namespace {

// Squares are numbered row by row, eleven to a row, from 0 to 120, so 60 is row 5, column 5,
// counted from zero.
constexpr int CENTRE = 60;
constexpr int LEFT_OF_CENTRE = 59;

// Orientation 0 rolled left becomes orientation 1, so colour 1 is judged.
constexpr int COLOUR_AFTER_LEFT = 1;

// One landing: what lies on the target square and what the capture must change. The gains are
// differences from the starting values set by the test.
struct CaptureCase {
  const char* name;
  uint8_t kind;
  int16_t value;
  int mode;
  int32_t points;
  int time_gain;
  int bonus_gain;
  // Also makes the test enter the square in the timed list, so that the capture has an entry to
  // drop.
  bool timed;
  int life_forces_taken;
  EffectCall sound;
};

// The two clock rows differ in mode alone: time_left goes from 100 to 120 in both, but the bonus
// countdown goes from 30 to 50 only in Quickening.
const CaptureCase capture_cases[] = {
  {"empty", SQUARE_EMPTY, 0, MODE_ABUNDANCE, 0, 0, 0, false, 0, {SOUND_ROLL, -1}},
  {"simple_abundance", SQUARE_SIMPLE, 5, MODE_ABUNDANCE, 5, 0, 0, false, 0, {SOUND_SIMPLE_BLOCK, -1}},
  {"simple_quickening", SQUARE_SIMPLE, 5, MODE_QUICKENING, 5, 0, 0, false, 0, {SOUND_SIMPLE_BLOCK, -1}},
  {"multiplying", SQUARE_MULTIPLYING, 15, MODE_ABUNDANCE, 15, 0, 0, true, 0, {SOUND_MULTIPLYING_BLOCK, -1}},
  {"global_longevity", SQUARE_GLOBAL, 7, MODE_LONGEVITY, 7, 0, 0, true, 0, {SOUND_GLOBAL_BLOCK, -1}},
  {"clock_quickening", SQUARE_CLOCK, 20, MODE_QUICKENING, 0, 20, 20, true, 0, {SOUND_CLOCK_BLOCK, -1}},
  {"clock_abundance", SQUARE_CLOCK, 20, MODE_ABUNDANCE, 0, 20, 0, true, 0, {SOUND_CLOCK_BLOCK, -1}},
  {"life_force", SQUARE_LIFE_FORCE, 9, MODE_ABUNDANCE, 9, 0, 0, false, 1, {SOUND_LIFE_FORCE, 2}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CaptureCase.
void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

class Capture : public BoardTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(Capture, RollLeftOntoTheBlock)
{
  const CaptureCase& c = GetParam();
  double_log.play_mode = c.mode;
  current_level->capture_value = 5;
  game_state.time_left = 100;
  game_state.bonus_countdown = 30;
  game_state.score = 1000;
  // Two life forces: the first at square 0, the next at square 120.
  give_life_forces({{9, 0, 2, 0, 0}, {4, 120, -1, 0, 0}});

  board_place_cube(CENTRE, 0);
  // The unary plus passes a promoted copy instead of a reference to the field, so a one-byte field
  // also prints as a number.
  ASSERT_EQ(+game_state.cube_square, CENTRE);
  ASSERT_EQ(+game_state.life_force_square, 0);

  // The block must come after the placement, because the first placement empties the neighbouring
  // squares, 59 among them.
  put(LEFT_OF_CENTRE, c.kind, COLOUR_AFTER_LEFT, c.value, 3);
  // The placement put the life force on square 0. It is moved to the target by hand, and square 0
  // emptied, so that the board holds just one.
  if (c.kind == SQUARE_LIFE_FORCE) {
    put(0, SQUARE_EMPTY);
    game_state.life_force_square = LEFT_OF_CENTRE;
  }
  if (c.timed)
    list_timed(LEFT_OF_CENTRE);
  const int timed_before = game_state.timed_count;
  const int32_t score_before = game_state.score;
  // The placement has already logged a roll sound and a redraw; the checks below are about the
  // landing alone.
  double_log.effects.clear();
  double_log.redraws.clear();

  ASSERT_TRUE(roll(DIR_LEFT)) << c.name;

  EXPECT_EQ(double_log.rolls, std::vector<int>{DIR_LEFT});
  EXPECT_EQ(+game_state.orientation, 1);
  EXPECT_EQ(+game_state.top_colour, COLOUR_AFTER_LEFT);
  EXPECT_EQ(+game_state.cube_square, LEFT_OF_CENTRE);
  EXPECT_EQ(+game_state.board[LEFT_OF_CENTRE].kind, SQUARE_CUBE);
  EXPECT_EQ(+game_state.board[CENTRE].kind, SQUARE_EMPTY);
  ASSERT_FALSE(double_log.effects.empty());
  EXPECT_EQ(double_log.effects.front(), c.sound);

  EXPECT_EQ(+game_state.level_points, c.points);
  // Level points count in each mode tested, the score only in Abundance: the multiplying row adds
  // 15 to both, the global_longevity row adds 7 to the level points alone.
  EXPECT_EQ(+game_state.score, score_before + (c.mode == MODE_ABUNDANCE ? c.points : 0));
  EXPECT_EQ(+game_state.time_left, 100 + c.time_gain);
  EXPECT_EQ(+game_state.bonus_countdown, 30 + c.bonus_gain);
  EXPECT_EQ(+game_state.timed_count, timed_before - (c.timed ? 1 : 0));
  EXPECT_FALSE(is_timed(LEFT_OF_CENTRE));
  EXPECT_EQ(+game_state.life_forces_left, 2 - c.life_forces_taken);
  EXPECT_EQ(double_log.life_force_level_refreshes, c.life_forces_taken);
  if (c.life_forces_taken != 0) {
    // The next life force goes out at once, and both changed squares are redrawn.
    EXPECT_EQ(+game_state.life_force_square, 120);
    EXPECT_EQ(+game_state.board[120].value, 4);
    // The order counts: the new life force's square is redrawn before the captured one.
    EXPECT_EQ(double_log.redraws, (std::vector<int>{120, LEFT_OF_CENTRE}));
  }
  EXPECT_TRUE(double_log.next_levels.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, Capture, ::testing::ValuesIn(capture_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, TakingTheLastLifeForceFinishesTheLevel)
{
  give_life_forces({{3, LEFT_OF_CENTRE, -1, 0, 0}});
  board_place_cube(CENTRE, 0);
  // Gives the life force colour 1, the colour judged after a left roll; with another colour the
  // roll would not start.
  put(LEFT_OF_CENTRE, SQUARE_LIFE_FORCE, COLOUR_AFTER_LEFT, 3);

  ASSERT_TRUE(roll(DIR_LEFT));
  EXPECT_EQ(+game_state.life_forces_left, 0);
  EXPECT_EQ(+game_state.level_points, 3);
  EXPECT_EQ(double_log.next_levels, std::vector<int>{0});
}

TEST_F(BoardTest, FirstPlacementPutsOutTheLifeForceAndStartsItsJumpTimerInABonusLevel)
{
  game_state.in_bonus_level = 1;
  give_life_forces({{3, 7, -1, 0, 25}});
  board_place_cube(CENTRE, 5);
  EXPECT_EQ(+game_state.orientation, 5);
  EXPECT_EQ(+game_state.top_colour, 3);
  EXPECT_EQ(+game_state.life_force_square, 7);
  EXPECT_EQ(+game_state.board[7].kind, SQUARE_LIFE_FORCE);
  // The jump period is in tenths of a second, so 25 becomes 2500 ms. A bonus level keeps this
  // countdown in the multiplying block's timer.
  EXPECT_EQ(+game_state.ms_to_multiplying, 2500);
  EXPECT_EQ(double_log.effects, effect(SOUND_ROLL));
  EXPECT_EQ(double_log.redraws, std::vector<int>{7});
}

TEST_F(BoardTest, TargetDecidesWhetherTheRollStarts)
{
  struct Case { uint8_t kind; int colour; bool rolls; };
  // An empty square accepts any colour, a simple or global block only the colour the roll turns
  // up. A solid square refuses even the matching colour 1.
  const Case cases[] = {
    {SQUARE_EMPTY, 4, true},          {SQUARE_SIMPLE, COLOUR_AFTER_LEFT, true}, {SQUARE_SIMPLE, 2, false},
    {SQUARE_SOLID, COLOUR_AFTER_LEFT, false}, {SQUARE_CLOCK, 2, false},       {SQUARE_LIFE_FORCE, 2, false},
    {SQUARE_GLOBAL, COLOUR_AFTER_LEFT, true},
  };
  for (const Case& c : cases) {
    doubles_reset();
    game_state.cube_square = CENTRE;
    game_state.orientation = 0;
    put(LEFT_OF_CENTRE, c.kind, c.colour);
    board_move_cube(DIR_LEFT);
    EXPECT_EQ(double_log.rolls.size(), c.rolls ? 1u : 0u) << int(c.kind) << " colour " << c.colour;
    EXPECT_EQ(double_log.effects, c.rolls ? std::vector<EffectCall>() : effect(SOUND_BUMP));
    // The move itself changes nothing on the board.
    EXPECT_EQ(+game_state.board[LEFT_OF_CENTRE].kind, c.kind);
    EXPECT_EQ(+game_state.cube_square, CENTRE);
  }
}

TEST_F(BoardTest, BoardEdgesBump)
{
  struct Case { int square; int direction; };
  // 33 and 43 are the ends of row 3. A bare range check would let 33 - 1 = 32 pass, although that
  // square is at the far end of the row above.
  const Case cases[] = {{33, DIR_LEFT}, {43, DIR_RIGHT}, {5, DIR_UP}, {115, DIR_DOWN}, {0, DIR_UP}, {120, DIR_RIGHT}};
  for (const Case& c : cases) {
    doubles_reset();
    game_state.cube_square = static_cast<int16_t>(c.square);
    board_move_cube(c.direction);
    EXPECT_TRUE(double_log.rolls.empty()) << c.square;
    EXPECT_EQ(double_log.effects, effect(SOUND_BUMP)) << c.square;
  }
}

TEST_F(BoardTest, NoMoveUnlessRunningAndIdle)
{
  game_state.cube_square = CENTRE;
  game_state.state = STATE_PAUSED_BY_PLAYER;
  board_move_cube(DIR_LEFT);
  game_state.state = STATE_RUNNING;
  // Any roll in progress blocks a move. The state is running again here, so this value alone must
  // stop the next two calls.
  double_log.rolling = 4;
  board_move_cube(DIR_LEFT);
  board_move_cube(DIR_UP); // not even the bump of an edge move
  EXPECT_TRUE(double_log.rolls.empty());
  EXPECT_TRUE(double_log.effects.empty());
}

TEST_F(BoardTest, FirstPlacementClearsOnlyTheNeighboursOnTheBoard)
{
  struct Case { int square; std::vector<int> cleared; int solid; };
  const Case cases[] = {
    {0, {1, 11}, 12},             // corner: 12 stays solid
    {10, {9, 20, 21}, -1},        // end of the first row: square 11 is not a neighbour
    {CENTRE, {48, 49, 50, 59, 61, 70, 71, 72}, -1},
  };
  for (const Case& c : cases) {
    fill_board(SQUARE_SIMPLE);
    if (c.solid >= 0)
      put(c.solid, SQUARE_SOLID);
    // With no square under the cube, the next placement counts as the first one. The previous case
    // left its own square here, so each case needs this.
    game_state.cube_square = -1;
    give_life_forces({{1, 120, -1, 0, 0}});
    game_state.life_force_square = -1;
    board_place_cube(c.square, 0);
    for (int s = 0; s < BOARD_SQUARES; ++s) {
      const bool cleared = std::count(c.cleared.begin(), c.cleared.end(), s) != 0;
      uint8_t expected = cleared ? SQUARE_EMPTY : SQUARE_SIMPLE;
      if (s == c.square)
        expected = SQUARE_CUBE;
      else if (s == c.solid)
        expected = SQUARE_SOLID;
      else if (s == 120)
        expected = SQUARE_LIFE_FORCE;
      EXPECT_EQ(+game_state.board[s].kind, expected) << "placed on " << c.square << ", square " << s;
    }
  }
}

TEST_F(BoardTest, LaterLandingLeavesTheNeighboursAlone)
{
  give_life_forces({{1, 120, -1, 0, 0}});
  board_place_cube(CENTRE, 0);
  // Square 48 touches both 60 and 59, so a second clearing would empty it. It is filled after the
  // first placement, which does clear it.
  put(48, SQUARE_SIMPLE, 2, 5);
  board_place_cube(LEFT_OF_CENTRE, 1);
  EXPECT_EQ(+game_state.board[48].kind, SQUARE_SIMPLE);
  EXPECT_EQ(+game_state.board[CENTRE].kind, SQUARE_EMPTY);
}

TEST_F(BoardTest, GlobalBlockSweepsItsColour)
{
  double_log.play_mode = MODE_QUICKENING;
  game_state.time_left = 50;
  put(30, SQUARE_GLOBAL, 2, 6);
  put(3, SQUARE_SIMPLE, 2, 5);
  put(90, SQUARE_SIMPLE, 2, 5);
  put(44, SQUARE_MULTIPLYING, 2, 10, 2);
  put(100, SQUARE_CLOCK, 2, 30);
  put(4, SQUARE_SIMPLE, 3, 5);      // another colour stays
  put(5, SQUARE_LIFE_FORCE, 2, 9);  // so does the life force
  put(6, SQUARE_SOLID, 2);
  list_timed(44);
  list_timed(100);
  list_timed(30);

  // The global block gives its own 6, the two simple blocks 5 each and the multiplying block 10.
  // The swept clock block's 30 adds nothing.
  EXPECT_EQ(board_capture_square(30), 6 + 20);
  EXPECT_EQ(double_log.effects, effect(SOUND_GLOBAL_BLOCK));
  EXPECT_EQ(double_log.redraws, (std::vector<int>{3, 30, 44, 90, 100}));
  for (int s : {3, 30, 44, 90, 100})
    EXPECT_EQ(+game_state.board[s].kind, SQUARE_EMPTY) << s;
  EXPECT_EQ(+game_state.board[4].kind, SQUARE_SIMPLE);
  EXPECT_EQ(+game_state.board[5].kind, SQUARE_LIFE_FORCE);
  EXPECT_EQ(+game_state.board[6].kind, SQUARE_SOLID);
  EXPECT_EQ(+game_state.timed_count, 0);
  EXPECT_EQ(+game_state.time_left, 50); // a swept clock block gives no time
  // An emptied square keeps its other fields.
  EXPECT_EQ(board_get_colour(3), 2);
  EXPECT_EQ(+game_state.board[3].value, 5);
}

TEST_F(BoardTest, ClockBlockSetsARunningDecreaseBack)
{
  struct Case { int32_t delay_ms; int32_t elapsed_ms; int32_t elapsed_after; };
  // The block's 20 seconds are taken off the elapsed time, but not below zero: 15000 becomes 0 and
  // 50000 becomes 30000. A delay of zero or less counts as over; with 1 ms of delay left, nothing
  // changes.
  const Case cases[] = {{0, 15000, 0}, {0, 50000, 30000}, {-20, 20000, 0}, {1, 15000, 15000}};
  for (const Case& c : cases) {
    game_state.decrease_on = 1;
    game_state.decrease_delay_ms = c.delay_ms;
    game_state.decrease_elapsed_ms = c.elapsed_ms;
    put(7, SQUARE_CLOCK, 0, 20);
    EXPECT_EQ(board_capture_square(7), 0);
    EXPECT_EQ(+game_state.decrease_elapsed_ms, c.elapsed_after) << c.delay_ms << " " << c.elapsed_ms;
  }
  game_state.decrease_on = 0;
  game_state.decrease_delay_ms = 0;
  game_state.decrease_elapsed_ms = 15000;
  board_capture_square(7);
  EXPECT_EQ(+game_state.decrease_elapsed_ms, 15000);
}

TEST_F(BoardTest, TimedListDropsTheFirstSlotOnly)
{
  list_timed(8);
  list_timed(9);
  list_timed(8); // a damaged list may hold a square twice
  // Dropping writes -1 into the slot and moves no other entry, so the second 8 stays in slot 2
  // while the count goes from 3 to 2. A square not in the list leaves the count alone.
  board_drop_timed_square(8);
  EXPECT_EQ(+game_state.timed_squares[0], -1);
  EXPECT_EQ(+game_state.timed_squares[2], 8);
  EXPECT_EQ(+game_state.timed_count, 2);
  board_drop_timed_square(50);
  EXPECT_EQ(+game_state.timed_count, 2);
}

TEST_F(BoardTest, LandingOnSolidOrUnderTheCubeGivesTheStoredValue)
{
  for (uint8_t kind : {SQUARE_SOLID, SQUARE_CUBE}) {
    doubles_reset();
    put(12, kind, 0, 8);
    // Neither kind is a block to capture, yet the call returns the square's stored 8, without a
    // sound.
    EXPECT_EQ(board_capture_square(12), 8);
    EXPECT_TRUE(double_log.effects.empty());
  }
}

} // namespace
