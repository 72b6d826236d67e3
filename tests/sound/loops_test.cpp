// Rhythm loops: one image at a time, kept across requests for the same name.
#include <filesystem>

#include "platform/global_mem.h"
#include "sound/rhythm_loops.h"
#include "sound/sound.h"
#include "sound_fixture.h"

namespace {

class LoopTest : public SoundTest {
protected:
  void SetUp() override
  {
    SoundTest::SetUp();
    for (const char* name : {"!104RHYT.WAV", "!106RHYT.WAV"})
      write_wave(std::string("rloops/") + name, tone_wave(name[3] == '4' ? 220.0f : 330.0f, 400));
    sound_init();
    sound_set_mode(SOUND_MUSIC);
    win::test::take_wave_requests();
  }
  void TearDown() override
  {
    sound_shutdown();
    SoundTest::TearDown();
  }

  // The loop each request of the last step started ("" for a stop or a refusal).
  std::vector<std::string> started()
  {
    std::vector<std::string> names;
    for (const win::test::WaveRequest& r : win::test::take_wave_requests())
      names.push_back(r.stop ? "stop" : r.started ? played(r) : "refused");
    return names;
  }
  using Names = std::vector<std::string>;
};

} // namespace

TEST_F(LoopTest, TheSameLoopPlaysOnAcrossLevelsAndRestartsAfterAPauseFromMemory)
{
  music_play_loop("!104RHYT.WAV");
  EXPECT_EQ(started(), Names{"!104RHYT.WAV"});
  std::filesystem::remove_all(dir.host("rloops"));
  advance(1000);
  EXPECT_TRUE(win::test::wave_sounding()) << "a loop sounds past its length";

  music_play_loop("!104RHYT.WAV");  // the next level asks for the same loop
  EXPECT_EQ(started(), Names{"refused"}) << "no restart";
  EXPECT_TRUE(win::test::wave_sounding());

  sound_stop_all();  // pause
  music_play_loop("!104RHYT.WAV");  // resume, with the file gone
  EXPECT_EQ(started(), (Names{"stop", "!104RHYT.WAV"}));
}

TEST_F(LoopTest, AMissingLoopSilencesItsLevelAndTheNextLevelPlaysAgain)
{
  music_play_loop("!104RHYT.WAV");
  music_play_loop("!999RHYT.WAV");
  EXPECT_EQ(started(), (Names{"!104RHYT.WAV", "stop"}));
  EXPECT_FALSE(win::test::wave_sounding());

  music_play_loop("!999RHYT.WAV");  // tried again: no image is held
  EXPECT_EQ(started(), Names{"stop"});
  music_play_loop("!106RHYT.WAV");
  EXPECT_EQ(started(), Names{"!106RHYT.WAV"});
}

TEST_F(LoopTest, ANewLoopCutsTheOldOneWhenMemoryAllows)
{
  music_play_loop("!104RHYT.WAV");
  music_play_loop("!106RHYT.WAV");
  const std::vector<win::test::WaveRequest> r = win::test::take_wave_requests();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_TRUE(r[1].cut);
  EXPECT_EQ(r[1].flags, win::SND_ASYNC | win::SND_NODEFAULT | win::SND_MEMORY | win::SND_LOOP);
  EXPECT_EQ(played(r[1]), "!106RHYT.WAV");
}

TEST_F(LoopTest, ShortOfMemoryTheOldLoopIsGivenUpForTheNewOne)
{
  music_play_loop("!104RHYT.WAV");
  // Room for one loop image only: the first try fails while the old image is held.
  const auto size = [this](const char* name) { return std::filesystem::file_size(dir.host(name)); };
  win::test::set_global_alloc_limit(size("rloops/!104RHYT.WAV") + size("rloops/!106RHYT.WAV") - 1);
  music_play_loop("!106RHYT.WAV");
  win::test::set_global_alloc_limit(0);
  EXPECT_EQ(started(), (Names{"!104RHYT.WAV", "stop", "!106RHYT.WAV"}));
}

TEST_F(LoopTest, NoLoopOutsideTheMusicModeAndAModeChangeFreesTheImage)
{
  music_play_loop("!104RHYT.WAV");
  sound_set_mode(SOUND_EFFECTS);
  music_play_loop("!106RHYT.WAV");
  EXPECT_EQ(started(), (Names{"!104RHYT.WAV", "stop"}));

  sound_set_mode(SOUND_MUSIC);
  std::filesystem::remove(dir.host("rloops/!104RHYT.WAV"));
  music_play_loop("!104RHYT.WAV");
  EXPECT_EQ(started(), (Names{"stop", "stop"})) << "the freed image is read again, and the file is gone";
}
