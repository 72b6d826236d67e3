// Whole games with the real sound module: the time of a game played to the CD, the loop
// that goes on after a win, and a game without any audio output.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "../rules/flow_fixture.h"
#include "platform/files.h"
#include "platform/mm/wave.h"
#include "sound/cd_audio.h"
#include "tools/qgen/wave_writer.h"

namespace {

// Maps drive D to a temporary directory and names the program D:\GAME\QUIMBALT.EXE, so that what
// write puts under GAME serves both as loose waves and as CD tracks. The tests that need files
// write them before sound_init.
class SoundGame : public FlowTest {
protected:
  std::filesystem::path drive;

  void SetUp() override
  {
    FlowTest::SetUp();
    std::random_device entropy;
    // The random suffix keeps test processes that run side by side out of one another's directory,
    // which TearDown deletes whole.
    drive = std::filesystem::temp_directory_path() / ("quimbalt-sound-game-" + std::to_string(entropy()));
    win::test::map_drive('D', drive.string());
    win::test::set_module_file_name("D:\\GAME\\QUIMBALT.EXE");  // the disc lies beside it
    win::test::record_waves(true);
  }
  void TearDown() override
  {
    // The module shuts down while its drive and recorder are still in place; the files go only
    // after the mapping.
    sound_shutdown();
    win::test::record_waves(false);
    win::test::map_drive('D', "");
    win::test::set_module_file_name(nullptr);
    std::filesystem::remove_all(drive);
    FlowTest::TearDown();
  }
  // A silent wave of seconds at 1500 samples a second (20 to a CD frame).
  void write(const std::string& relative, double seconds)
  {
    const std::filesystem::path path = drive / "GAME" / relative;
    std::filesystem::create_directories(path.parent_path());
    // At one byte a sample, 12 s take just 18,000 bytes and make exactly 900 CD frames.
    const std::vector<uint8_t> file =
        qgen::wave_file({1500, 8, 1}, std::vector<float>(static_cast<size_t>(seconds * 1500), 0.0f));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
};

} // namespace

TEST_F(SoundGame, ACdGameTakesItsTimeFromTheTrackAcrossAPauseAndEndsWithIt)
{
  write("cdaudio/track01.wav", 4);
  write("cdaudio/track02.wav", 12);
  sound_init();
  game_state.music_source = MUSIC_CD_TRACK;
  LevelRecord first = level(60, 1);
  first.cd_track = 2;
  level_set(MODE_QUICKENING, {first});
  game_start();
  idle();
  std::vector<int> left;
  for (int s = 0; s < 3; ++s) {
    run_for(1000);
    left.push_back(game_state.time_left);
  }
  EXPECT_EQ(left, (std::vector<int>{11, 10, 9})) << "the track's seconds left, whole seconds rounded down";

  game_pause(0);
  EXPECT_NEAR(game_state.cd_position_ms, 3000, 20);
  now += 60000;  // a long pause takes none of the track
  game_resume(0);
  run_for(1000);
  EXPECT_EQ(game_state.time_left, 8) << "on from where the pause left the track";
  // Starts at 1 for the second already run since the resume: 12 s of track less 3 s before the
  // pause leaves 9. The bound of 20 ends the loop should the game never stop.
  int seconds = 1;
  for (; seconds < 20 && game_state.state == STATE_RUNNING; ++seconds)
    run_for(1000);
  EXPECT_EQ(seconds, 9) << "the time ran out with the track's remaining 9 s";
  ASSERT_TRUE(run_until(over));
  EXPECT_EQ(game_state.lost, 1);
}

TEST_F(SoundGame, WithoutADiscACdGameRunsTenMinutes)
{
  sound_init();
  game_state.music_source = MUSIC_CD_TRACK;
  level_set(MODE_QUICKENING, {level(60, 1)});
  game_start();
  // The sum holds even if a second has already gone by when game_start returns.
  EXPECT_EQ(game_state.time_left + game_state.elapsed_seconds, 600);
}

TEST_F(SoundGame, OnlyTheExactNoSoundNameKeepsTheLastLevelsLoopAfterAWin)
{
  write("rloops/LEVEL.WAV", 2);
  sound_init();
  sound_set_mode(SOUND_MUSIC);
  // The two names differ only in case. In capitals the name is not the special one, and nothing
  // may sound after the win.
  for (const char* win_loop : {"nosound.wav", "NOSOUND.WAV"}) {
    SCOPED_TRACE(win_loop);
    level_set(MODE_QUICKENING, {level(60, 1)});
    flow_log.win_loop = win_loop;
    game_start();
    seek();
    ASSERT_TRUE(run_until(over));
    ASSERT_EQ(game_state.lost, 0);
    // The std::string makes this a comparison of text; two plain pointers would compare addresses.
    EXPECT_EQ(win::test::wave_sounding(), win_loop == std::string("nosound.wav"));
  }
}

TEST_F(SoundGame, WithoutAnyAudioOutputAGamePlaysToItsEnd)
{
  // No driver has this name, so SDL cannot open an output. Recording, which SetUp turned on, goes
  // off as well so that the game really meets the missing device.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  win::test::record_waves(false);
  write("rloops/LEVEL.WAV", 2);
  sound_init();
  sound_set_mode(SOUND_EFFECTS);
  level_set(MODE_QUICKENING, {level(60, 2)});
  game_start();
  seek();
  ASSERT_TRUE(run_until(over));
  EXPECT_EQ(game_state.lost, 0);
}
