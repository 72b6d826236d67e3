// Audio CD tracks over a disc folder of the game directory, with the clock in the test's hand.
#include "platform/mm/mci.h"
#include "sound/cd_audio.h"
#include "sound/sound.h"
#include "sound/sound_impl.h"
#include "sound_fixture.h"

namespace {

// 1500 samples a second: 20 to a frame, so lengths come out to the frame.
constexpr qgen::WaveShape TRACK_SHAPE{1500, 8, 1};

std::vector<uint8_t> track(int seconds, int frames)
{
  // For example, 10 s and 37 frames make 15000 + 740 = 15740 samples.
  return qgen::wave_file(TRACK_SHAPE, std::vector<float>(static_cast<size_t>(seconds * 1500 + frames * 20), 0.0f));
}

class CdTest : public SoundTest {
protected:
  void write_disc()
  {
    dir.write("cdaudio/track01.wav", track(200, 0));  // 3:20
    dir.write("cdaudio/track02.wav", track(240, 0));  // 4:00
    dir.write("cdaudio/track03.wav", track(10, 37));  // 0:10, 37 frames
    dir.write("cdaudio/track04.wav", {'n', 'o', 'n', 'e'});  // no sound: a track of 0:00
  }
  void TearDown() override
  {
    // The sound code is shut down while the base fixture is still set up, so this must stay ahead
    // of SoundTest::TearDown.
    sound_shutdown();
    SoundTest::TearDown();
  }
};

struct TrackCase {
  const char* name;
  int track;
  int32_t offset_ms;
  int32_t length_ms;
  // A real start is never 0, because the lowest byte of a TMSF value is the track number, which
  // counts from 1.
  win::DWORD from;  // the TMSF play range (0: nothing played)
  win::DWORD to;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const TrackCase& c, std::ostream* out) { *out << c.name; }

class CdTrackStart : public CdTest, public ::testing::WithParamInterface<TrackCase> {};

using win::MCI_MAKE_TMSF;
// Play ends one frame before the track does: 3:20 is played up to 3:19 and frame 74. The length is
// always that of the full track, even on a resume: 10 s and 37 frames are 10493 ms. An offset of
// 61500 ms is 1:01 and 37.5 frames, cut to 37. Where nothing can be played, the length is 600000
// ms, ten minutes.
const TrackCase track_cases[] = {
    {"ThreeTwenty", 1, 0, 200000, MCI_MAKE_TMSF(1, 0, 0, 0), MCI_MAKE_TMSF(1, 3, 19, 74)},
    {"FourMinutes", 2, 0, 240000, MCI_MAKE_TMSF(2, 0, 0, 0), MCI_MAKE_TMSF(2, 3, 59, 74)},
    {"ThirtySevenFrames", 3, 0, 10493, MCI_MAKE_TMSF(3, 0, 0, 0), MCI_MAKE_TMSF(3, 0, 10, 36)},
    {"ResumeAt61500", 2, 61500, 240000, MCI_MAKE_TMSF(2, 1, 1, 37), MCI_MAKE_TMSF(2, 3, 59, 74)},
    {"ZeroLength", 4, 0, 600000, 0, 0},
    {"BeyondTheLastTrack", 5, 0, 600000, 0, 0},
    {"TrackZero", 0, 0, 600000, 0, 0},
    {"NegativeOffset", 2, -1, 600000, 0, 0},
};

} // namespace

TEST_P(CdTrackStart, LengthAndPlayRange)
{
  write_disc();
  sound_init();
  ASSERT_EQ(music_cd_present(), 1);
  const TrackCase& c = GetParam();
  EXPECT_EQ(music_play_cd_track_from(c.track, c.offset_ms), c.length_ms);
  const win::test::CdPlayRequest play = win::test::last_cd_play();
  EXPECT_EQ(play.from, c.from);
  EXPECT_EQ(play.to, c.to);
  if (c.from != 0) {
    EXPECT_EQ(play.flags, win::MCI_FROM | win::MCI_TO);
  }
  // Whole seconds, rounded down: resuming at 61500 of 240000 ms leaves 178.
  EXPECT_EQ(music_cd_seconds_left(), c.from == 0 ? -1 : (c.length_ms - c.offset_ms) / 1000);
}

