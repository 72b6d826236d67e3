// The reader of RIFF/WAVE images for the wave player and the CD tracks. An image is
// read only inside its bounds; anything damaged, truncated or not plain PCM is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace win::detail {

struct WaveFormat {
  int channels = 0;        // 1 or 2
  int bits = 0;            // 8 (unsigned) or 16 (signed)
  uint32_t rate = 0;       // samples a second
  std::span<const uint8_t> data;  // whole sample frames only

  uint32_t frame_bytes() const { return static_cast<uint32_t>(channels * bits / 8); }
  // Milliseconds of sound, rounded down.
  uint64_t duration_ms() const { return data.size() / frame_bytes() * 1000 / rate; }
};

// The format and samples of image; nothing when the image is not a sound RIFF/WAVE PCM file.
std::optional<WaveFormat> parse_wave(std::span<const uint8_t> image);

// The bytes of a file reached by a Windows-style path, at most max_bytes of them;
// nothing when the file is missing, unreadable or larger.
std::optional<std::vector<uint8_t>> read_whole_file(const char* path, size_t max_bytes);

// The sound of a WAV file of at most max_bytes, read whole into image; nothing when the
// file is missing, larger or no sound PCM wave.
std::optional<WaveFormat> read_wave_file(const char* path, size_t max_bytes, std::vector<uint8_t>& image);

// The largest wave image the player accepts: far above any effect or loop, far below
// a size that could exhaust memory.
inline constexpr size_t MAX_WAVE_BYTES = 64u << 20;

} // namespace win::detail
