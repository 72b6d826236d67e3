// A little-endian byte writer of the sample-data generator. It knows nothing of
// the game's records: every file layout is spelled out field by field by its writer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qgen {

class LeWriter {
public:
  void u8(uint32_t v) { bytes_.push_back(static_cast<uint8_t>(v)); }
  void i8(int32_t v) { u8(static_cast<uint32_t>(v)); }
  void u16(uint32_t v);
  void i16(int32_t v) { u16(static_cast<uint32_t>(v)); }
  void u32(uint32_t v);
  void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  // Big-endian 32-bit value, for IFF chunk lengths.
  void u32be(uint32_t v);
  void u16be(uint32_t v);
  void tag(std::string_view four_letters);
  // text in a fixed field of n bytes, NUL-padded; text longer than n is cut (no NUL then).
  void fixed(std::string_view text, size_t n);
  void raw(const void* data, size_t n);
  void zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }

  size_t size() const { return bytes_.size(); }
  // Overwrites a 16-bit little-endian value already written, e.g. a chunk length.
  void patch_u16(size_t at, uint32_t v);
  void patch_u32be(size_t at, uint32_t v);

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t>& bytes() { return bytes_; }

private:
  std::vector<uint8_t> bytes_;
};

// Writes bytes to path, creating its folder; false (with a message on stderr) when that fails.
bool write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
bool write_text_file(const std::filesystem::path& path, const std::string& text);

} // namespace qgen