INSTANTIATE_TEST_SUITE_P(Cd, CdTrackStart, ::testing::ValuesIn(track_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CdTest, TimeLeftFollowsTheTrackAcrossAPauseAndRunsOutAtItsEnd)
{
  write_disc();
  sound_init();
  EXPECT_EQ(music_play_cd_track(3) / 1000, 10);
  std::vector<int> left;
  // The clock moves after each reading, the last one included, so the loop ends 4 s into the
  // track.
  for (int s = 0; s < 4; ++s, advance(1000))
    left.push_back(music_cd_seconds_left());
  EXPECT_EQ(left, (std::vector<int>{10, 9, 8, 7}));

  advance(500);  // paused 4.5 s into the track
  // 4.5 s is 337.5 frames, and 337 whole frames are 4493 ms. This call also ends the track's
  // playing state, so the time left becomes -1 and a second call has nothing to tell.
  const int32_t played = music_stop_cd_and_tell();
  EXPECT_EQ(played, 4493) << "whole frames of the 4.5 s, in ms";
  music_stop_cd();
  EXPECT_EQ(music_cd_seconds_left(), -1) << "nothing plays";
  EXPECT_EQ(music_stop_cd_and_tell(), -1);

  advance(60000);  // the pause takes no track time
  music_resume_cd_track(3, played);
  // Turning 4493 ms back into frames gives 336.98, cut to 336: 4 s and 36 frames. A pause and
  // resume can thus repeat a frame but not skip one.
  EXPECT_EQ(win::test::last_cd_play().from, MCI_MAKE_TMSF(3, 0, 4, 36));
  EXPECT_EQ(music_cd_seconds_left(), 6);
  advance(6000);
  // Six seconds on, play has reached its end at 10 s and frame 36, which is 10480 of 10493 ms; the
  // remainder rounds down to 0, not -1.
  EXPECT_EQ(music_cd_seconds_left(), 0) << "play ended a frame early, within the last second";
  advance(60000);
  EXPECT_EQ(music_cd_seconds_left(), 0) << "the position rests at the end of play";
}

TEST_F(CdTest, AFailedStartLeavesNoTrackPlaying)
{
  write_disc();
  sound_init();
  music_play_cd_track(2);
  advance(5000);
  music_stop_cd();  // the track counts as playing until the next start
  EXPECT_EQ(music_cd_seconds_left(), 235);
  // Track 4 has no length, so nothing starts, yet the request still clears the state that
  // music_stop_cd left standing for track 2.
  EXPECT_EQ(music_play_cd_track(4), 600000);
  EXPECT_EQ(music_cd_seconds_left(), -1) << "no seconds from the old track's flag";
  EXPECT_EQ(music_stop_cd_and_tell(), -1);
}

TEST_F(CdTest, APositionOutsideTheTrackGivesNoSecondsLeft)
{
  write_disc();
  sound_init();
  music_play_cd_track(3);
  // Another program sharing the drive plays the first track.
  win::MCI_OPEN_PARMS open{};
  open.lpstrDeviceType = "cdaudio";
  ASSERT_EQ(win::mciSendCommand(0, win::MCI_OPEN, win::MCI_OPEN_TYPE | win::MCI_OPEN_SHAREABLE,
                                reinterpret_cast<win::DWORD_PTR>(&open)), 0u);
  win::MCI_SET_PARMS tmsf{0, win::MCI_FORMAT_TMSF, 0};
  win::MCI_PLAY_PARMS play{0, MCI_MAKE_TMSF(1, 0, 0, 0), 0};
  // The format has to be set before the play request, or its start would not be read as track 1.
  EXPECT_EQ(win::mciSendCommand(open.wDeviceID, win::MCI_SET, win::MCI_SET_TIME_FORMAT, reinterpret_cast<win::DWORD_PTR>(&tmsf)), 0u);
  EXPECT_EQ(win::mciSendCommand(open.wDeviceID, win::MCI_PLAY, win::MCI_FROM, reinterpret_cast<win::DWORD_PTR>(&play)), 0u);
  // The drive now stands in track 1 while the game's track is 3, so no time left can be worked out
  // from the position.
  EXPECT_EQ(music_cd_seconds_left(), -1);
  win::mciSendCommand(open.wDeviceID, win::MCI_CLOSE, 0, 0);
}

TEST_F(CdTest, WithoutADiscEveryGameGetsTenMinutesAndTheDeviceIsClosed)
{
  sound_init();
  EXPECT_EQ(music_cd_present(), 0);
  EXPECT_EQ(win::test::open_cd_devices(), 0);
  EXPECT_EQ(music_play_cd_track(2), 600000);
  EXPECT_EQ(music_cd_seconds_left(), -1);
  EXPECT_EQ(music_stop_cd_and_tell(), -1);
}

TEST_F(CdTest, ADiscInsertedAfterStartUpIsNotUsed)
{
  sound_init();
  // Whether there is a disc is settled in sound_init, so track files that appear later change
  // nothing until the next start-up.
  write_disc();
  EXPECT_EQ(music_play_cd_track(1), 600000);
}
