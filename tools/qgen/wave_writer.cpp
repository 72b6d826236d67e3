/*
 * Builds a whole PCM WAV file in memory: the header sizes are computed from the sample count
 * first, then the samples follow, clipped and rounded.
 */
#include "tools/qgen/wave_writer.h"

#include <algorithm>
#include <cmath>

#include "tools/qgen/le_writer.h"

namespace qgen {

std::vector<uint8_t> wave_file(const WaveShape& shape, const std::vector<float>& samples)
{
  const uint32_t frame_bytes = static_cast<uint32_t>(shape.channels * shape.bits / 8);
  const auto data_bytes = static_cast<uint32_t>(samples.size() * static_cast<size_t>(shape.bits / 8));
  LeWriter w;
  w.tag("RIFF");
  // 36 counts the header bytes after this field. The pad byte counts here but not in the data
  // size: three 8-bit samples give 40 here and 3 there.
  w.u32(36 + data_bytes + (data_bytes & 1));
  w.tag("WAVE");
  w.tag("fmt ");
  w.u32(16);
  w.u16(1);  // PCM
  w.u16(static_cast<uint32_t>(shape.channels));
  w.u32(shape.rate);
  w.u32(shape.rate * frame_bytes);
  w.u16(frame_bytes);
  w.u16(static_cast<uint32_t>(shape.bits));
  w.tag("data");
  w.u32(data_bytes);
  for (float s : samples) {
    const float v = std::clamp(s, -1.0f, 1.0f);
    if (shape.bits == 8)
      w.u8(static_cast<uint32_t>(std::lround(128.0f + v * 127.0f)));
    else
      w.i16(static_cast<int32_t>(std::lround(v * 32767.0f)));
  }
  if (data_bytes & 1)
    w.u8(0);
  return w.bytes();
}

} // namespace qgen
