/*
 * Checks the ILBM picture reader with files written to a temporary folder. Whole pictures come
 * from the qgen writer, while chunk tests put the file together piece by piece to control order,
 * lengths and packed bytes. The tests then call ilbm_load, ilbm_load_body or ilbm_load_palette and
 * look at the pixels in the buffer, the colour maps recorded in double_log and the ranges in
 * palette_ranges. Those last two are global and outlive a single load, so the fixture clears them
 * before each test.
 */
#include "render/ilbm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "doubles.h"
#include "render/palette.h"
#include "tools/qgen/iff_writer.h"

namespace {

using qgen::IffColourRange;
using qgen::IffPicture;
using qgen::LeWriter;

// The callback takes row, then column, the reverse of the x, y order of pixel_at and picture_at.
IffPicture make_picture(int width, int height, const std::function<uint8_t(int, int)>& pixel)
{
  IffPicture p{width, height, {}, {}, {}};
  p.pixels.resize(static_cast<size_t>(width) * height);
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      p.pixels[static_cast<size_t>(r) * width + c] = pixel(r, c);
  return p;
}

// Noise broken by runs of 127, 128 and 129 equal bytes, so rows mix every kind of packet.
IffPicture noisy_picture(int width, int height, unsigned seed)
{
  std::mt19937 random(seed);
  // Noise values are 1 to 7, so a pixel left at 0 was not decoded. The fixed seed gives the same
  // picture on every run.
  IffPicture p = make_picture(width, height, [&](int, int) { return static_cast<uint8_t>(random() % 7 + 1); });
  for (int r = 0; r < height; ++r) {
    int c = 0;
    for (int run : {127, 128, 129}) {
      // Up to 15 noise pixels stand before each run. When there are none two runs touch, and their
      // different values, 201, 202 and 200, keep them apart.
      c += static_cast<int>(random() % 16);
      for (int i = 0; i < run && c < width; ++i, ++c)
        p.pixels[static_cast<size_t>(r) * width + c] = static_cast<uint8_t>(200 + run % 3);
    }
  }
  return p;
}

// A pixel of a buffer, rows counted from the top.
uint8_t pixel_at(const BufferHeader& b, int x, int y)
{
  return b.bits[static_cast<size_t>(b.pitch) * (b.height - 1 - y) + x];
}

// Picture rows are stored from the top without padding, unlike those of a buffer.
uint8_t picture_at(const IffPicture& p, int x, int y) { return p.pixels[static_cast<size_t>(y) * p.width + x]; }

// Where a header and a rows payload make one BODY chunk, by hand; a colour map comes between.
std::vector<uint8_t> file_with_body(int width, int height, const std::vector<uint8_t>& packed_rows,
                                    const std::vector<uint8_t>& colour_map = {})
{
  LeWriter out;
  const size_t form = qgen::iff_begin_form(out);
  qgen::iff_write_bmhd(out, width, height);
  if (!colour_map.empty())
    qgen::iff_write_cmap(out, colour_map);
  // The packed bytes go in unchanged, so a test can choose control bytes that the writer itself
  // would not produce.
  const size_t body = qgen::iff_begin_chunk(out, "BODY");
  out.raw(packed_rows.data(), packed_rows.size());
  qgen::iff_end_chunk(out, body);
  qgen::iff_end_form(out, form);
  return out.bytes();
}

// The offset of a chunk's length field in a file written by the writer.
size_t length_field_of(const std::vector<uint8_t>& file, std::string_view tag)
{
  // Chunks start after the 12 bytes of FORM, length and type.
  for (size_t at = 12; at + 8 <= file.size();) {
    const std::string_view t(reinterpret_cast<const char*>(&file[at]), 4);
    // IFF lengths are big-endian and leave out the 8 bytes of tag and length.
    const uint32_t length = uint32_t{file[at + 4]} << 24 | uint32_t{file[at + 5]} << 16 | file[at + 6] << 8 | file[at + 7];
    if (t == tag)
      return at + 4;
    // A chunk of odd length is followed by a pad byte: length 5 moves on by 8 + 5 + 1 = 14.
    at += 8 + length + (length & 1);
  }
  ADD_FAILURE() << "no chunk " << tag;
  return 0;
}

class IlbmTest : public testing::Test {
protected:
  void SetUp() override
  {
    // The test's name is part of the folder name, so tests running side by side in separate
    // processes do not overwrite each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("ilbm_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    // The reader's own buffers are made before each test and freed again in TearDown.
    ASSERT_EQ(ilbm_alloc_buffers(), 0);
    doubles_reset();
    palette_ranges = {};
  }

