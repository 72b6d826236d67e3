// The wave player: one wave at a time, from a file or a memory image of a whole WAV file.
#pragma once

#include <string>
#include <vector>

#include "platform/windef.h"

namespace win {

inline constexpr UINT SND_SYNC = 0x0000;
inline constexpr UINT SND_ASYNC = 0x0001;
inline constexpr UINT SND_NODEFAULT = 0x0002;
inline constexpr UINT SND_MEMORY = 0x0004;
inline constexpr UINT SND_LOOP = 0x0008;
inline constexpr UINT SND_NOSTOP = 0x0010;

// Plays sound (a file path, or with SND_MEMORY the address of a whole WAV file in a locked
// global block) asynchronously; TRUE when it started. A request stops the wave that plays,
// except with SND_NOSTOP, which then plays nothing and answers FALSE. A null sound stops the
// wave. Only asynchronous play is offered, and there is no default sound: a missing,
// damaged or unplayable wave answers FALSE. Without an audio output nothing ever starts.
BOOL sndPlaySound(LPCSTR sound, UINT flags);

} // namespace win

namespace win::test {

// A request the player took while recording.
struct WaveRequest {
  bool stop = false;             // a request without a sound
  std::string file;              // the path asked for; empty for a memory image
  UINT flags = 0;
  bool started = false;
  bool cut = false;              // it stopped a wave that still sounded
  std::vector<uint8_t> samples;  // the sample bytes of the wave that started
};

// Replaces the audio output by a recorder: a started wave then sounds for its length on the
// layer's clock (timeGetTime), or for ever when looped; nothing reaches the host.
void record_waves(bool on);
std::vector<WaveRequest> take_wave_requests();
// Whether a wave sounds at this moment, while recording.
bool wave_sounding();

} // namespace win::test
