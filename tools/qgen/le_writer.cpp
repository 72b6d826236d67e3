/*
 * Builds a file image in memory by appending to one byte vector, and writes such vectors to disk.
 * Wider integers are split until single bytes reach u8, so the result does not depend on the
 * host's byte order. Patching overwrites bytes already appended and never grows the vector.
 */
#include "tools/qgen/le_writer.h"

#include <algorithm>
#include <fstream>
#include <iostream>

namespace qgen {

void LeWriter::u16(uint32_t v)
{
  u8(v & 0xFF);
  u8((v >> 8) & 0xFF);
}

void LeWriter::u32(uint32_t v)
{
  u16(v & 0xFFFF);
  u16(v >> 16);
}

void LeWriter::u16be(uint32_t v)
{
  u8((v >> 8) & 0xFF);
  u8(v & 0xFF);
}

void LeWriter::u32be(uint32_t v)
{
  u16be(v >> 16);
  u16be(v & 0xFFFF);
}

void LeWriter::tag(std::string_view four_letters) { fixed(four_letters, 4); }

void LeWriter::fixed(std::string_view text, size_t n)
{
  const size_t used = std::min(text.size(), n);
  raw(text.data(), used);
  zeros(n - used);
}

void LeWriter::raw(const void* data, size_t n)
{
  const auto* p = static_cast<const uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + n);
}

void LeWriter::patch_u16(size_t at, uint32_t v)
{
  bytes_.at(at) = static_cast<uint8_t>(v & 0xFF);
  bytes_.at(at + 1) = static_cast<uint8_t>((v >> 8) & 0xFF);
}

void LeWriter::patch_u32be(size_t at, uint32_t v)
{
  // The first byte takes the shift by 24 and the last the shift by 0; at() throws if the offset
  // lies past the end.
  for (int i = 0; i < 4; ++i)
    bytes_.at(at + i) = static_cast<uint8_t>(v >> (24 - 8 * i));
}

bool write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
  std::error_code ec;
  if (path.has_parent_path())
    std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open is caught here too, because writing to an unopened stream sets its error state.
  // A folder that could not be made therefore shows up as a failed write.
  if (!out) {
    std::cerr << "qgen: cannot write " << path << "\n";
    return false;
  }
  return true;
}

bool write_text_file(const std::filesystem::path& path, const std::string& text)
{
  return write_file(path, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace qgen
