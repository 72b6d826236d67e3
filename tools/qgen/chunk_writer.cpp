/*
 * Flattens a chunk file to bytes: header first, then the chunks in list order.
 */
#include "tools/qgen/chunk_writer.h"

#include "tools/qgen/le_writer.h"

namespace qgen {

std::vector<uint8_t> chunk_file_bytes(const ChunkFile& file)
{
  LeWriter w;
  w.tag(file.tag);
  w.i16(file.version);
  w.raw(file.header_extra.data(), file.header_extra.size());
  for (const Chunk& chunk : file.chunks) {
    w.tag(chunk.tag);
    // A set length changes this field alone; the payload still goes out whole.
    w.u16(chunk.length.value_or(static_cast<uint32_t>(chunk.payload.size())));
    w.raw(chunk.payload.data(), chunk.payload.size());
  }
  return w.bytes();
}

} // namespace qgen
