/*
 * Builds sine tones as WAV images, puts them in the game directory and tells from a recorded play
 * request which file was heard. The link is the sample data: write_wave keys a map by the bytes
 * after the header and played looks a request's samples up in it, so files with equal samples
 * share the name written last.
 */
#include "sound_fixture.h"

#include <cmath>
#include <numbers>

#include "platform/mm/mci.h"
#include "platform/mm/mixer.h"
#include "platform/mm/time.h"
#include "sound/sound.h"

const std::vector<std::string> effect_files = {"1ASFX.WAV", "1BSFX.WAV", "1CSFX.WAV", "2ASFX.WAV", "2BSFX.WAV",
                                               "3ASFX.WAV", "3BSFX.WAV", "4ASFX.WAV", "5ASFX.WAV", "6ASFX.WAV",
                                               "7ASFX.WAV", "7BSFX.WAV", "7CSFX.WAV", "7DSFX.WAV", "7ESFX.WAV",
                                               "7FSFX.WAV", "8ASFX.WAV"};

std::vector<uint8_t> tone_wave(float hz, int ms, const qgen::WaveShape& shape)
{
  const size_t frames = shape.rate * static_cast<size_t>(ms) / 1000;
  std::vector<float> samples;
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < shape.channels; ++c)
      samples.push_back(0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / shape.rate)));
  return qgen::wave_file(shape, samples);
}

std::vector<uint8_t> wave_data(const std::vector<uint8_t>& file)
{
  // The fixed offsets hold only for a 44-byte header with no extra chunks. The top byte is widened
  // before its shift to keep it clear of an int's sign bit.
  const size_t size = file[40] | file[41] << 8 | file[42] << 16 | static_cast<size_t>(file[43]) << 24;
  return {file.begin() + 44, file.begin() + 44 + static_cast<std::ptrdiff_t>(size)};
}

void SoundTest::SetUp()
{
  win::test::set_clock([this] { return now; });
  win::test::record_waves(true);
}

// The sound module and the host's output as a program finds them at its start, whatever the
// test left: the module keeps its mode after shutting down, as a program that then ends may.
void SoundTest::TearDown()
{
  sound_shutdown();
  sound_set_mode(-1);
  win::test::record_waves(false);
  win::test::close_audio();
  // The clock's lambda holds this fixture's address, so it has to go before the fixture does.
  win::test::set_clock({});
}

void SoundTest::write_wave(const std::string& relative, const std::vector<uint8_t>& file)
{
  dir.write(relative, file);
  names_by_samples_[wave_data(file)] = relative.substr(relative.find_last_of('/') + 1);
}

void SoundTest::write_effects()
{
  // Steps of 40 Hz, from 300 up to 940, keep the samples distinct, so that played can tell the
  // effects apart.
  for (size_t slot = 0; slot < effect_files.size(); ++slot)
    write_wave("sfx/" + effect_files[slot], tone_wave(300.0f + 40.0f * static_cast<float>(slot), EFFECT_MS));
}

std::string SoundTest::played(const win::test::WaveRequest& request) const
{
  const auto it = names_by_samples_.find(request.samples);
  return it == names_by_samples_.end() ? "" : it->second;
}
