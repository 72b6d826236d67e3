// The host's audio output, opened on first use and shared by the wave player and the CD
// drive. A host without audio leaves it closed for good: everything then plays silently.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/mm/wave_format.h"

namespace win::detail {

// True when the output is open; the first call opens it, and a failure is logged once.
bool audio_open();
// Samples of format converted to the output's format (empty when conversion fails).
std::vector<uint8_t> audio_convert(const WaveFormat& format);

// Let go of every sound given to the output, before it closes.
void wave_release_output();
void cd_release_output();

} // namespace win::detail