  void TearDown() override
  {
    // Headers of refused loads are still empty, and freeing an empty header does nothing, so no
    // case needs leaving out.
    for (BufferHeader& h : buffers_)
      gdrv_free_buffer(&h);
    ilbm_free_buffers();
    std::filesystem::remove_all(dir_);
  }

  std::string write(const std::string& name, const std::vector<uint8_t>& bytes)
  {
    const auto path = dir_ / name;
    EXPECT_TRUE(qgen::write_file(path, bytes));
    return path.string();
  }

  std::string write(const std::string& name, const IffPicture& p) { return write(name, qgen::iff_write_picture(p)); }

  // A header freed at the end of the test.
  BufferHeader& buffer()
  {
    // A deque keeps references to its elements valid when it grows at the end. With a vector, a
    // header handed out earlier in a test would dangle after the next call.
    buffers_.emplace_back();
    return buffers_.back();
  }

  // Every entry point refuses the file: no new buffer, an existing one of the given
  // size is not decoded into; the palette reading just stops.
  void expect_refused(const std::string& path, int width, int height)
  {
    BufferHeader& b = buffer();
    EXPECT_EQ(ilbm_load(&b, path.c_str(), 0, 0), 1);
    EXPECT_EQ(b.bits, nullptr);
    // The existing buffer has the size the file's picture would have, so the refusal cannot come
    // from a size that does not fit.
    BufferHeader& existing = buffer();
    ASSERT_EQ(gdrv_create_buffer(&existing, width, height), 0);
    EXPECT_EQ(ilbm_load_body(&existing, path.c_str()), 1);
    ilbm_load_palette(&existing, path.c_str());
  }

  std::filesystem::path dir_;
  std::deque<BufferHeader> buffers_;
};

TEST_F(IlbmTest, RoundTripsPlainAndMirrored)
{
  struct Case {
    const char* name;
    int width, height;       // of the picture
    int request_w, request_h; // to ilbm_load
    int buffer_w, buffer_h;
    bool mirrored;
  };
  // A request of 0 x 0 takes the picture's own size, with the width rounded up to a multiple of 4:
  // 37 gives 40. A picture of exactly half the requested width and height is mirrored into all
  // four quarters.
  const Case cases[] = {
      {"64 x 64 at its own size", 64, 64, 0, 0, 64, 64, false},
      {"640 x 480 into 640 x 480", 640, 480, 640, 480, 640, 480, false},
      {"320 x 240 mirrored into 640 x 480", 320, 240, 640, 480, 640, 480, true},
      {"318 x 200 at its own size, rounded to 320", 318, 200, 0, 0, 320, 200, false},
      {"odd width 37 x 5", 37, 5, 0, 0, 40, 5, false},
      {"rows wider than the read buffer", 12000, 2, 0, 0, 12000, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IffPicture p = noisy_picture(c.width, c.height, static_cast<unsigned>(c.width));
    const std::string path = write("round.lbm", p);
    BufferHeader& b = buffer();
    ASSERT_EQ(ilbm_load(&b, path.c_str(), c.request_w, c.request_h), 0);
    ASSERT_EQ(b.kind, BUFFER_DIB);
    EXPECT_EQ(b.width, c.buffer_w);
    EXPECT_EQ(b.height, c.buffer_h);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const uint8_t want = picture_at(p, x, y);
        ASSERT_EQ(pixel_at(b, x, y), want) << x << "," << y;
        if (c.mirrored) {
          // For a 320 x 240 picture, pixel (0, 0) must also appear at (639, 0), (0, 479) and (639,
          // 479).
          ASSERT_EQ(pixel_at(b, 2 * c.width - 1 - x, y), want);
          ASSERT_EQ(pixel_at(b, x, 2 * c.height - 1 - y), want);
          ASSERT_EQ(pixel_at(b, 2 * c.width - 1 - x, 2 * c.height - 1 - y), want);
        }
      }
      // Mirrored cases are left out because their columns past the picture hold the reflected
      // half.
      for (int x = c.width; x < b.pitch && !c.mirrored; ++x)
        ASSERT_EQ(pixel_at(b, x, y), 0) << "column " << x << " past the picture stays 0";
    }
  }
}

