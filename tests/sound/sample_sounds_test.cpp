// The sounds qgen writes for the sample tree: all there, all playable, loops that join.
#include <algorithm>
#include <filesystem>
#include <set>

#include "files/paths.h"
#include "platform/files.h"
#include "sound/cd_audio.h"
#include "sound/rhythm_loops.h"
#include "sound/sound.h"
#include "sound/sound_impl.h"
#include "sound_fixture.h"
#include "tools/qgen/sample_data.h"
#include "tools/qgen/sample_sounds.h"
#include "win16/flavour.h"

namespace {

class SampleSounds : public SoundTest {
protected:
  void SetUp() override
  {
    SoundTest::SetUp();
    ASSERT_TRUE(qgen::write_sounds(dir.host(""), qgen::sample_level_sets()));
  }
  bool plays(const std::string& relative)
  {
    const std::string path = "D:\\GAME\\" + relative;
    const bool started = win::sndPlaySound(path.c_str(), win::SND_ASYNC | win::SND_NODEFAULT) == win::TRUE;
    win::test::take_wave_requests();
    return started;
  }
};

// 16-bit mono samples of a WAV file that qgen wrote.
std::vector<int> samples16(const std::vector<uint8_t>& file)
{
  const std::vector<uint8_t> data = wave_data(file);
  std::vector<int> s;
  for (size_t i = 0; i + 1 < data.size(); i += 2)
    s.push_back(static_cast<int16_t>(data[i] | data[i + 1] << 8));
  return s;
}

// The loops the game asks for: the title loop, the end loops and every level's loop.
std::set<std::string> asked_loops()
{
  std::set<std::string> loops{"!102RHYT.WAV"};
  for (const qgen::LevelSet& set : qgen::sample_level_sets()) {
    for (const std::string& end_loop : {set.experience.win_loop, set.experience.lose_loop})
      if (end_loop != "nosound.wav")  // no loop is asked for
        loops.insert(end_loop);
    for (const auto* levels : {&set.levels, &set.bonus_levels})
      for (const qgen::Level& level : *levels)
        loops.insert(level.rloop);
  }
  return loops;
}

} // namespace

TEST_F(SampleSounds, EveryEffectLoopAndTrackTheGameAsksForPlays)
{
  for (const std::string& file : effect_files)
    EXPECT_TRUE(plays("sfx\\" + file)) << file;

  std::set<int> tracks;
  for (const qgen::LevelSet& set : qgen::sample_level_sets())
    for (const auto* levels : {&set.levels, &set.bonus_levels})
      for (const qgen::Level& level : *levels)
        tracks.insert(level.cd_track);
  for (const std::string& loop : asked_loops()) {
    EXPECT_TRUE(plays("rloops\\" + loop)) << loop;
    // Seamless: the step from the last sample to the first is no bigger than steps within.
    const std::vector<int> s = samples16(read_host_file(dir.host("rloops/" + loop)));
    int largest = 0;
    for (size_t i = 1; i < s.size(); ++i)
      largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largest) << loop;
  }

  sound_init();
  ASSERT_EQ(music_cd_present(), 1);
  for (int track : tracks)
    EXPECT_GE(music_play_cd_track(track), 30000) << "track " << track << " lasts a short game";
  sound_shutdown();
}

// The 32-bit build finds the title loop under its own name and runs unmapped; the 16-bit
// build always maps and finds the loops under their mapped names. Both play each loop.
TEST_F(SampleSounds, BothBuildsPlayEveryLoopOnTheOneTree)
{
  dir.set_program("D:\\GAME\\QUIMBALT.EXE");  // the mapping test again, on the written tree
  EXPECT_EQ(std::string(path_build("\\rloops", "!102RHYT.WAV")),
            BUILD_16 ? "D:\\GAME\\rloops\\X102RHYT.WAV" : "D:\\GAME\\rloops\\!102RHYT.WAV");

  sound_init();
  sound_set_mode(SOUND_MUSIC);
  win::test::take_wave_requests();
  for (const std::string& loop : asked_loops()) {
    SCOPED_TRACE(loop);
    EXPECT_NE(win::GetFileAttributes(path_build("\\rloops", loop.c_str())), win::INVALID_FILE_ATTRIBUTES);
    music_play_loop(loop.c_str());
    const std::vector<win::test::WaveRequest> requests = win::test::take_wave_requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_TRUE(requests.back().started);
    EXPECT_EQ(requests.back().samples, wave_data(read_host_file(dir.drive() / "GAME" / "rloops" / loop)));
  }
  sound_shutdown();
}

// What the disk holds: a loop linked under its mapped name too is one file (same device and
// inode), counted once.
TEST_F(SampleSounds, TheSoundsTakeAFewMegabytes)
{
  namespace fs = std::filesystem;
  uintmax_t bytes = 0;
  std::vector<fs::path> linked;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.host(""))) {
    if (!entry.is_regular_file())
      continue;
    if (entry.hard_link_count() > 1) {
      const auto same_file = [&](const fs::path& seen) { return fs::equivalent(seen, entry.path()); };
      if (std::any_of(linked.begin(), linked.end(), same_file))
        continue;
      linked.push_back(entry.path());
    }
    bytes += entry.file_size();
  }
  EXPECT_LT(bytes, 5u << 20) << bytes << " bytes";
}
