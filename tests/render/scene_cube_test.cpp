// The Light Body: its orientation table against the rules', the rolls of each
// direction, the roll period, the calibration with an injected clock, and the
// frame counts handed back from saved games.
#include <array>
#include <cmath>
#include <numbers>

#include "platform/mm/time.h"
#include "render/art_impl.h"
#include "render/cube.h"
#include "render/cube_impl.h"
#include "render/scene_impl.h"
#include "render/view.h"
#include "rules/board.h"
#include "rules/game_records.h"
#include "scene_doubles.h"
#include "scene_fixture.h"

namespace {

// Tests here start from a running level: the Light Body on square 60 in orientation 0, with ten
// steps of 20 ms to a roll. They drive the rolls through view_tick and compare the scene's fields
// and the rules' state.
class CubeTest : public SceneTest {
protected:
  void SetUp() override
  {
    SceneTest::SetUp();
    start_rolling_level();
  }
  void TearDown() override
  {
    // The injected clocks hold references to a test's local variables, which are gone by now, so
    // the clock is replaced before the base teardown runs.
    win::test::set_clock({});
    SceneTest::TearDown();
  }
  // Ticks of dt until the roll ends; the number of ticks.
  int finish_roll(int32_t dt)
  {
    int ticks = 0;
    // The cap turns a roll that does not end into a count of 10000, which fails a caller's bound
    // instead of hanging the run.
    while (cube_is_rolling() && ticks < 10000) {
      view_tick(dt);
      ++ticks;
    }
    return ticks;
  }
};

TEST_F(CubeTest, OrientationTableAgreesWithTheRulesAndWithTurningACube)
{
  // A cube has 24 orientations: six faces can be on top, each with four turns about the vertical.
  for (int o = 0; o < 24; ++o) {
    const CubeOrientation& c = cube_orientation_table[static_cast<size_t>(o)];
    EXPECT_EQ(c.colours[FACE_TOP], orientation_table[static_cast<size_t>(o)].top_colour) << o;
    for (int d = 0; d < 4; ++d)
      EXPECT_EQ(c.after[static_cast<size_t>(d)], orientation_table[static_cast<size_t>(o)].after[static_cast<size_t>(d)])
          << o << " " << d;
    // A roll left brings the right face on top (top to left, left to bottom, bottom to
    // right), a roll up the near face (top to far, far to bottom, bottom to near).
    const auto& l = cube_orientation_table[static_cast<size_t>(c.after[DIR_LEFT])].colours;
    EXPECT_EQ((std::array<int32_t, 6>{l[FACE_TOP], l[FACE_LEFT], l[FACE_BOTTOM], l[FACE_RIGHT], l[FACE_NEAR], l[FACE_FAR]}),
              (std::array<int32_t, 6>{c.colours[FACE_RIGHT], c.colours[FACE_TOP], c.colours[FACE_LEFT],
                                      c.colours[FACE_BOTTOM], c.colours[FACE_NEAR], c.colours[FACE_FAR]}))
        << o;
    const auto& u = cube_orientation_table[static_cast<size_t>(c.after[DIR_UP])].colours;
    EXPECT_EQ((std::array<int32_t, 6>{u[FACE_TOP], u[FACE_FAR], u[FACE_BOTTOM], u[FACE_NEAR], u[FACE_LEFT], u[FACE_RIGHT]}),
              (std::array<int32_t, 6>{c.colours[FACE_NEAR], c.colours[FACE_TOP], c.colours[FACE_FAR],
                                      c.colours[FACE_BOTTOM], c.colours[FACE_LEFT], c.colours[FACE_RIGHT]}))
        << o;
    // Right undoes left and down undoes up.
    EXPECT_EQ(cube_orientation_table[static_cast<size_t>(c.after[DIR_LEFT])].after[DIR_RIGHT], o);
    // Getting back to o from all 24 starts makes right the exact inverse of left and down that of
    // up, so only left and up need the face by face check above.
    EXPECT_EQ(cube_orientation_table[static_cast<size_t>(c.after[DIR_UP])].after[DIR_DOWN], o);
  }
}

TEST_F(CubeTest, RollsMoveAtOnceOrAtTheLastStepByDirection)
{
  // Square 60 is column 5 of row 5. A roll to the right changes column and orientation when it
  // starts, and the check after finish_roll shows that landing does not turn the cube a second
  // time.
  cube_start_roll(DIR_RIGHT);
  EXPECT_EQ(scene.cube_orientation, 3);
  EXPECT_EQ(scene.cube_faces[FACE_TOP].colour, 3);
  EXPECT_EQ(scene.cube_column, 6);
  finish_roll(20);
  EXPECT_EQ(scene.cube_orientation, 3);

  cube_place(60, 0);
  cube_start_roll(DIR_LEFT);
  EXPECT_EQ(scene.cube_column, 5);
  // A roll to the left keeps column and orientation until its last step: nine ticks of 20 ms leave
  // them as they were and the tenth changes both.
  for (int i = 0; i < 9; ++i) {
    view_tick(20);
    EXPECT_EQ(scene.cube_orientation, 0) << i;
  }
  view_tick(20);
  EXPECT_EQ(scene.cube_orientation, 1);
  EXPECT_EQ(scene.cube_column, 4);
  EXPECT_EQ(scene.roll_angle, 0.0f);

  cube_place(60, 0);
  cube_start_roll(DIR_UP);
  EXPECT_EQ(scene.cube_row, 4);
  view_tick(0);
  // The roll up has moved the row already, so its angle starts at a quarter turn and runs down. A
  // tick of 0 ms takes the first step: 90 - 9 = 81 degrees.
  EXPECT_FLOAT_EQ(scene.roll_angle, static_cast<float>(std::numbers::pi / 2) - scene.roll_step_angle);
  EXPECT_EQ(scene.roll_axis, 1);
}

TEST_F(CubeTest, RollsAreIgnoredAtTheEdgeAndWhileOneRuns)
{
  struct Edge {
    int square;
    int direction;
  };
  // With 11 squares to a row, 55 and 65 are the ends of row 5, while 5 and 115 are column 5 of the
  // first and last rows. Each direction leads off the board.
  for (const Edge e : {Edge{55, DIR_LEFT}, Edge{65, DIR_RIGHT}, Edge{5, DIR_UP}, Edge{115, DIR_DOWN}}) {
    cube_place(e.square, 0);
    cube_start_roll(e.direction);
    EXPECT_EQ(cube_is_rolling(), 0) << e.square;
    EXPECT_EQ(scene.cube_column + 11 * scene.cube_row, e.square);
  }
  cube_place(60, 0);
  cube_start_roll(DIR_RIGHT);
  cube_start_roll(DIR_UP);
  EXPECT_EQ(scene.cube_row, 5);
  // All ten steps are still to come, so the second call neither restarted nor shortened the roll
  // to the right.
  EXPECT_EQ(cube_is_rolling(), 10);
}

TEST_F(CubeTest, TheLandingFrameIsOnTheScreenBeforeTheRulesTakeTheLanding)
{
  int ticks_after_first_step = 0;
  std::vector<int> squares_at_blits;
  // Noting the rules' square at each blit records the order of drawing and landing, which the
  // final state alone would not show.
  scene_log.on_blit = [&] { squares_at_blits.push_back(game_state.cube_square); };
  cube_start_roll(DIR_DOWN);
  view_tick(0);  // the first step
  while (cube_is_rolling()) {
    view_tick(1);
    ++ticks_after_first_step;
  }
  // The tick of 0 ms took one step; the nine left wait 20 ms each, 9 * 20 = 180 ticks of 1 ms.
  EXPECT_EQ(ticks_after_first_step, 180);
  ASSERT_EQ(squares_at_blits.size(), 10u);
  EXPECT_EQ(squares_at_blits.back(), 60) << "the landing frame was blitted before the landing";
  EXPECT_EQ(game_state.cube_square, 71);
  EXPECT_EQ(game_state.orientation, 6);
}

TEST_F(CubeTest, RollPeriodsOutsideTheirRangeFallBackTo200)
{
  struct Period {
    int given;
    int kept;
  };
  // The limits 50 and 1000 are themselves kept. A value outside them becomes 200, not the nearer
  // limit: 40 gives 200, not 50.
  for (const Period p : {Period{40, 200}, Period{1200, 200}, Period{-5, 200}, Period{50, 50}, Period{1000, 1000}}) {
    cube_set_roll_period(p.given);
    EXPECT_EQ(cube_get_roll_period(), p.kept) << p.given;
  }
}

// The first two fields are what a case sets up, the other four what the calibration must find.
struct Calibration {
  int ms_per_redraw;
  int period;
  int flat_frames;
  int flat_time;
  int steps;
  int step_period;
};

TEST_F(CubeTest, CalibrationMeasuresRedrawsAndChoosesTheSteps)
{
  // flat_time is the redraws times their cost, as in 4 * 65 = 260. The step period is the roll
  // period shared among the steps without the fraction: 200 / 3 gives 66.
  const Calibration cases[] = {
    {6, 200, 10, 60, 10, 20},    // fits: as many steps as redraws
    {65, 200, 4, 260, 3, 66},    // 260 ms for 4 do not fit 140: 2, raised to 3
    {150, 1000, 2, 300, 2, 500}, // fewer than 3 that fit are used as they are
  };
  for (const Calibration& c : cases) {
    SCOPED_TRACE(c.ms_per_redraw);
    uint32_t now = 1000;
    win::test::set_clock([&now] { return now; });
    // Time passes only when something is blitted, so a redraw costs exactly ms_per_redraw and the
    // counts do not depend on the host's speed.
    scene_log.on_blit = [&now, &c] { now += static_cast<uint32_t>(c.ms_per_redraw); };
    cube_set_roll_period(c.period);
    cube_request_calibration();
    cube_calibrate_roll();
    EXPECT_EQ(scene.flat_frames, c.flat_frames);
    EXPECT_EQ(scene.flat_time, c.flat_time);
    EXPECT_EQ(scene.roll_steps, c.steps);
    EXPECT_EQ(scene.roll_step_period, c.step_period);
    EXPECT_FLOAT_EQ(scene.roll_step_angle, static_cast<float>(std::numbers::pi / 2 / c.steps));
    if (c.steps < 3) {
      EXPECT_EQ(scene.textured_frames, scene.flat_frames) << "textured faces are not measured";
      EXPECT_EQ(scene.textured_time, scene.flat_time);
    }
    EXPECT_EQ(scene.calibration_requested, 0);
    EXPECT_EQ(scene.textured_cube, 1) << "the option comes back";
  }
}

TEST_F(CubeTest, AClockThatJumpsPastTheMeasurementStillGivesARoll)
{
  uint32_t now = 0;
  // Every reading adds a second, so the time to measure is over before one redraw counts. The
  // steps must then come from the minimum of 3, not from a division by zero frames.
  win::test::set_clock([&now] { return now += 1000; });
  cube_request_calibration();
  cube_calibrate_roll();
  EXPECT_EQ(scene.flat_frames, 0);
  EXPECT_EQ(scene.roll_steps, 3);
  cube_start_roll(DIR_LEFT);
  EXPECT_LT(finish_roll(scene.roll_step_period), 10);
}

TEST_F(CubeTest, CalibrationWaitsForTheBoardAndPictureModeKeepsTenSteps)
{
  art_show_picture("title.lbm");
  cube_request_calibration();
  cube_calibrate_roll();
  // While a picture is shown the request stays set, so the calibration is put off and not lost.
  EXPECT_EQ(scene.calibration_requested, 1);
  // Counts of 1 would change the steps on the board. Here the ten steps stay, and the period of
  // 300 gives 300 / 10 = 30 ms each.
  cube_set_roll_frames(1, 1);
  cube_set_roll_period(300);
  EXPECT_EQ(scene.roll_steps, 10);
  EXPECT_FLOAT_EQ(scene.roll_step_angle, static_cast<float>(std::numbers::pi / 20));
  EXPECT_EQ(scene.roll_step_period, 30);
}

TEST_F(CubeTest, FrameCountsFromSavedGamesAreHeldToOneToTen)
{
  struct Counts {
    int16_t given;
    int16_t kept;
  };
  // Unlike the roll period, a count out of range goes to the nearer limit: -7 becomes 1 and 32767
  // becomes 10.
  for (const Counts c : {Counts{0, 1}, Counts{-7, 1}, Counts{11, 10}, Counts{32767, 10}, Counts{4, 4}}) {
    cube_set_roll_frames(c.given, c.given);
    int16_t flat = 0, textured = 0;
    cube_get_roll_frames(&flat, &textured);
    EXPECT_EQ(flat, c.kept);
    EXPECT_EQ(textured, c.kept);
    // The roll of the case before moved the Light Body, so each case starts again from the middle,
    // where a roll to the right is possible.
    cube_place(60, 0);
    cube_start_roll(DIR_RIGHT);
    EXPECT_LT(finish_roll(scene.roll_step_period), 20) << "the roll ends";
  }
}

} // namespace
