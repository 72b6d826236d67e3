// The cdaudio device over a folder of track files, with the clock in the test's hand.
#include "platform/mm/mci.h"
#include "sound_fixture.h"

namespace {

using namespace win;

class CdDevice : public SoundTest {
protected:
  // Set by open() and used by the helpers below and by TearDown, so a test has to call open()
  // before any of them.
  MCIDEVICEID id = 0;

  // Two tracks of 2 s and 2.4 s at 1500 samples a second.
  void write_disc()
  {
    // 3000 / 1500 is 2 s and 3600 / 1500 is 2.4 s. At 75 CD frames a second, a frame is exactly 20
    // samples.
    dir.write("cdaudio/track01.wav", qgen::wave_file({1500, 8, 1}, std::vector<float>(3000, 0.0f)));
    dir.write("cdaudio/track02.wav", qgen::wave_file({1500, 8, 1}, std::vector<float>(3600, 0.0f)));
  }
  MCIERROR open()
  {
    MCI_OPEN_PARMS p{};
    // The device name is matched without regard to case: the CD track tests open the same device
    // as "cdaudio".
    p.lpstrDeviceType = "CDAudio";
    const MCIERROR e = mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_SHAREABLE | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&p));
    id = p.wDeviceID;
    return e;
  }
  MCIERROR format(DWORD f)
  {
    MCI_SET_PARMS p{0, f, 0};
    return mciSendCommand(id, MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&p));
  }
  // The answer to a status item, or the error plus 1,000,000.
  DWORD_PTR status(DWORD item, DWORD track = 0)
  {
    MCI_STATUS_PARMS p{0, 0, item, track};
    // Track 0 leaves MCI_TRACK out, which turns the question from one track to the whole disc or
    // the current position.
    const MCIERROR e = mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM | (track ? MCI_TRACK : 0), reinterpret_cast<DWORD_PTR>(&p));
    // The offset keeps an error code from passing for a small answer such as 0 or 1.
    return e == 0 ? p.dwReturn : 1000000 + e;
  }
  MCIERROR play(DWORD flags, DWORD from, DWORD to)
  {
    MCI_PLAY_PARMS p{0, from, to};
    return mciSendCommand(id, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&p));
  }
  void TearDown() override
  {
    mciSendCommand(id, MCI_CLOSE, MCI_WAIT, 0);
    SoundTest::TearDown();
  }
};

} // namespace

TEST_F(CdDevice, TracksLieOneAfterAnotherFromTwoSecondsIn)
{
  write_disc();
  ASSERT_EQ(open(), 0u);
  EXPECT_EQ(status(MCI_STATUS_MEDIA_PRESENT), 1u);
  EXPECT_EQ(status(MCI_STATUS_NUMBER_OF_TRACKS), 2u);
  ASSERT_EQ(format(MCI_FORMAT_MILLISECONDS), 0u);
  EXPECT_EQ(status(MCI_STATUS_POSITION, 1), 2000u);
  // The first track starts at 2000 ms and lasts 2000, so the second starts at 4000. The disc's
  // length of 4400 ms is the sum of the tracks and leaves out the two seconds before them.
  EXPECT_EQ(status(MCI_STATUS_POSITION, 2), 4000u);
  EXPECT_EQ(status(MCI_STATUS_LENGTH, 2), 2400u);
  EXPECT_EQ(status(MCI_STATUS_LENGTH), 4400u) << "the disc";
  EXPECT_EQ(status(MCI_STATUS_POSITION, 3), 1000000 + MCIERR_OUTOFRANGE);
  ASSERT_EQ(format(MCI_FORMAT_TMSF), 0u);
  EXPECT_EQ(status(MCI_STATUS_POSITION, 2), MCI_MAKE_TMSF(2, 0, 0, 0));
  // 2.4 s is 2 s and 0.4 * 75 = 30 frames.
  EXPECT_EQ(status(MCI_STATUS_LENGTH, 2), MCI_MAKE_MSF(0, 2, 30)) << "a length comes in MSF";
  EXPECT_EQ(format(7), MCIERR_BAD_TIME_FORMAT);
}