TEST_F(IlbmTest, WriterNeverUsesControlByte128AndRunsOf127To129Decode)
{
  // The lengths lie around the points where a run has to be split into another packet: 127 to 130
  // and 256 to 257.
  for (int run : {1, 2, 127, 128, 129, 130, 256, 257}) {
    std::vector<uint8_t> row(static_cast<size_t>(run), 9);
    // A different last byte ends the run before the row does, so the packer must also switch to a
    // new value.
    row.push_back(3);
    LeWriter packed;
    qgen::iff_pack_row(row, packed);
    for (size_t at = 0; at < packed.size();) {
      const uint8_t control = packed.bytes()[at];
      ASSERT_NE(control, 128) << "run " << run;
      // Steps from packet to packet. A control byte below 128 is followed by control + 1 literal
      // bytes, so 5 takes 7 bytes in all; a larger one is followed by the single byte to repeat.
      at += control < 128 ? control + 2u : 2u;
    }
    const IffPicture p = make_picture(static_cast<int>(row.size()), 1, [&](int, int c) { return row[c]; });
    const std::string path = write("runs.lbm", p);
    BufferHeader& b = buffer();
    ASSERT_EQ(ilbm_load(&b, path.c_str(), 0, 0), 0);
    for (size_t x = 0; x < row.size(); ++x)
      ASSERT_EQ(pixel_at(b, static_cast<int>(x), 0), row[x]) << "run " << run << " column " << x;
  }
}

TEST_F(IlbmTest, ControlByte128Repeats129Times)
{
  const std::vector<uint8_t> rows = {0x80, 0x07, 0x00, 0x05}; // 129 sevens, then one 5
  const std::string path = write("c128.lbm", file_with_body(130, 1, rows));
  BufferHeader& b = buffer();
  // The repeat count is 257 minus the control byte, so 0x80 gives 129. Published ByteRun1 treats
  // 128 as no operation, but this reader must repeat.
  ASSERT_EQ(ilbm_load(&b, path.c_str(), 0, 0), 0);
  for (int x = 0; x < 129; ++x)
    ASSERT_EQ(pixel_at(b, x, 0), 7);
  EXPECT_EQ(pixel_at(b, 129, 0), 5);
}

TEST_F(IlbmTest, RunsPastTheRowEndAreCutAtIt)
{
  // Rows of 6 pixels in a buffer of pitch 8: a run of 100 must not spill into the
  // padding or the next row, and the next row starts with the next packet.
  const std::vector<uint8_t> rows = {0x9D, 0x04, 0x05, 1, 2, 3, 4, 5, 6};
  const std::string path = write("spill.lbm", file_with_body(6, 2, rows));
  BufferHeader& b = buffer();
  ASSERT_EQ(ilbm_load(&b, path.c_str(), 0, 0), 0);
  // 0x9D is 157, so the first packet repeats 4 for 257 - 157 = 100 pixels, of which row 0 keeps
  // six. 0x05 then brings six literal bytes, 1 to 6, for row 1.
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(pixel_at(b, x, 0), x < 6 ? 4 : 0) << x;
    EXPECT_EQ(pixel_at(b, x, 1), x < 6 ? x + 1 : 0) << x;
  }
}

