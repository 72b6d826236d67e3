// The board-view file "QUIMBALT.BVW": a "QCFG" header and a "QBVW" chunk of
// camera presets, five little-endian floats each.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/qgen/chunk_writer.h"

namespace qgen {

struct View {
  float rot_x = -0.8f;    // radians about x
  float rot_y = 0.0f;
  float rot_z = 0.0f;
  float fov = 50.0f;      // degrees across the frame width
  float distance = 200.0f;
};

inline constexpr int VIEW_RECORD_SIZE = 20;

std::vector<uint8_t> view_records(const std::vector<View>& views);
// Header "QCFG" version 1 and one "QBVW" chunk.
ChunkFile boardview_chunks(const std::vector<View>& views);
std::vector<uint8_t> boardview_file(const std::vector<View>& views);

} // namespace qgen
