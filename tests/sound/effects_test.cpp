// Which effect requests play, cut the wave that sounds, or are refused, for sequences of
// game events; every wave of the fixture sounds for EFFECT_MS.
#include <filesystem>
#include <set>

#include "sound/sound.h"
#include "sound_fixture.h"

namespace {

enum StepKind { PLAY, WAIT, MODE };

// The meaning of a depends on kind, and b matters only to PLAY. The helpers below fill in the
// right fields; a WAIT step's empty expect is never compared.
struct Step {
  StepKind kind;
  int a = 0;          // event, ms or mode
  int b = -1;         // variant
  const char* expect = "";  // a file ('?' for any letter) with " cut", "refused", "-", or "stop"
};

struct EffectCase {
  const char* name;
  uint32_t init_at;  // the clock at sound_init
  std::vector<Step> steps;
};

void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }

Step play(int event, int variant, const char* expect) { return {PLAY, event, variant, expect}; }
Step wait(int ms) { return {WAIT, ms}; }
Step mode(int m, const char* expect) { return {MODE, m, -1, expect}; }

// The lengths must agree, so "1?SFX.WAV" accepts "1BSFX.WAV" but not "1BSFX.WAV cut"; a cut has to
// be expected openly.
bool matches(const std::string& outcome, const std::string& expect)
{
  if (outcome.size() != expect.size())
    return false;
  for (size_t i = 0; i < outcome.size(); ++i)
    if (expect[i] != '?' && expect[i] != outcome[i])
      return false;
  return true;
}

class EffectSequence : public SoundTest, public ::testing::WithParamInterface<EffectCase> {
protected:
  // Taking the requests also empties the record, so each call sees just what its own step caused.
  // "-" means that no request was made at all, while "refused" means that one was made with
  // SND_NOSTOP and gave way to the sounding wave. No case expects "several requests" or "failed",
  // so either one fails its step.
  std::string outcome()
  {
    const std::vector<win::test::WaveRequest> requests = win::test::take_wave_requests();
    if (requests.empty())
      return "-";
    if (requests.size() == 1 && requests[0].stop)
      return "stop";
    const win::test::WaveRequest& r = requests.back();
    if (requests.size() > 1 || r.stop)
      return "several requests";
    if (!r.started)
      return r.flags & win::SND_NOSTOP ? "refused" : "failed";
    return played(r) + (r.cut ? " cut" : "");
  }
};

// 256 ms before the 32-bit clock returns to zero. The wrap thus falls before the first bump step,
// and the throttle has to subtract times without sign to get the right interval.
const uint32_t BEFORE_WRAP = 0xFFFFFF00u;

