/*
 * Opens one SDL audio output on first demand and converts sounds to whatever format that output
 * really has. audio_open keeps the outcome in output, so later callers get the same answer without
 * a new attempt. Closing runs the other way: the wave player and the CD drive let go first, then
 * the mixer closes, then SDL's audio subsystem.
 */
#include "platform/mm/audio_impl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/mm/mixer.h"

namespace win::detail {
namespace {

enum class Output { UNTRIED, OPEN, MISSING };
Output output = Output::UNTRIED;
bool missing_logged = false;

constexpr int OUTPUT_RATE = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int OUTPUT_SAMPLES = 1024;

void close_output()
{
  // Nothing to undo for UNTRIED or MISSING: a failed open_output has already balanced its own
  // SDL_InitSubSystem.
  if (output != Output::OPEN)
    return;
  wave_release_output();
  cd_release_output();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  output = Output::UNTRIED;
}

bool open_output()
{
  // The mixer's thread must stop before the sounds it plays from are destroyed at exit.
  static const bool closes_at_exit = std::atexit(close_output) == 0;
  // The static registers the exit handler once, however often the output is reopened.
  if (!closes_at_exit || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return false;
  if (Mix_OpenAudio(OUTPUT_RATE, AUDIO_S16SYS, OUTPUT_CHANNELS, OUTPUT_SAMPLES) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // One wave at a time; the CD plays beside it through the music hook.
  Mix_AllocateChannels(1);
  return true;
}

} // namespace

bool audio_open()
{
  if (output == Output::UNTRIED) {
    output = open_output() ? Output::OPEN : Output::MISSING;
    if (output == Output::MISSING && !missing_logged) {
      std::fprintf(stderr, "quimbalt: no audio output (%s); playing without sound\n", SDL_GetError());
      missing_logged = true;
    }
  }
  return output == Output::OPEN;
}

std::vector<uint8_t> audio_convert(const WaveFormat& format)
{
  int rate = 0;
  Uint16 out_format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&rate, &out_format, &channels) == 0)
    return {};
  SDL_AudioCVT cvt;
  const SDL_AudioFormat in_format = format.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  if (SDL_BuildAudioCVT(&cvt, in_format, static_cast<Uint8>(format.channels), static_cast<int>(format.rate), out_format,
                        static_cast<Uint8>(channels), rate) < 0)
    return {};
  cvt.len = static_cast<int>(format.data.size());
  // SDL converts in place, so the buffer needs room for the largest intermediate form: len times
  // len_mult bytes, with the source at the front.
  std::vector<uint8_t> samples(format.data.size() * static_cast<size_t>(cvt.len_mult));
  std::memcpy(samples.data(), format.data.data(), format.data.size());
  cvt.buf = samples.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
    return {};
  // len_cvt is the length after conversion; without conversion the source bytes are the result.
  samples.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : format.data.size());
  return samples;
}

} // namespace win::detail

namespace win::test {

void close_audio()
{
  win::detail::close_output();
  win::detail::output = win::detail::Output::UNTRIED;
  win::detail::missing_logged = false;
}

} // namespace win::test
