/*
 * Streams part of one WAV file into SDL_mixer's music hook. cd_stream_start loads the file and
 * prepares a converter, replace_stream swaps it in, and feed_output then pulls from it on the
 * audio thread. Both sides reach the shared stream only under stream_lock.
 */
#include "platform/mm/cd_stream_impl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "platform/mm/wave_format.h"

namespace win::detail {
namespace {

constexpr size_t MAX_TRACK_BYTES = 256u << 20;
// A multiple of the 1, 2 and 4 byte sample frames that read_wave_file accepts, so no piece splits
// a frame.
constexpr size_t FEED_BYTES = 4096;

struct TrackStream {
  std::vector<uint8_t> image;     // the track's file
  std::span<const uint8_t> left;  // its samples still to convert
  SDL_AudioStream* converter = nullptr;
};

std::mutex stream_lock;
TrackStream stream;

// Play that runs past the track's end goes on in silence.
void feed_output(void*, Uint8* out, int len)
{
  std::lock_guard guard(stream_lock);
  int got = 0;
  if (stream.converter != nullptr) {
    while (SDL_AudioStreamAvailable(stream.converter) < len && !stream.left.empty()) {
      const size_t n = std::min(FEED_BYTES, stream.left.size());
      SDL_AudioStreamPut(stream.converter, stream.left.data(), static_cast<int>(n));
      stream.left = stream.left.subspan(n);
      // The converter may hold back samples while it waits for more input; the flush releases the
      // last of them.
      if (stream.left.empty())
        SDL_AudioStreamFlush(stream.converter);
    }
    got = std::max(0, SDL_AudioStreamGet(stream.converter, out, len));
  }
  // SDL_AudioStreamGet may give fewer bytes than asked, or -1, taken as 0; the rest of the buffer
  // is silenced.
  std::memset(out + got, 0, static_cast<size_t>(len - got));
}

void replace_stream(TrackStream next)
{
  std::lock_guard guard(stream_lock);
  if (stream.converter != nullptr)
    SDL_FreeAudioStream(stream.converter);
  // Moving the vector keeps its buffer in place, so left still points into image.
  stream = std::move(next);
}

} // namespace

void cd_stream_start(const std::string& path, uint32_t first, uint32_t last)
{
  TrackStream next;
  const std::optional<WaveFormat> sound = read_wave_file(path.c_str(), MAX_TRACK_BYTES, next.image);
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  if (!sound || Mix_QuerySpec(&rate, &format, &channels) == 0) {
    replace_stream({});
    return;
  }
  const auto byte_at = [&](uint32_t frame) {
    // Rounds to a whole sample frame before scaling to bytes: at 8000 Hz, 16-bit mono, frame 1 is
    // sample 106, byte 212.
    const size_t at = static_cast<uint64_t>(frame) * sound->rate / CD_FRAMES_PER_SECOND * sound->frame_bytes();
    return std::min(at, sound->data.size());
  };
  next.left = sound->data.subspan(byte_at(first), byte_at(last) - std::min(byte_at(first), byte_at(last)));
  next.converter = SDL_NewAudioStream(sound->bits == 8 ? AUDIO_U8 : AUDIO_S16LSB, static_cast<Uint8>(sound->channels),
                                      static_cast<int>(sound->rate), format, static_cast<Uint8>(channels), rate);
  replace_stream(next.converter != nullptr ? std::move(next) : TrackStream{});
}

void cd_stream_stop() { replace_stream({}); }

void cd_stream_attach() { Mix_HookMusic(feed_output, nullptr); }

void cd_stream_detach()
{
  Mix_HookMusic(nullptr, nullptr);
  replace_stream({});
}

} // namespace win::detail