TEST_F(IlbmTest, SizeRules)
{
  struct Case {
    const char* name;
    int width, height, request_w, request_h, result;
  };
  // The width is compared after rounding: 318 becomes 320 and just fits, while 700 exceeds 640.
  // One row too many, 481 against 480, is enough for a refusal.
  const Case cases[] = {
      {"700 wide into 640", 700, 10, 640, 480, 1},
      {"taller than requested", 64, 481, 640, 480, 1},
      {"318 wide rounds to 320, within 320", 318, 20, 320, 480, 0},
      {"smaller, not half: placed at the top left", 200, 100, 640, 480, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IffPicture p = make_picture(c.width, c.height, [](int r, int col) { return static_cast<uint8_t>(1 + (r + col) % 9); });
    const std::string path = write("size.lbm", p);
    BufferHeader& b = buffer();
    ASSERT_EQ(ilbm_load(&b, path.c_str(), c.request_w, c.request_h), c.result);
    if (c.result != 0) {
      EXPECT_EQ(b.bits, nullptr);
      continue;
    }
    EXPECT_EQ(b.width, c.request_w);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        ASSERT_EQ(pixel_at(b, x, y), picture_at(p, x, y));
    // The first pixel to the right of the picture and the first below it must still be 0, which
    // shows that the rest of the larger buffer was not drawn on.
    EXPECT_EQ(pixel_at(b, c.width, 0), 0);
    EXPECT_EQ(pixel_at(b, 0, c.height), 0);
  }
}

// At its own size a picture may be no larger than its file's bytes could fill: a run
// pair gives at most 129 pixels of a row. A larger one is refused at its BMHD, before
// its buffer is made or its colour map taken.
TEST_F(IlbmTest, OwnSizeIsBoundByWhatTheDataCanFill)
{
  // Each pair 0x80, value gives 129 pixels, so two pairs fill a row of 258 from four bytes.
  const std::vector<uint8_t> two_full_rows = {0x80, 3, 0x80, 4, 0x80, 5, 0x80, 6};
  struct Case {
    const char* name;
    int width, height;
    std::vector<uint8_t> rows;
    int result;
  };
  // Forty such rows would need 160 packed bytes where the file has eight. The last size is
  // 4,294,639,620 pixels, just below the 32-bit limit, so a check for overflow alone would let it
  // through.
  const Case cases[] = {
      {"two rows of 258 in eight bytes", 258, 2, two_full_rows, 0},
      {"forty rows, more than the whole file could hold", 258, 40, two_full_rows, 1},
      {"65,532 by 65,535 in a tiny file", 65532, 65535, {0x80, 7}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Colour maps are counted for each case, so the log must not carry over from the one before.
    doubles_reset();
    const std::string path = write("sized.lbm", file_with_body(c.width, c.height, c.rows, std::vector<uint8_t>(48, 80)));
    BufferHeader& b = buffer();
    EXPECT_EQ(ilbm_load(&b, path.c_str(), 0, 0), c.result);
    // The colour map lies between BMHD and BODY. An empty log therefore shows that the refusal
    // came at the BMHD and not when the rows ran out.
    EXPECT_EQ(double_log.colour_maps.size(), c.result == 0 ? 1u : 0u);
    if (c.result != 0) {
      EXPECT_EQ(b.bits, nullptr);
      continue;
    }
    // Pixel 257 ends the second run of row 0, and row 1 begins with the third pair.
    EXPECT_EQ(pixel_at(b, 257, 0), 4);
    EXPECT_EQ(pixel_at(b, 0, 1), 5);
  }
}

TEST_F(IlbmTest, LoadBodyIntoAnExistingBuffer)
{
  const IffPicture half = noisy_picture(320, 240, 5);
  const IffPicture full = noisy_picture(640, 480, 6);
  const IffPicture odd = noisy_picture(100, 100, 7);
  const std::string half_path = write("half.lbm", half), full_path = write("full.lbm", full),
                    odd_path = write("odd.lbm", odd);
  BufferHeader& b = buffer();
  // All three files below are decoded into this one buffer, so each load has to overwrite what the
  // last one left.
  ASSERT_EQ(gdrv_create_buffer(&b, 640, 480), 0);

  ASSERT_EQ(ilbm_load_body(&b, full_path.c_str()), 0);
  EXPECT_EQ(pixel_at(b, 639, 479), picture_at(full, 639, 479));
  EXPECT_EQ(pixel_at(b, 17, 3), picture_at(full, 17, 3));

  ASSERT_EQ(ilbm_load_body(&b, half_path.c_str()), 0);
  EXPECT_EQ(pixel_at(b, 17, 3), picture_at(half, 17, 3));
  // A 320 x 240 body is mirrored into the 640 x 480 buffer as by ilbm_load: pixel (17, 3) shows
  // again at (622, 476).
  EXPECT_EQ(pixel_at(b, 639 - 17, 479 - 3), picture_at(half, 17, 3));

  // The pitch of a 640-wide buffer is 640, so this copies every byte of the image.
  const std::vector<uint8_t> before(b.bits, b.bits + 640 * 480);
  EXPECT_EQ(ilbm_load_body(&b, odd_path.c_str()), 1);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), b.bits)) << "a size that fits neither way changes nothing";
  EXPECT_TRUE(double_log.colour_maps.empty()) << "the body alone leaves the palette";
}

