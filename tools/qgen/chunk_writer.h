// Files of the game's chunk convention, spelled out as data: a header (a four-letter
// tag, a 16-bit version and, for level sets, two count bytes), then chunks of a
// tag, a 16-bit length and the payload. Fixtures bend any of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qgen {

struct Chunk {
  std::string tag;
  std::vector<uint8_t> payload;
  // The length field as written, when it is to differ from the payload's size.
  std::optional<uint32_t> length;
};

struct ChunkFile {
  std::string tag;
  int version = 0;
  std::vector<uint8_t> header_extra;  // bytes after the version: the level set's two counts
  std::vector<Chunk> chunks;
};

std::vector<uint8_t> chunk_file_bytes(const ChunkFile& file);

} // namespace qgen