// Two kinds of silence are told apart. A roll under a block, or anything but a life force or board
// fill under a life force, is "refused" by the wave that sounds. A bump within 500 ms of the last
// one, an unknown event, or an effect outside the effects mode is "-". A bump that is held back
// does not restart the 500 ms, and neither does a block in between: in BumpsAndBlocksCutEachOther
// the steps of 100, 100, 250 and 50 ms add up to the 500 the second bump needs.
const EffectCase effect_cases[] = {
    {"RollCutsOnlyARoll", 1'000'000,
     {play(SOUND_ROLL, -1, "1?SFX.WAV"), wait(50), play(SOUND_ROLL, -1, "1?SFX.WAV cut"), wait(50),
      play(SOUND_ROLL, 1, "1BSFX.WAV cut")}},
    {"RollDuringABlockSoundIsNotHeard", 1'000'000,
     {play(SOUND_SIMPLE_BLOCK, 1, "3BSFX.WAV"), wait(100), play(SOUND_ROLL, -1, "refused"), wait(100),
      play(SOUND_ROLL, -1, "1?SFX.WAV")}},
    {"BlocksCutRollsAndBlocks", 1'000'000,
     {play(SOUND_ROLL, 0, "1ASFX.WAV"), wait(50), play(SOUND_MULTIPLYING_BLOCK, -1, "4ASFX.WAV cut"), wait(50),
      play(SOUND_CLOCK_BLOCK, -1, "5ASFX.WAV cut"), play(SOUND_GLOBAL_BLOCK, 0, "6ASFX.WAV cut")}},
    {"OnlyLifeForceAndBoardFillCutALifeForce", 1'000'000,
     {play(SOUND_LIFE_FORCE, 2, "7CSFX.WAV"), wait(50), play(SOUND_SIMPLE_BLOCK, -1, "refused"),
      play(SOUND_CLOCK_BLOCK, -1, "refused"), play(SOUND_ROLL, -1, "refused"), play(SOUND_LIFE_FORCE, 0, "7ASFX.WAV cut"),
      wait(50), play(SOUND_BOARD_FILL, -1, "8ASFX.WAV cut")}},
    {"RollAfterAFinishedLifeForcePlays", 1'000'000,
     {play(SOUND_LIFE_FORCE, 5, "7FSFX.WAV"), wait(EFFECT_MS), play(SOUND_ROLL, -1, "1?SFX.WAV")}},
    {"VariantOutOfRangeIsRandomWithinTheEvent", 1'000'000,
     {play(SOUND_LIFE_FORCE, 6, "7?SFX.WAV"), play(SOUND_LIFE_FORCE, -2, "7?SFX.WAV cut"),
      play(SOUND_SIMPLE_BLOCK, 2, "refused"), wait(EFFECT_MS), play(SOUND_SIMPLE_BLOCK, 2, "3?SFX.WAV"),
      play(SOUND_BOARD_FILL, 1, "8ASFX.WAV cut"), play(9, -1, "-"), play(-1, 0, "-")}},
    // sound_init was EFFECT_MS before the first step.
    {"BumpThrottleStartsAtInit", 1'000'000,
     {wait(299), play(SOUND_BUMP, -1, "-"), wait(1), play(SOUND_BUMP, 0, "2ASFX.WAV"),
      wait(499), play(SOUND_BUMP, -1, "-"), wait(1), play(SOUND_BUMP, 1, "2BSFX.WAV")}},
    {"BumpsAndBlocksCutEachOther", 1'000'000,
     {wait(300), play(SOUND_BUMP, 0, "2ASFX.WAV"), wait(100), play(SOUND_SIMPLE_BLOCK, 0, "3ASFX.WAV cut"),
      wait(100), play(SOUND_BUMP, 1, "-"), wait(250), play(SOUND_SIMPLE_BLOCK, 1, "3BSFX.WAV"), wait(50),
      play(SOUND_BUMP, 1, "2BSFX.WAV cut")}},
    {"BumpThrottleAcrossTheClocksWrap", BEFORE_WRAP,
     {wait(299), play(SOUND_BUMP, 0, "-"), wait(1), play(SOUND_BUMP, 0, "2ASFX.WAV"), wait(499),
      play(SOUND_BUMP, 0, "-"), wait(1), play(SOUND_BUMP, 0, "2ASFX.WAV")}},
    {"EveryModeChangeStopsTheWave", 1'000'000,
     {play(SOUND_LIFE_FORCE, 0, "7ASFX.WAV"), mode(SOUND_EFFECTS, "stop"), play(SOUND_ROLL, 2, "1CSFX.WAV"),
      mode(SOUND_MUSIC, "stop"), play(SOUND_ROLL, 2, "-"), mode(SOUND_NONE, "stop"), play(SOUND_BUMP, 0, "-"),
      mode(7, "stop"), wait(500), play(SOUND_BUMP, 0, "-"), play(SOUND_LIFE_FORCE, 0, "-"),
      mode(SOUND_EFFECTS, "stop"), play(SOUND_LIFE_FORCE, 1, "7BSFX.WAV")}},
};

} // namespace