TEST_F(CdDevice, ThePositionMovesWithTheClockUntilTheEndOfPlayOrAStop)
{
  write_disc();
  ASSERT_EQ(open(), 0u);
  format(MCI_FORMAT_TMSF);
  // In ms from the start of the disc this range is 3000 to 5000: one second into each track.
  // Changing the time format afterwards alters only how positions are told, not the play under
  // way.
  ASSERT_EQ(play(MCI_FROM | MCI_TO, MCI_MAKE_TMSF(1, 0, 1, 0), MCI_MAKE_TMSF(2, 0, 1, 0)), 0u);
  format(MCI_FORMAT_MILLISECONDS);
  EXPECT_EQ(status(MCI_STATUS_POSITION), 3000u);
  advance(1000);
  EXPECT_EQ(status(MCI_STATUS_POSITION), 4000u) << "at the second track";
  advance(500);
  format(MCI_FORMAT_TMSF);
  // 500 ms into the second track is 37.5 frames, and the part frame is dropped.
  EXPECT_EQ(status(MCI_STATUS_POSITION), MCI_MAKE_TMSF(2, 0, 0, 37));
  advance(10000);
  EXPECT_EQ(status(MCI_STATUS_POSITION), MCI_MAKE_TMSF(2, 0, 1, 0)) << "play ends where it was told";

  format(MCI_FORMAT_MILLISECONDS);
  // Without MCI_TO the last argument is not an end position. Play starts at the first track, and
  // 600 ms later stands at 2600.
  ASSERT_EQ(play(MCI_FROM, 2000, 0), 0u);
  advance(600);
  EXPECT_EQ(mciSendCommand(id, MCI_STOP, MCI_WAIT, 0), 0u);
  advance(5000);
  EXPECT_EQ(status(MCI_STATUS_POSITION), 2600u) << "a stop holds the position";
}

TEST_F(CdDevice, RequestsOutsideTheDiscOrTheDeviceAreRefused)
{
  write_disc();
  ASSERT_EQ(open(), 0u);
  format(MCI_FORMAT_TMSF);
  EXPECT_EQ(play(MCI_FROM | MCI_TO, MCI_MAKE_TMSF(3, 0, 0, 0), MCI_MAKE_TMSF(3, 0, 1, 0)), MCIERR_OUTOFRANGE);
  EXPECT_EQ(play(MCI_FROM | MCI_TO, MCI_MAKE_TMSF(2, 0, 1, 0), MCI_MAKE_TMSF(2, 0, 0, 0)), MCIERR_OUTOFRANGE) << "backwards";
  // The second track lasts only 2.4 s, so five seconds into it lies beyond the disc.
  EXPECT_EQ(play(MCI_FROM | MCI_TO, MCI_MAKE_TMSF(2, 0, 0, 0), MCI_MAKE_TMSF(2, 0, 5, 0)), MCIERR_OUTOFRANGE) << "past the end";
  EXPECT_EQ(play(MCI_FROM | MCI_NOTIFY, MCI_MAKE_TMSF(1, 0, 0, 0), 0), MCIERR_UNSUPPORTED_FUNCTION);
  EXPECT_EQ(mciSendCommand(id + 100, MCI_STOP, 0, 0), MCIERR_INVALID_DEVICE_ID);

  MCI_OPEN_PARMS other{};
  other.lpstrDeviceType = "waveaudio";
  EXPECT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE, reinterpret_cast<DWORD_PTR>(&other)), MCIERR_INVALID_DEVICE_NAME);
}

TEST_F(CdDevice, WithoutTracksThereIsNoMedia)
{
  // The device opens even with no disc in it; only requests that need the medium fail.
  ASSERT_EQ(open(), 0u);
  EXPECT_EQ(status(MCI_STATUS_MEDIA_PRESENT), 0u);
  EXPECT_EQ(status(MCI_STATUS_NUMBER_OF_TRACKS), 1000000 + MCIERR_DEVICE_NOT_READY);
  EXPECT_EQ(play(MCI_FROM, 0, 0), MCIERR_DEVICE_NOT_READY);
}
