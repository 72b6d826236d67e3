// The game palette and colour cycling: steps of the ranges, the 55 ms timer, the
// animation calls, restore and blackout, the options and the 16-colour display.
#include <array>

#include "render/game_palette.h"
#include "render/game_palette_impl.h"
#include "render/scene_impl.h"
#include "scene_doubles.h"
#include "scene_fixture.h"

namespace {

// Starts each test with palette animation possible, no ranges and a colour map whose reds tell
// where an entry came from. Tests add ranges, let the timer run and read the results from
// shadow_palette and from the calls noted in scene_log.
class PaletteTest : public SceneTest {
protected:
  void SetUp() override
  {
    SceneTest::SetUp();
    scene.can_animate = 1;
    scene.display_is_16_colour = 0;
    scene.palette_blacked_out = 0;
    std::array<uint8_t, 768> map{};
    for (int i = 0; i < 256; ++i)
      map[static_cast<size_t>(3 * i)] = static_cast<uint8_t>(i / 4);
    // The map's values are multiplied by 4 on the way into the palette: index 25 is given 25 / 4 =
    // 6 and shows as red 24.
    palette_set_from_cmap(map.data());
    // The level's picture may have brought ranges of its own; they are dropped so that only those
    // a test adds can step.
    palette_ranges = PaletteRangeTable{};
    scene_log.animations.clear();
  }
  void add_range(int low, int high, int rate)
  {
    palette_ranges.ranges[static_cast<size_t>(palette_ranges.count++)] =
        PaletteRange{static_cast<uint16_t>(rate), 0, static_cast<uint8_t>(low), static_cast<uint8_t>(high), 0};
  }
  // The red channel of a shadow entry: its index in the colour map set up above.
  static int origin_of(int entry) { return scene.shadow_palette[static_cast<size_t>(entry)].red / 4 * 4; }
  // Four neighbouring indices share one red: 20 to 23 give 20, while 24 and 25 give 24.
  static int red_of(int index) { return index / 4 * 4; }
  // Cycle steps the timer takes over n ticks of 55 ms.
  static void ticks(int n)
  {
    // A tick as long as the period uses up the countdown each time, so n ticks give n chances to
    // step.
    for (int i = 0; i < n; ++i)
      palette_cycle_timer(CYCLE_PERIOD_MS);
  }
};

TEST_F(PaletteTest, ARangeRotatesTowardItsHighEnd)
{
  add_range(20, 25, 4914);
  palette_cycling_on();
  ticks(1);
  EXPECT_EQ(origin_of(21), red_of(20));
  // The colour at the high end wraps round to the low end: entry 20 now has red 24, which was at
  // 25.
  EXPECT_EQ(origin_of(20), red_of(25));
  ASSERT_EQ(scene_log.animations.size(), 1u);
  EXPECT_EQ(scene_log.animations[0].first, 20);
  EXPECT_EQ(scene_log.animations[0].entries.size(), 6u);
  EXPECT_EQ(scene_log.animations[0].entries[1].red, red_of(20));

  palette_ranges = PaletteRangeTable{};
  // The first part left the shadow colours rotated, so they are taken from the picture again
  // before the second range is tried.
  scene.shadow_palette = scene.game_palette;
  add_range(25, 20, 4914);  // a reversed range, its ends swapped by the reader
  ticks(1);
  // With the ends swapped the colours move down: 24 takes the colour of 25, and 25 that of 20 at
  // the other end.
  EXPECT_EQ(origin_of(24), red_of(25));
  EXPECT_EQ(origin_of(25), red_of(20));
}

TEST_F(PaletteTest, RatesDecideOnWhichTicksARangeSteps)
{
  struct Case {
    int rate;
    std::array<int, 12> steps;  // 1 where tick i steps
  };
  // Each tick adds the rate to the counter, and a step takes 4,914 off. At 2457 two ticks are
  // needed. At 16384 the counter holds 49,164 after tick 10; adding the rate gives 65,548, which
  // wraps to 12, too little for a step.
  const Case cases[] = {
    {4914, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {2457, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
    {16384, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}},  // the 16-bit counter wraps below 4,914 on tick 11
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    palette_ranges = PaletteRangeTable{};
    add_range(30, 40, c.rate);
    palette_cycling_on();
    for (int i = 0; i < 12; ++i) {
      const size_t before = scene_log.animations.size();
      ticks(1);
      // A step shows as exactly one more animation call, a tick without a step as none.
      EXPECT_EQ(scene_log.animations.size() - before, static_cast<size_t>(c.steps[static_cast<size_t>(i)])) << i;
    }
  }
}

TEST_F(PaletteTest, RangesThatStepTogetherAreAnimatedAsOneBlockInsideThePicturesEntries)
{
  add_range(20, 25, 4914);
  add_range(100, 110, 4914);
  add_range(0, 9, 4914);
  add_range(246, 255, 4914);
  palette_cycling_on();
  ticks(1);
  ASSERT_EQ(scene_log.animations.size(), 1u);
  // The four ranges together span 0 to 255. Cut to the picture's entries, that leaves 10 to 245,
  // which is 236 entries, including those between the ranges that did not move.
  EXPECT_EQ(scene_log.animations[0].first, 10);
  EXPECT_EQ(scene_log.animations[0].entries.size(), 236u);

  // These ranges lie wholly outside 10 to 245, so nothing is left after the cut and no call may be
  // made.
  for (const std::array<int, 2> ends : {std::array<int, 2>{2, 8}, std::array<int, 2>{248, 252}}) {
    palette_ranges = PaletteRangeTable{};
    add_range(ends[0], ends[1], 4914);
    scene_log.animations.clear();
    ticks(3);
    EXPECT_TRUE(scene_log.animations.empty()) << ends[0];
  }
}

TEST_F(PaletteTest, TheTimerRunsDownWithoutCarryingOverAndStepsOnlyWhileCyclingIsOn)
{
  add_range(20, 25, 4914);
  palette_cycling_on();
  // 30 of the 55 ms pass, leaving 25. The next 100 overshoot by 75, yet the countdown starts again
  // from a full 55, so 54 more are not enough and 1 more is.
  palette_cycle_timer(30);
  EXPECT_TRUE(scene_log.animations.empty());
  palette_cycle_timer(100);  // 75 past the period: the next step still waits 55
  EXPECT_EQ(scene_log.animations.size(), 1u);
  palette_cycle_timer(54);
  EXPECT_EQ(scene_log.animations.size(), 1u);
  palette_cycle_timer(1);
  EXPECT_EQ(scene_log.animations.size(), 2u);

  scene.cycling_on = 0;
  palette_cycle_timer(500);
  EXPECT_EQ(scene_log.animations.size(), 2u);
  EXPECT_LE(scene.cycle_countdown, 0) << "the countdown runs down while cycling is off";
}

TEST_F(PaletteTest, TurningColourAnimationOffRestoresThePictureAndStopsIt)
{
  add_range(20, 25, 4914);
  palette_cycling_on();
  ticks(2);
  const int palettes = scene_log.palettes_set;
  palette_set_color_animation(0);
  // One palette call puts the whole picture back, and the zero counter below means that the range
  // starts its count afresh.
  EXPECT_EQ(scene_log.palettes_set, palettes + 1);
  EXPECT_EQ(origin_of(21), red_of(21));
  EXPECT_EQ(palette_ranges.ranges[0].counter, 0);
  const size_t animations = scene_log.animations.size();
  ticks(5);
  EXPECT_EQ(scene_log.animations.size(), animations);
  // The option is turned on again so that it does not stay off for later tests.
  palette_set_color_animation(1);
}

TEST_F(PaletteTest, ABlackoutLastsUntilTheNextStep)
{
  add_range(20, 25, 4914);
  palette_blackout();
  ASSERT_EQ(scene_log.animations.size(), 1u);
  EXPECT_EQ(scene_log.animations[0].first, 10);
  EXPECT_EQ(scene_log.animations[0].entries.size(), 236u);
  // Place 100 in the block is entry 110, whose red was 27 * 4 = 108, so a zero here can only come
  // from the blackout.
  EXPECT_EQ(scene_log.animations[0].entries[100].red, 0);
  const int palettes = scene_log.palettes_set;
  palette_cycling_on();
  ticks(1);
  EXPECT_EQ(scene_log.palettes_set, palettes + 1) << "restored first";
  EXPECT_EQ(scene.palette_blacked_out, 0);
  // The picture is set first and rotated afterwards, so the black colours do not enter the
  // rotation.
  EXPECT_EQ(origin_of(21), red_of(20));
}

TEST_F(PaletteTest, WithoutPaletteAnimationNothingCyclesButColourMapsApply)
{
  scene.can_animate = 0;
  add_range(20, 25, 4914);
  palette_cycling_on();
  ticks(3);
  palette_blackout();
  const int palettes = scene_log.palettes_set;
  palette_restore();
  // Neither the ticks, the blackout nor the restore may touch the palette here; the new colour map
  // below still sets it once.
  EXPECT_TRUE(scene_log.animations.empty());
  EXPECT_EQ(scene_log.palettes_set, palettes);
  std::array<uint8_t, 768> map{};
  palette_set_from_cmap(map.data());
  EXPECT_EQ(scene_log.palettes_set, palettes + 1);
}

TEST_F(PaletteTest, A16ColourDisplayShowsFixedColoursForTheGameColoursAndShades)
{
  scene.display_is_16_colour = 1;
  std::array<uint8_t, 768> map{};
  // Every channel becomes 10 * 4 = 40, so any other value in the table was put there by the fixed
  // colours.
  map.fill(10);
  palette_set_from_cmap(map.data());
  const auto& table = scene_log.last_palette;
  const auto rgb = [&](int i) {
    const DibColour& c = table[static_cast<size_t>(i)];
    return std::array<int, 3>{c.red, c.green, c.blue};
  };
  EXPECT_EQ(rgb(204), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(rgb(206), (std::array<int, 3>{255, 255, 0}));
  EXPECT_EQ(rgb(209), (std::array<int, 3>{0, 255, 255}));
  // The six game colours are 204 to 209, and the shades follow in groups of six from 210: group 2,
  // colour 2 is entry 224, a lighter form of the yellow at 206.
  EXPECT_EQ(rgb(210 + 6 * 2 + 2), (std::array<int, 3>{255, 255, 128}));
  EXPECT_EQ(rgb(210 + 6 * 3 + 3), (std::array<int, 3>{64, 64, 64}));
  // Entry 245 is 210 + 6 * 5 + 5, the last shade, which shows that the fixed colours reach the end
  // of the range.
  EXPECT_EQ(rgb(245), (std::array<int, 3>{0, 255, 255}));
  EXPECT_EQ(rgb(203), (std::array<int, 3>{40, 40, 40})) << "the picture's own colours below 204";
  EXPECT_EQ(scene.game_palette[206].red, 40) << "the game palette keeps the map";
}

TEST_F(PaletteTest, TheTexturedCubeOptionRedrawsTheLightBody)
{
  show_board();
  const size_t blits = scene_log.blits.size();
  cube_set_textured(0);
  EXPECT_EQ(cube_get_textured(), 0);
  // Changing the option redraws at once, without waiting for a tick, and with a single blit.
  EXPECT_EQ(scene_log.blits.size(), blits + 1);
  const BlitCall& b = scene_log.blits.back();
  // The point is in the middle of the blitted rectangle and three rows below its top edge, where
  // the top face lies.
  EXPECT_EQ(frame_of(scene.scene_buffer).at(b.src_x + b.width / 2, b.src_y + 3), 204) << "a flat top of colour 0";
  cube_set_textured(1);
}

} // namespace