TEST_F(IlbmTest, ColourMaps)
{
  // 768 bytes are 256 colours of three bytes each, 48 bytes are 16 colours.
  std::vector<uint8_t> full(768), small(48);
  for (int i = 0; i < 768; ++i)
    full[i] = static_cast<uint8_t>(i * 7);
  for (int i = 0; i < 48; ++i)
    small[i] = 255;
  IffPicture p = make_picture(8, 8, [](int, int) { return uint8_t{1}; });
  p.colour_map = full;
  BufferHeader& first = buffer();
  ASSERT_EQ(ilbm_load(&first, write("full.lbm", p).c_str(), 0, 0), 0);
  p.colour_map = small;
  BufferHeader& second = buffer();
  ASSERT_EQ(ilbm_load(&second, write("small.lbm", p).c_str(), 0, 0), 0);

  ASSERT_EQ(double_log.colour_maps.size(), 2u);
  for (int i = 0; i < 768; ++i) {
    // Components are cut from 8 to 6 bits, so 255 becomes 63. The short second map replaces its
    // first 48 values, and the rest must still be those of the first picture, so the reader keeps
    // its map from one load to the next.
    const auto shifted = static_cast<uint8_t>(full[i] >> 2);
    ASSERT_EQ(double_log.colour_maps[0][i], shifted) << i;
    ASSERT_EQ(double_log.colour_maps[1][i], i < 48 ? 63 : shifted) << i;
  }
}

TEST_F(IlbmTest, ColourRanges)
{
  IffPicture p = make_picture(8, 8, [](int, int) { return uint8_t{1}; });
  // The fields are rate, flags and the two ends. The first range has its ends the wrong way round
  // and must come back as low 10, high 20; with the second dropped, the third moves up to index 1.
  p.ranges = {
      {1000, qgen::IFF_RANGE_ACTIVE | qgen::IFF_RANGE_REVERSE, 20, 10},
      {2000, 0, 30, 30}, // equal ends: dropped
      {3000, qgen::IFF_RANGE_ACTIVE, 10, 20},
  };
  BufferHeader& a = buffer();
  ASSERT_EQ(ilbm_load(&a, write("three.lbm", p).c_str(), 0, 0), 0);
  ASSERT_EQ(palette_ranges.count, 2);
  EXPECT_EQ(palette_ranges.ranges[0].rate, 1000);
  EXPECT_EQ(palette_ranges.ranges[0].low, 10);
  EXPECT_EQ(palette_ranges.ranges[0].high, 20);
  EXPECT_EQ(palette_ranges.ranges[0].counter, 0);
  EXPECT_EQ(palette_ranges.ranges[1].rate, 3000);
  EXPECT_EQ(palette_ranges.ranges[1].low, 10);
  EXPECT_EQ(palette_ranges.ranges[1].high, 20);

  p.ranges.clear();
  BufferHeader& b = buffer();
  ASSERT_EQ(ilbm_load(&b, write("none.lbm", p).c_str(), 0, 0), 0);
  EXPECT_EQ(palette_ranges.count, 2) << "a picture without ranges keeps the last ones";

  // Seventeen ranges with rates 100 to 116, one more than the table is expected to take. Their
  // flags are 0, so a range does not need the active flag to be stored.
  for (int i = 0; i < 17; ++i)
    p.ranges.push_back({static_cast<uint16_t>(100 + i), 0, static_cast<uint8_t>(10 + i), 250});
  BufferHeader& c = buffer();
  ASSERT_EQ(ilbm_load(&c, write("many.lbm", p).c_str(), 0, 0), 0);
  ASSERT_EQ(palette_ranges.count, MAX_PALETTE_RANGES);
  EXPECT_EQ(palette_ranges.ranges[0].rate, 100) << "the first range of a picture replaces the table";
  EXPECT_EQ(palette_ranges.ranges[15].rate, 115);
}

