// Writer of IFF pictures: a FORM of type "PBM " with BMHD, CMAP, CRNG and a BODY of
// rows packed with ByteRun1, one byte per pixel. All numbers are big-endian.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tools/qgen/le_writer.h"

namespace qgen {

// One colour range: rate on the scale where 16,384 is 60 steps a second; flags bit 0
// active, bit 1 reverse.
struct IffColourRange {
  uint16_t rate;
  uint16_t flags;
  uint8_t low;
  uint8_t high;
};

struct IffPicture {
  int width;
  int height;
  std::vector<uint8_t> pixels;     // width x height palette indices, top row first
  std::vector<uint8_t> colour_map; // red, green, blue bytes, 0 to 255
  std::vector<IffColourRange> ranges;
};

inline constexpr uint16_t IFF_RANGE_ACTIVE = 1;
inline constexpr uint16_t IFF_RANGE_REVERSE = 2;

// Packs one row with ByteRun1: runs of 2 to 128 equal bytes as (257 - n, value), other
// bytes as (n - 1, n bytes) for n up to 128. The control byte 128 is never written.
void iff_pack_row(std::span<const uint8_t> row, LeWriter& out);

// Chunks are written as the tag, a length patched in by iff_end_chunk, the data
// and a pad byte after odd lengths.
size_t iff_begin_chunk(LeWriter& out, std::string_view tag);
void iff_end_chunk(LeWriter& out, size_t begun);

void iff_write_bmhd(LeWriter& out, int width, int height);
void iff_write_cmap(LeWriter& out, std::span<const uint8_t> colour_map);
void iff_write_crng(LeWriter& out, const IffColourRange& range);
// BODY: the picture's rows, each packed on its own. Rows are not padded to an even
// width: the game's reader counts a row's pixels and would take a pad as the next row.
void iff_write_body(LeWriter& out, const IffPicture& picture);

// "FORM", its length and "PBM "; iff_end_form patches the length.
size_t iff_begin_form(LeWriter& out);
void iff_end_form(LeWriter& out, size_t begun);

// The whole file: BMHD, CMAP (when the picture has a colour map), the CRNGs, BODY.
std::vector<uint8_t> iff_write_picture(const IffPicture& picture);

} // namespace qgen
