// What reaches the host's audio output: real samples with a file-writing driver, and
// silence without error when there is no output at all.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "../files/game_dir.h"
#include "platform/mm/mixer.h"
#include "sound/cd_audio.h"
#include "sound/rhythm_loops.h"
#include "sound/sound.h"
#include "sound/sound_impl.h"
#include "sound_fixture.h"

namespace {

// A variable of the environment that a test changes, given its value back at the end: the
// suite's later tests in the process would otherwise find no audio output.
class SavedVariable {
public:
  // The pointer itself is kept, not a copy of the name, so the name must outlive the object; the
  // fixture below passes string literals.
  explicit SavedVariable(const char* name) : name_(name)
  {
    // The value is copied because a later setenv may invalidate what getenv returned. A variable
    // that was not set leaves value_ empty, and the destructor then unsets it instead of giving it
    // an empty string.
    if (const char* value = std::getenv(name))
      value_ = value;
  }
  ~SavedVariable() { value_ ? setenv(name_, value_->c_str(), 1) : unsetenv(name_); }
  SavedVariable(const SavedVariable&) = delete;
  SavedVariable& operator=(const SavedVariable&) = delete;

private:
  const char* name_;
  std::optional<std::string> value_;
};

class AudioOutput : public SoundTest {
protected:
  void SetUp() override
  {
    SoundTest::SetUp();
    win::test::record_waves(false);
  }
  void TearDown() override
  {
    win::test::close_audio();
    SoundTest::TearDown();
  }

private:
  // Both members are built before SetUp and destroyed after TearDown, so they hold the values from
  // before the test's setenv calls, and the audio is closed before the variables change back.
  SavedVariable driver_{"SDL_AUDIODRIVER"};
  SavedVariable disk_file_{"SDL_DISKAUDIOFILE"};
};

// The tone's frequency from the zero crossings of one channel of 16-bit stereo samples
// that are not silent.
double loud_frequency(const std::vector<int16_t>& stereo, int rate, size_t& loud)
{
  loud = 0;
  size_t crossings = 0;
  int16_t previous = 0;
  for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
    const int16_t s = stereo[i];
    if (std::abs(s) > 1000)
      ++loud;
    // A sign change counts only when one of its two samples is beyond 50, so faint noise round
    // zero adds no crossings.
    if ((previous < 0) != (s < 0) && (std::abs(s) > 50 || std::abs(previous) > 50))
      ++crossings;
    previous = s;
  }
  // A cycle has two crossings, and the loud samples stand for the sounding time: 248 crossings
  // over 8820 loud samples at 44100 a second are 124 cycles in 0.2 s, or 620 Hz. Samples of the
  // tone near zero are left out of that time, so the result comes out a little high. Silence gives
  // 0 instead of a division by zero.
  return loud == 0 ? 0.0 : crossings / 2.0 / (static_cast<double>(loud) / rate);
}

} // namespace

TEST_F(AudioOutput, TheEffectsSamplesReachADiskDriver)
{
  const std::filesystem::path out = dir.drive() / "output.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  // The files must be there before the mode is set, since entering the effects mode loads them
  // into memory.
  write_effects();
  sound_init();
  sound_set_mode(SOUND_EFFECTS);
  sound_play_effect(SOUND_CLOCK_BLOCK, -1);  // "5ASFX.WAV": 620 Hz for 200 ms
  // Sound is played in real time here, so the test waits well past the 200 ms before it closes the
  // output and reads the file.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  sound_shutdown();
  win::test::close_audio();

  const std::vector<uint8_t> bytes = read_host_file(out);
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  size_t loud = 0;
  const double hz = loud_frequency(samples, 44100, loud);
  EXPECT_GT(loud, 44100 * 150 / 1000 / 2) << "most of the 200 ms are not silent";
  EXPECT_LT(loud, 44100 * 210 / 1000) << "and nothing else played";
  EXPECT_NEAR(hz, 620.0, 31.0);
}

TEST_F(AudioOutput, TheCdTracksSamplesReachADiskDriver)
{
  const std::filesystem::path out = dir.drive() / "output.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  dir.write("cdaudio/track01.wav", tone_wave(300, 1000));
  dir.write("cdaudio/track02.wav", tone_wave(880, 300, {8000, 8, 1}));
  sound_init();
  // 300 ms is 22.5 CD frames of 1/75 s; the 22 whole ones last 293 ms.
  EXPECT_EQ(music_play_cd_track(2), 293) << "300 ms, in whole frames";
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  sound_shutdown();
  win::test::close_audio();

  const std::vector<uint8_t> bytes = read_host_file(out);
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  size_t loud = 0;
  const double hz = loud_frequency(samples, 44100, loud);
  EXPECT_GT(loud, 44100 * 200 / 1000 / 2) << "the track's frames, one short of its end";
  EXPECT_LT(loud, 44100 * 300 / 1000);
  EXPECT_NEAR(hz, 880.0, 44.0) << "the second track, not the first";
}

TEST_F(AudioOutput, WithoutAnOutputTheGameIsSilentAndToldOnce)
{
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  write_effects();
  write_wave("rloops/!102RHYT.WAV", tone_wave(220, 400));
  dir.write("cdaudio/track01.wav", tone_wave(220, 2000));
  ::testing::internal::CaptureStderr();
  sound_init();
  EXPECT_EQ(music_cd_present(), 0);
  sound_set_mode(SOUND_MUSIC);
  music_play_loop("!102RHYT.WAV");
  sound_set_mode(SOUND_EFFECTS);
  for (int event = SOUND_ROLL; event <= SOUND_BOARD_FILL; ++event)
    sound_play_effect(event, -1);
  EXPECT_EQ(music_play_cd_track(1), 600000);
  EXPECT_EQ(music_cd_seconds_left(), -1);
  sound_stop_all();
  sound_shutdown();
  const std::string told = ::testing::internal::GetCapturedStderr();
  // Equal first and last places mean the message occurs at most once. They are also equal when it
  // is absent, which the next check rules out.
  EXPECT_EQ(told.find("no audio output"), told.rfind("no audio output"));
  EXPECT_NE(told.find("no audio output"), std::string::npos);
}
