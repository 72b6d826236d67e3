/*
 * Plays one wave at a time, either through mixer channel 0 or, while recording, as a mere entry
 * with a start time and a length. sndPlaySound stops the current wave, loads the new one and
 * starts it on the active side. wave_sounds and stop_wave hide which side that is.
 */
#include "platform/mm/wave.h"

#include <SDL_mixer.h>

#include <memory>
#include <optional>
#include <utility>

#include "platform/global_mem.h"
#include "platform/mm/audio_impl.h"
#include "platform/mm/time.h"

namespace win {
namespace {

constexpr int WAVE_CHANNEL = 0;

// A wave given to the mixer, with the converted samples its chunk plays from.
struct MixedWave {
  // Mix_QuickLoad_RAW does not copy, so these bytes must outlive the chunk and stay unmoved.
  std::vector<uint8_t> samples;
  Mix_Chunk* chunk = nullptr;
};
std::unique_ptr<MixedWave> mixed;

// The recorder's stand-in for the output.
struct RecordedWave {
  bool active = false;
  bool loop = false;
  uint32_t started_at = 0;
  uint64_t duration_ms = 0;
};
bool recording = false;
RecordedWave recorded;
std::vector<test::WaveRequest> requests;

bool wave_sounds()
{
  // The unsigned difference survives a wrap of the clock. A 500 ms wave sounds at 499 ms and no
  // longer at 500.
  if (recording)
    return recorded.active && (recorded.loop || timeGetTime() - recorded.started_at < recorded.duration_ms);
  return mixed != nullptr && Mix_Playing(WAVE_CHANNEL) != 0;
}

void stop_wave()
{
  recorded.active = false;
  if (mixed != nullptr) {
    // The order matters: the channel stops reading, then the chunk goes, then the samples under
    // it.
    Mix_HaltChannel(WAVE_CHANNEL);
    Mix_FreeChunk(mixed->chunk);
    mixed.reset();
  }
}

bool start_recorded(const detail::WaveFormat& format, bool loop, test::WaveRequest& request)
{
  recorded = {true, loop, timeGetTime(), format.duration_ms()};
  request.samples.assign(format.data.begin(), format.data.end());
  return true;
}

bool start_mixed(const detail::WaveFormat& format, bool loop)
{
  auto wave = std::make_unique<MixedWave>();
  wave->samples = detail::audio_convert(format);
  if (wave->samples.empty())
    return false;
  wave->chunk = Mix_QuickLoad_RAW(wave->samples.data(), static_cast<Uint32>(wave->samples.size()));
  if (wave->chunk == nullptr)
    return false;
  // -1 repeats without end, 0 plays once.
  if (Mix_PlayChannel(WAVE_CHANNEL, wave->chunk, loop ? -1 : 0) < 0) {
    Mix_FreeChunk(wave->chunk);
    return false;
  }
  // Moves only the pointer; the samples the mixer is reading stay where they are.
  mixed = std::move(wave);
  return true;
}

// The image is bounded by its file or by the locked block that holds it.
bool start_wave(LPCSTR sound, UINT flags, test::WaveRequest& request)
{
  // Declared out here because format's data points into it until the samples are converted or
  // copied below.
  std::vector<uint8_t> file;
  std::optional<detail::WaveFormat> format;
  if (flags & SND_MEMORY) {
    const detail::GlobalSpan block = detail::global_locked_span(sound);
    format = detail::parse_wave({block.data, block.size});
  } else {
    format = detail::read_wave_file(sound, detail::MAX_WAVE_BYTES, file);
  }
  if (!format)
    return false;
  const bool loop = (flags & SND_LOOP) != 0;
  return recording ? start_recorded(*format, loop, request) : start_mixed(*format, loop);
}

} // namespace

BOOL sndPlaySound(LPCSTR sound, UINT flags)
{
  if (!recording && !detail::audio_open())
    return FALSE;
  if (sound == nullptr) {
    stop_wave();
    if (recording) {
      test::WaveRequest stop;
      stop.stop = true;
      stop.flags = flags;
      requests.push_back(std::move(stop));
    }
    return TRUE;
  }
  test::WaveRequest request;
  // With SND_MEMORY, sound is the address of an image and must not be read as a path.
  request.file = (flags & SND_MEMORY) ? "" : sound;
  request.flags = flags;
  const bool busy = wave_sounds();
  // The old wave is cut before the new one is tried, so a missing file or a request without
  // SND_ASYNC still silences it. With SND_NOSTOP and a busy player, started stays false and
  // nothing changes.
  if (!(flags & SND_NOSTOP) || !busy) {
    request.cut = busy;
    stop_wave();
    request.started = (flags & SND_ASYNC) != 0 && start_wave(sound, flags, request);
  }
  const BOOL started = request.started ? TRUE : FALSE;
  if (recording)
    requests.push_back(std::move(request));
  return started;
}

} // namespace win

namespace win::detail {

void wave_release_output() { stop_wave(); }

} // namespace win::detail

namespace win::test {

void record_waves(bool on)
{
  // Stops under the old mode, so no mixer sound or recorded wave carries over into the new one.
  stop_wave();
  recording = on;
  requests.clear();
}

std::vector<WaveRequest> take_wave_requests() { return std::exchange(requests, {}); }

bool wave_sounding() { return wave_sounds(); }

} // namespace win::test