TEST_P(EffectSequence, PlaysCutsAndRefusesAsTheRulesSay)
{
  write_effects();
  // The clock is set before sound_init because the bump throttle counts from there.
  now = GetParam().init_at;
  sound_init();
  sound_set_mode(SOUND_EFFECTS);
  // The board fill always plays; after it no earlier test's last effect counts.
  sound_play_effect(SOUND_BOARD_FILL, -1);
  // The board fill must have run out before the first step, or that step would cut it or be
  // refused. Taking the requests next drops those of the set-up, which would otherwise count as
  // the first step's.
  advance(EFFECT_MS);
  win::test::take_wave_requests();

  int n = 0;
  for (const Step& step : GetParam().steps) {
    // Waits are counted too, so the number in a failure message is the step's place in the case's
    // list, from 1.
    ++n;
    if (step.kind == WAIT) {
      advance(static_cast<uint32_t>(step.a));
      continue;
    }
    if (step.kind == PLAY)
      sound_play_effect(step.a, step.b);
    else
      sound_set_mode(step.a);
    const std::string got = outcome();
    EXPECT_TRUE(matches(got, step.expect)) << "step " << n << ": " << got << ", expected " << step.expect;
  }
  sound_shutdown();
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectSequence, ::testing::ValuesIn(effect_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, RandomLifeForceVariantsCoverTheSixSlotsOnly)
{
  write_effects();
  sound_init();
  sound_set_mode(SOUND_EFFECTS);
  // This drops the stop made by the mode change, which would otherwise be looked up as a played
  // file in the loop below.
  win::test::take_wave_requests();
  std::set<std::string> heard;
  // Both -1 and 6 lie outside the variants 0 to 5 and ask for a random one. The clock need not
  // move, since a life force cuts a life force. With six equally likely slots, 300 draws miss one
  // with practically no chance.
  for (int i = 0; i < 300; ++i) {
    sound_play_effect(SOUND_LIFE_FORCE, i % 2 == 0 ? -1 : 6);
    for (const win::test::WaveRequest& r : win::test::take_wave_requests())
      heard.insert(played(r));
  }
  EXPECT_EQ(heard, (std::set<std::string>{"7ASFX.WAV", "7BSFX.WAV", "7CSFX.WAV", "7DSFX.WAV", "7ESFX.WAV", "7FSFX.WAV"}));
  sound_shutdown();
}

TEST_F(SoundTest, EffectsPlayFromMemoryLoadedOnEnteringTheModeOnly)
{
  write_effects();
  sound_init();
  sound_set_mode(SOUND_EFFECTS);
  win::test::take_wave_requests();
  // With the folder gone, a wave that still starts can only come from the images loaded on
  // entering the mode.
  std::filesystem::remove_all(dir.host("sfx"));
  sound_play_effect(SOUND_GLOBAL_BLOCK, -1);
  std::vector<win::test::WaveRequest> r = win::test::take_wave_requests();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0].started);
  // SND_NOSTOP is masked out, so this checks only that the wave is asynchronous and comes from
  // memory.
  EXPECT_EQ(r[0].flags & ~win::SND_NOSTOP, win::SND_ASYNC | win::SND_MEMORY);
  EXPECT_EQ(played(r[0]), "6ASFX.WAV");

  // Leaving the mode freed the images: with the files gone, the effect is asked for by
  // name, without the default sound, and nothing is heard.
  sound_set_mode(SOUND_NONE);
  // Entering the mode again tries to load the images, finds no files, and leaves the effect
  // without one.
  sound_set_mode(SOUND_EFFECTS);
  win::test::take_wave_requests();
  sound_play_effect(SOUND_GLOBAL_BLOCK, -1);
  r = win::test::take_wave_requests();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_FALSE(r[0].started);
  EXPECT_EQ(r[0].flags, win::SND_ASYNC | win::SND_NODEFAULT);
  EXPECT_EQ(r[0].file, "D:\\GAME\\sfx\\6ASFX.WAV");
  sound_shutdown();
}

TEST_F(SoundTest, AnUnknownStoredModeIsKeptAndSilent)
{
  write_effects();
  sound_init();
  sound_set_mode(7);
  EXPECT_EQ(sound_get_mode(), 7);
  sound_play_effect(SOUND_ROLL, 0);
  // The unknown mode still stops the wave like any other mode change, and the roll after it makes
  // no request.
  EXPECT_EQ(win::test::take_wave_requests().size(), 1u) << "only the stop of the mode change";
  sound_shutdown();
}