TEST_F(IlbmTest, LoadPaletteTakesMapsAndRangesOnly)
{
  IffPicture p = noisy_picture(16, 16, 3);
  p.colour_map.assign(768, 40);
  p.ranges = {{500, 0, 50, 60}};
  const std::string path = write("pal.lbm", p);
  BufferHeader& b = buffer();
  ASSERT_EQ(gdrv_create_buffer(&b, 16, 16), 0);
  // Fills the table with a pattern that is no valid index, so reading 77 at word 77 proves that it
  // was rewritten.
  std::memset(dib_colour_table(b.dib), 0xAA, 1024);
  ilbm_load_palette(&b, path.c_str());
  ASSERT_EQ(double_log.colour_maps.size(), 1u);
  // The map was filled with 40, and 40 >> 2 is 10.
  EXPECT_EQ(double_log.colour_maps[0][100], 10);
  EXPECT_EQ(palette_ranges.count, 1);
  uint16_t word;
  std::memcpy(&word, reinterpret_cast<uint8_t*>(dib_colour_table(b.dib)) + 2 * 77, 2);
  EXPECT_EQ(word, 77) << "the buffer's colour table is refreshed";
  // The noise has no 0 in it, so a 0 here means that the body was not decoded.
  EXPECT_EQ(pixel_at(b, 3, 3), 0) << "no pixels";
}

TEST_F(IlbmTest, RefusedFiles)
{
  IffPicture p = make_picture(8, 8, [](int, int) { return uint8_t{1}; });
  std::vector<uint8_t> not_form = qgen::iff_write_picture(p);
  // Changes only the four-byte tag at the start; the rest remains a complete picture, so the tag
  // alone must cause the refusal.
  std::memcpy(not_form.data(), "LIST", 4);
  const std::string paths[] = {write("notform.lbm", not_form), (dir_ / "missing.lbm").string(),
                               write("empty.lbm", std::vector<uint8_t>{})};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    expect_refused(path, 8, 8);
  }
  EXPECT_TRUE(double_log.colour_maps.empty());
  // Even a path that was refused above gives 0 here, so a null header is no error.
  EXPECT_EQ(ilbm_load(nullptr, paths[0].c_str(), 0, 0), 0) << "a null header reads nothing";
}

TEST_F(IlbmTest, BmhdNotFirstAndNoBmhd)
{
  IffPicture p = noisy_picture(20, 10, 9);
  // An unknown chunk before BMHD: the picture still has its own size.
  LeWriter late;
  const size_t form = qgen::iff_begin_form(late);
  const size_t anno = qgen::iff_begin_chunk(late, "ANNO");
  // Fourteen bytes are an even length, so no pad byte comes into play.
  late.raw("made by a test", 14);
  qgen::iff_end_chunk(late, anno);
  qgen::iff_write_bmhd(late, p.width, p.height);
  qgen::iff_write_body(late, p);
  qgen::iff_end_form(late, form);
  BufferHeader& a = buffer();
  ASSERT_EQ(ilbm_load(&a, write("late.lbm", late.bytes()).c_str(), 0, 0), 0);
  EXPECT_EQ(a.width, 20);
  EXPECT_EQ(pixel_at(a, 19, 9), picture_at(p, 19, 9));

  // No BMHD at all: the size of the picture read before must not be used.
  LeWriter none;
  const size_t form2 = qgen::iff_begin_form(none);
  qgen::iff_write_body(none, p);
  qgen::iff_end_form(none, form2);
  // The buffer and the picture loaded just before are both 20 x 10, so a size left over from that
  // load would let this body decode and the test fail.
  expect_refused(write("nobmhd.lbm", none.bytes()), 20, 10);
}

