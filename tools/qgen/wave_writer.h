// RIFF/WAVE PCM files of synthesized sound.
#pragma once

#include <cstdint>
#include <vector>

namespace qgen {

struct WaveShape {
  uint32_t rate = 22050;
  int bits = 16;     // 8 or 16
  int channels = 1;  // 1 or 2
};

// A whole WAV file of samples in [-1, 1] (interleaved when stereo), clipped to the range.
std::vector<uint8_t> wave_file(const WaveShape& shape, const std::vector<float>& samples);

} // namespace qgen
