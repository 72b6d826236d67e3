/*
 * Writes frames as uncompressed 8-bit BMP files, reads such files back and compares a frame with
 * its stored image. expect_golden drives both ways: normally it loads the image by name through
 * frame_of_bmp and counts differing pixels, but when regeneration is asked for it writes the bytes
 * of bmp_of and compares nothing. The colour table comes from the global scene and not from the
 * frame, so that palette must be set before writing. The comparison looks at palette indices
 * alone.
 */
#include "golden.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "render/scene_impl.h"

#ifndef QUIMBALT_GOLDEN_DIR
#error "QUIMBALT_GOLDEN_DIR names the folder of the golden images"
#endif

namespace {

constexpr uint32_t FILE_HEADER_BYTES = 14;
constexpr uint32_t INFO_HEADER_BYTES = 40;
constexpr uint32_t TABLE_BYTES = 1024;

// BMP numbers are stored low byte first whatever the host's order: 0x1234 becomes 0x34, 0x12.
void put16(std::vector<uint8_t>& out, uint32_t v)
{
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// The caller makes sure that four bytes exist at this offset. The top byte is widened to unsigned
// before the shift, since 0x80 or more shifted by 24 does not fit a signed int.
uint32_t get32(const std::vector<uint8_t>& in, size_t at)
{
  return in[at] | in[at + 1] << 8 | in[at + 2] << 16 | static_cast<uint32_t>(in[at + 3]) << 24;
}

// Rounds up to a multiple of four: 150 gives 153 with its low two bits cleared, which is 152.
uint32_t row_bytes(int width) { return (static_cast<uint32_t>(width) + 3) & ~3u; }

std::string golden_path(const std::string& name) { return std::string(QUIMBALT_GOLDEN_DIR) + "/" + name + ".bmp"; }

bool regenerating()
{
  const char* v = std::getenv("QUIMBALT_REGEN_GOLDEN");
  return v != nullptr && std::strcmp(v, "1") == 0;
}

} // namespace

std::vector<uint8_t> bmp_of(const Frame& frame)
{
  const uint32_t image = row_bytes(frame.width) * static_cast<uint32_t>(frame.height);
  // 14 + 40 + 1024 = 1078, where the pixel rows begin.
  const uint32_t offset = FILE_HEADER_BYTES + INFO_HEADER_BYTES + TABLE_BYTES;
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  put32(out, offset + image);
  put32(out, 0);
  put32(out, offset);
  put32(out, INFO_HEADER_BYTES);
  put32(out, static_cast<uint32_t>(frame.width));
  // A positive height means that rows are stored from the bottom up, which the row loop below
  // follows.
  put32(out, static_cast<uint32_t>(frame.height));
  put16(out, 1);
  put16(out, 8);
  put32(out, 0);
  put32(out, image);
  put32(out, 2835);
  put32(out, 2835);
  put32(out, 256);
  put32(out, 0);
  // Entries are stored blue, green, red, 0. The palette has to supply 256 of them, or the rows
  // would not begin at the offset written above.
  for (const PaletteEntry& e : scene.game_palette) {
    out.push_back(e.blue);
    out.push_back(e.green);
    out.push_back(e.red);
    out.push_back(0);
  }
  for (int y = frame.height - 1; y >= 0; --y) {
    const auto row = frame.pixels.begin() + static_cast<int64_t>(y) * frame.width;
    out.insert(out.end(), row, row + frame.width);
    out.insert(out.end(), row_bytes(frame.width) - static_cast<uint32_t>(frame.width), 0);
  }
  return out;
}

Frame frame_of_bmp(const std::vector<uint8_t>& bytes)
{
  // At least 54 bytes are needed, which also covers the reads at offsets 10, 18 and 22.
  if (bytes.size() < FILE_HEADER_BYTES + INFO_HEADER_BYTES || bytes[0] != 'B' || bytes[1] != 'M')
    return {};
  const uint32_t offset = get32(bytes, 10);
  const auto width = static_cast<int>(get32(bytes, 18));
  const auto height = static_cast<int>(get32(bytes, 22));
  // The end of the pixels is computed in 64 bits, so large sizes in a damaged file cannot wrap
  // around and pass.
  if (width <= 0 || height <= 0 || offset + static_cast<uint64_t>(row_bytes(width)) * height > bytes.size())
    return {};
  Frame f{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    const auto row = bytes.begin() + offset + static_cast<int64_t>(row_bytes(width)) * (height - 1 - y);
    std::copy(row, row + width, f.pixels.begin() + static_cast<int64_t>(y) * width);
  }
  return f;
}

void expect_golden(const Frame& frame, const std::string& name)
{
  const std::string path = golden_path(name);
  // Regeneration returns before the comparison, so such a run says nothing about whether the frame
  // is right.
  if (regenerating()) {
    const std::vector<uint8_t> bytes = bmp_of(frame);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << "missing golden image " << path << " (QUIMBALT_REGEN_GOLDEN=1 writes it)";
  const Frame golden = frame_of_bmp({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  // The sizes must agree before the loop indexes both pixel arrays together. Bytes that are no BMP
  // give a 0 x 0 frame and stop here.
  ASSERT_EQ(golden.width, frame.width) << name;
  ASSERT_EQ(golden.height, frame.height) << name;
  size_t differing = 0;
  for (size_t i = 0; i < frame.pixels.size(); ++i)
    differing += golden.pixels[i] != frame.pixels[i];
  EXPECT_EQ(differing, 0u) << name << ": pixels differ from the golden image";
}