TEST_F(IlbmTest, NoBody)
{
  LeWriter out;
  const size_t form = qgen::iff_begin_form(out);
  qgen::iff_write_bmhd(out, 8, 8);
  qgen::iff_write_crng(out, {100, 0, 1, 5});
  qgen::iff_end_form(out, form);
  expect_refused(write("nobody.lbm", out.bytes()), 8, 8);
  // The first range of a picture starts the table anew, so reading the same file more than once
  // still leaves a single range.
  EXPECT_EQ(palette_ranges.count, 1) << "the palette reading took the range";
}

TEST_F(IlbmTest, CorruptedChunkLengths)
{
  IffPicture p = noisy_picture(24, 12, 11);
  p.colour_map.assign(768, 100);
  p.ranges = {{100, 0, 1, 5}};
  const std::vector<uint8_t> good = qgen::iff_write_picture(p);
  struct Case {
    const char* name;
    const char* tag;
    uint32_t length;
    int result;
  };
  // A wrong length before the body makes the load fail, because the next chunk is looked for by
  // that length. The body is decoded until its rows are full, so neither a huge length nor 0 in
  // BODY matters.
  const Case cases[] = {
      {"CMAP of 4 GB", "CMAP", 0xFFFFFFFF, 1},
      {"CMAP past the end", "CMAP", 100000, 1},
      {"BMHD of 4 GB", "BMHD", 0xFFFFFFF0, 1},
      {"BMHD shorter than its fields", "BMHD", 4, 1},
      {"CRNG of 4 GB", "CRNG", 0xFFFFFFFE, 1},
      {"BODY length is not used", "BODY", 0xFFFFFFFF, 0},
      {"BODY of 0", "BODY", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bad = good;
    const size_t at = length_field_of(bad, c.tag);
    // Overwrites the length from its high byte down: 100000 is 0x000186A0 and is stored as 00 01
    // 86 A0.
    for (int i = 0; i < 4; ++i)
      bad[at + i] = static_cast<uint8_t>(c.length >> (24 - 8 * i));
    const std::string path = write("bad.lbm", bad);
    BufferHeader& b = buffer();
    EXPECT_EQ(ilbm_load(&b, path.c_str(), 0, 0), c.result);
    // The same damaged file also goes through the other two entry points; the palette reader has
    // no result to check and only has to return.
    BufferHeader& existing = buffer();
    ASSERT_EQ(gdrv_create_buffer(&existing, 24, 12), 0);
    static_cast<void>(ilbm_load_body(&existing, path.c_str()));  // any result, read safely
    ilbm_load_palette(&existing, path.c_str());
  }
}

TEST_F(IlbmTest, ShortRangeChunkIsPassedOverByItsLength)
{
  IffPicture p = noisy_picture(8, 4, 12);
  LeWriter out;
  const size_t form = qgen::iff_begin_form(out);
  qgen::iff_write_bmhd(out, p.width, p.height);
  const size_t crng = qgen::iff_begin_chunk(out, "CRNG");
  // Four bytes where a full range takes eight: a pad word and rate 500, but no flags or ends. The
  // reader must drop it and still find the next range, so the one range left has rate 700.
  out.u16be(0);
  out.u16be(500);
  qgen::iff_end_chunk(out, crng);
  qgen::iff_write_crng(out, {700, 0, 3, 9});
  qgen::iff_write_body(out, p);
  qgen::iff_end_form(out, form);
  BufferHeader& b = buffer();
  ASSERT_EQ(ilbm_load(&b, write("short.lbm", out.bytes()).c_str(), 0, 0), 0);
  ASSERT_EQ(palette_ranges.count, 1);
  EXPECT_EQ(palette_ranges.ranges[0].rate, 700);
  EXPECT_EQ(pixel_at(b, 7, 3), picture_at(p, 7, 3));
}

// A BMHD holding only the fields the reader uses, an odd one with its pad byte and a
// longer one: the next chunk is found by the declared length in each.
TEST_F(IlbmTest, BmhdIsPassedOverByItsDeclaredLength)
{
  const IffPicture p = noisy_picture(10, 6, 14);
  // Eleven bytes are just what is written by hand below. 11 and 21 are odd and need a pad byte, so
  // the next chunk begins 8 + 12 or 8 + 22 bytes after the start of this one.
  for (const size_t length : {size_t{11}, size_t{21}, size_t{32}}) {
    SCOPED_TRACE(length);
    LeWriter out;
    const size_t form = qgen::iff_begin_form(out);
    const size_t bmhd = qgen::iff_begin_chunk(out, "BMHD");
    out.u16be(static_cast<uint32_t>(p.width));
    out.u16be(static_cast<uint32_t>(p.height));
    // The two zero words are the picture's left and top position.
    out.u16be(0);
    out.u16be(0);
    out.u8(8);  // planes
    out.u8(0);  // no masking
    out.u8(1);  // ByteRun1
    for (size_t i = 11; i < length; ++i)
      out.u8(0xB0);  // bytes a later layout might add: the next chunk must not start in them
    qgen::iff_end_chunk(out, bmhd);
    qgen::iff_write_crng(out, {700, 0, 3, 9});
    qgen::iff_write_body(out, p);
    qgen::iff_end_form(out, form);
    BufferHeader& b = buffer();
    ASSERT_EQ(ilbm_load(&b, write("bmhd.lbm", out.bytes()).c_str(), 0, 0), 0);
    EXPECT_EQ(b.width, 12);  // 10 rounded to the pitch
    // The range stands directly after the BMHD, so finding it shows that the reader moved on by
    // exactly the right distance; a wrong step would lose the body too.
    ASSERT_EQ(palette_ranges.count, 1);
    EXPECT_EQ(palette_ranges.ranges[0].rate, 700);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        ASSERT_EQ(pixel_at(b, x, y), picture_at(p, x, y)) << x << "," << y;
  }
}

TEST_F(IlbmTest, TruncatedAtEveryOffset)
{
  IffPicture p = noisy_picture(40, 6, 13);
  // 96 bytes make a map of 32 colours, small enough to keep the number of cut positions low.
  p.colour_map.assign(96, 200);
  p.ranges = {{100, 0, 1, 5}, {200, 0, 7, 9}};
  const std::vector<uint8_t> whole = qgen::iff_write_picture(p);
  // The picture is complete once the last packed row is there; only a pad byte may follow.
  const size_t body_length_at = length_field_of(whole, "BODY");
  // The body's data starts 4 bytes after its length field. Only the low two length bytes are read,
  // which requires a packed body of less than 65,536 bytes.
  const size_t body_end = body_length_at + 4 + (size_t{whole[body_length_at + 2]} << 8 | whole[body_length_at + 3]);
  BufferHeader& existing = buffer();
  ASSERT_EQ(gdrv_create_buffer(&existing, 40, 6), 0);
  // Runs from an empty file up to and including the whole one, so the last pass is a load that
  // succeeds.
  for (size_t n = 0; n <= whole.size(); ++n) {
    SCOPED_TRACE(testing::Message() << "first " << n << " of " << whole.size() << " bytes");
    const std::string path = write("cut.lbm", std::vector<uint8_t>(whole.begin(), whole.begin() + n));
    // A file cut inside the last packed row is refused, while a missing pad byte after it does no
    // harm.
    const int want = n >= body_end ? 0 : 1;
    // A header of its own, freed on each pass, instead of buffer(), which would keep every decoded
    // picture until the end of the test.
    BufferHeader b{};
    ASSERT_EQ(ilbm_load(&b, path.c_str(), 0, 0), want);
    ASSERT_EQ(b.bits == nullptr, want == 1);
    gdrv_free_buffer(&b);
    ASSERT_EQ(ilbm_load_body(&existing, path.c_str()), want);
    // A cut may fall before, between or after the ranges, so at most the two in the file can be
    // counted.
    ilbm_load_palette(&existing, path.c_str());
    ASSERT_LE(palette_ranges.count, 2);
  }
  // The last pass decoded the whole file, so the reused buffer must now hold the complete picture
  // whatever the failed passes wrote to it.
  EXPECT_EQ(pixel_at(existing, 39, 5), picture_at(p, 39, 5));
}

} // namespace
