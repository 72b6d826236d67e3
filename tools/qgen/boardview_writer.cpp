/*
 * Packs camera presets into records, wraps them in a chunk under a file header, and flattens the
 * result to bytes.
 */
#include "tools/qgen/boardview_writer.h"

#include <bit>

#include "tools/qgen/le_writer.h"

namespace qgen {

std::vector<uint8_t> view_records(const std::vector<View>& views)
{
  LeWriter w;
  for (const View& v : views) {
    // This order is the record layout; copying the bit pattern lets NaN and infinity through
    // unchanged.
    for (float f : {v.rot_x, v.rot_y, v.rot_z, v.fov, v.distance})
      w.u32(std::bit_cast<uint32_t>(f));
  }
  return w.bytes();
}

ChunkFile boardview_chunks(const std::vector<View>& views)
{
  return ChunkFile{"QCFG", 1, {}, {Chunk{"QBVW", view_records(views), std::nullopt}}};
}

std::vector<uint8_t> boardview_file(const std::vector<View>& views) { return chunk_file_bytes(boardview_chunks(views)); }

} // namespace qgen
