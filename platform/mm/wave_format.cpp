/*
 * Reads WAV images and accepts only PCM in mono or stereo with 8 or 16 bits. parse_wave walks the
 * chunks up to the first data chunk; its result points into the image, so the caller must keep
 * those bytes. read_wave_file loads a file into the caller's buffer for that reason.
 */
#include "platform/mm/wave_format.h"

#include <cstring>

#include "platform/files.h"

namespace win::detail {
namespace {

constexpr uint16_t WAVE_FORMAT_PCM = 1;
constexpr uint32_t MIN_RATE = 1000;
constexpr uint32_t MAX_RATE = 192000;

// The top byte is widened to unsigned first, as shifting 128 or more by 24 overflows an int.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
bool is_id(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

bool read_fmt(std::span<const uint8_t> body, WaveFormat& format)
{
  if (body.size() < 16 || le16(&body[0]) != WAVE_FORMAT_PCM)
    return false;
  format.channels = le16(&body[2]);
  format.rate = le32(&body[4]);
  format.bits = le16(&body[14]);
  // The stated block size must agree with channels and bits: 4 for 16-bit stereo.
  const uint16_t block_align = le16(&body[12]);
  return (format.channels == 1 || format.channels == 2) && (format.bits == 8 || format.bits == 16) &&
         format.rate >= MIN_RATE && format.rate <= MAX_RATE && block_align == format.frame_bytes();
}

} // namespace

std::optional<WaveFormat> parse_wave(std::span<const uint8_t> image)
{
  if (image.size() < 12 || !is_id(&image[0], "RIFF") || !is_id(&image[8], "WAVE"))
    return std::nullopt;
  // Added in 64 bits so that a huge size field cannot wrap. Bytes after the RIFF end are ignored.
  const uint64_t riff_end = 8ull + le32(&image[4]);
  if (riff_end > image.size())
    return std::nullopt;
  const std::span<const uint8_t> riff = image.first(static_cast<size_t>(riff_end));

  WaveFormat format;
  bool have_fmt = false;
  // The padding step can put at one past the end, so it is compared before the subtraction, which
  // would wrap.
  for (size_t at = 12; at <= riff.size() && riff.size() - at >= 8;) {
    const uint32_t size = le32(&riff[at + 4]);
    const size_t body = at + 8;
    if (size > riff.size() - body)
      return std::nullopt;
    const std::span<const uint8_t> chunk = riff.subspan(body, size);
    if (is_id(&riff[at], "fmt ")) {
      if (!read_fmt(chunk, format))
        return std::nullopt;
      have_fmt = true;
    } else if (is_id(&riff[at], "data")) {
      if (!have_fmt)
        return std::nullopt;
      // Drops a partial last frame: 1003 bytes of 4-byte frames become 1000.
      const size_t whole = chunk.size() / format.frame_bytes() * format.frame_bytes();
      if (whole == 0)
        return std::nullopt;
      format.data = chunk.first(whole);
      return format;
    }
    // Chunks start on even offsets: a 5-byte body at 20 is followed by a chunk at 26.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> read_whole_file(const char* path, size_t max_bytes)
{
  const HFILE file = _lopen(path, OF_READ);
  if (file == HFILE_ERROR)
    return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes;
  const int32_t size = _llseek(file, 0, FILE_END);
  // The limit is checked before memory is allocated, and a short read below discards everything.
  if (size >= 0 && static_cast<size_t>(size) <= max_bytes && _llseek(file, 0, FILE_BEGIN) == 0) {
    bytes.emplace(static_cast<size_t>(size));
    if (_lread(file, bytes->data(), static_cast<uint32_t>(size)) != static_cast<uint32_t>(size))
      bytes.reset();
  }
  _lclose(file);
  return bytes;
}

std::optional<WaveFormat> read_wave_file(const char* path, size_t max_bytes, std::vector<uint8_t>& image)
{
  std::optional<std::vector<uint8_t>> file = read_whole_file(path, max_bytes);
  if (!file)
    return std::nullopt;
  // Moved before parsing, so that the returned span refers to the caller's buffer.
  image = std::move(*file);
  return parse_wave(image);
}

} // namespace win::detail
