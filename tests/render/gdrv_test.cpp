/*
 * Checks the buffer functions of the graphics driver in memory, without a window: creation and
 * release, filling, copying and flipping. A typical test puts a pattern or a single value into a
 * Buffer, calls one function and compares pixels. Two views of the same bytes carry the checks:
 * at() counts rows from the top of the picture, memory() from the start of the storage, where the
 * bottom row comes first. DIB rows are padded to a multiple of four bytes, and several tests read
 * that padding to show that it was left alone.
 */
#include "render/gdrv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "win16/flavour.h"

namespace {

// A buffer freed at the end of the test.
struct Buffer {
  BufferHeader h{};
  // EXPECT is used because an ASSERT returns from its function, which a constructor does not
  // allow.
  Buffer(int width, int height) { EXPECT_EQ(gdrv_create_buffer(&h, width, height), 0); }
  ~Buffer() { gdrv_free_buffer(&h); }

  // Pixel (x, y), rows counted from the top.
  uint8_t& at(int x, int y) { return h.bits[static_cast<size_t>(h.pitch) * (h.height - 1 - y) + x]; }
  // Row 0 here is the picture's bottom row, the same byte as at(x, height - 1).
  uint8_t& memory(int row, int x) { return h.bits[static_cast<size_t>(h.pitch) * row + x]; }

  // Walks the whole pitch, so padding bytes count too: an empty buffer 30 wide and 30 high has 30
  // * 32 zeros.
  int count(uint8_t value)
  {
    int n = 0;
    for (int y = 0; y < h.height; ++y)
      for (int x = 0; x < h.pitch; ++x)
        n += at(x, y) == value;
    return n;
  }

  // Values run from 1 to 200 and the padding is not written, so a 0 found after a copy is a byte
  // that did not come from the pattern.
  void pattern()
  {
    for (int y = 0; y < h.height; ++y)
      for (int x = 0; x < h.width; ++x)
        at(x, y) = static_cast<uint8_t>(1 + (x * 31 + y * 7) % 200);
  }
};

TEST(GdrvBuffer, DibBufferLayout)
{
  struct Case {
    int width;
    int height;
    int pitch;
  };
  // The pitch is the width rounded up to a multiple of 4: 150 gives 152 and 321 gives 324.
  for (const Case& c : {Case{150, 150, 152}, Case{640, 480, 640}, Case{1, 1, 4}, Case{321, 2, 324}}) {
    Buffer b(c.width, c.height);
    EXPECT_EQ(b.h.kind, BUFFER_DIB);
    EXPECT_EQ(b.h.width, c.width);
    EXPECT_EQ(b.h.height, c.height);
    EXPECT_EQ(b.h.pitch, c.pitch);
    ASSERT_NE(b.h.dib, nullptr);
    EXPECT_EQ(b.h.bits, reinterpret_cast<uint8_t*>(b.h.dib) + 1064);
    EXPECT_EQ(b.h.dib->image_size, static_cast<uint32_t>(c.pitch * c.height));
    uint16_t word;
    // The table holds 16-bit indices, so entry 200 is at byte 400 and must hold its own number.
    std::memcpy(&word, reinterpret_cast<uint8_t*>(dib_colour_table(b.h.dib)) + 2 * 200, 2);
    EXPECT_EQ(word, 200) << "identity table";
  }
}

TEST(GdrvBuffer, ApplyPaletteRestoresTheIdentityTable)
{
  Buffer b(8, 8);
  auto* table = reinterpret_cast<uint8_t*>(dib_colour_table(b.h.dib));
  // Every word becomes 0x5555, or 21845, which no index from 0 to 255 can be mistaken for.
  std::memset(table, 0x55, 1024);
  gdrv_apply_palette(&b.h);
  for (int i = 0; i < 256; ++i) {
    uint16_t word;
    std::memcpy(&word, table + 2 * i, 2);
    ASSERT_EQ(word, i);
  }
  BufferHeader memory{};
  ASSERT_EQ(gdrv_create_memory_buffer(&memory, 8, 8, 1), 0);
  gdrv_apply_palette(&memory); // not a DIB: nothing to do
  gdrv_apply_palette(nullptr);
  gdrv_free_buffer(&memory);
}

TEST(GdrvBuffer, MemoryBufferPitch)
{
  struct Case {
    int width;
    int round;
    int pitch;
  };
  // The last argument of the call chooses rounding: with 1 a width of 150 gets pitch 152, with 0
  // it stays 150.
  for (const Case& c : {Case{150, 1, 152}, Case{150, 0, 150}, Case{64, 0, 64}}) {
    BufferHeader h{};
    ASSERT_EQ(gdrv_create_memory_buffer(&h, c.width, 10, c.round), 0);
    EXPECT_EQ(h.kind, BUFFER_MEMORY);
    EXPECT_EQ(h.pitch, c.pitch);
    EXPECT_EQ(h.dib, nullptr);
    std::memset(h.bits, 1, static_cast<size_t>(h.pitch) * 10); // every row is there
    gdrv_free_buffer(&h);
  }
}

TEST(GdrvBuffer, FailedAllocationsAreReported)
{
  if constexpr (BUILD_16)
    GTEST_SKIP() << "the 16-bit build ends through its assertion report instead (win16 tests)";
  BufferHeader h{};
  // A marker value: a failed creation must not write the size it was asked for.
  h.width = 5;
  EXPECT_EQ(gdrv_create_buffer(&h, 70000, 70000), 1);
  EXPECT_EQ(h.dib, nullptr);
  EXPECT_EQ(h.width, 5) << "the other fields stay";
  EXPECT_EQ(gdrv_create_memory_buffer(&h, 70000, 70000, 1), 1);
  EXPECT_EQ(h.bits, nullptr);
  EXPECT_EQ(gdrv_create_memory_buffer(&h, -4, 10, 0), 1);
  EXPECT_EQ(h.kind, BUFFER_EMPTY);
}

TEST(GdrvBuffer, FreeClearsTheHeader)
{
  // Both a null pointer and a header that was never filled are accepted, so callers can free
  // without asking first.
  gdrv_free_buffer(nullptr);
  BufferHeader empty{};
  gdrv_free_buffer(&empty);
  EXPECT_EQ(empty.kind, BUFFER_EMPTY);

  for (int kind : {BUFFER_DIB, BUFFER_MEMORY}) {
    BufferHeader h{};
    ASSERT_EQ(kind == BUFFER_DIB ? gdrv_create_buffer(&h, 30, 20) : gdrv_create_memory_buffer(&h, 30, 20, 1), 0);
    gdrv_free_buffer(&h);
    EXPECT_EQ(h.dib, nullptr);
    EXPECT_EQ(h.bits, nullptr);
    EXPECT_EQ(h.width, 0);
    EXPECT_EQ(h.height, 0);
    EXPECT_EQ(h.pitch, 0);
    EXPECT_EQ(h.kind, BUFFER_EMPTY);
  }
}

TEST(GdrvFill, RectanglesCountRowsFromTheTop)
{
  Buffer b(640, 480);
  // The arguments are width, height, x, y and value. The pitch equals the width of 640, so count()
  // sees no padding here.
  gdrv_fill_rect(&b.h, 640, 480, 0, 0, 9);
  EXPECT_EQ(b.count(9), 640 * 480);

  // y = 0 is the last row in memory, y = height - h the first.
  gdrv_fill_rect(&b.h, 3, 2, 10, 0, 1);
  // Two rows from y = 0 are memory rows 479 and 478; row 477 still holds the earlier 9.
  EXPECT_EQ(b.memory(479, 10), 1);
  EXPECT_EQ(b.memory(478, 12), 1);
  EXPECT_EQ(b.memory(477, 10), 9);
  // y = 480 - 2 puts the rectangle on the bottom two rows, which are memory rows 1 and 0.
  gdrv_fill_rect(&b.h, 3, 2, 10, 478, 2);
  EXPECT_EQ(b.memory(0, 10), 2);
  EXPECT_EQ(b.memory(1, 12), 2);
  EXPECT_EQ(b.memory(2, 10), 9);
  EXPECT_EQ(b.count(1), 6);
  EXPECT_EQ(b.count(2), 6);
}

TEST(GdrvFill, TouchesOnlyTheWidthOfEachRowAndClipsToTheBuffer)
{
  struct Case {
    const char* name;
    int w, h, x, y;
    int filled;
  };
  // The filled count is the part inside the buffer: 30 x 20 at (-10, -5) keeps 20 x 15. In the
  // last case the right edge is -0x7FFFFFFF + 0x7FFFFFFF = 0, and as that edge is exclusive
  // nothing is filled.
  const Case cases[] = {
      {"whole 150 x 150", 150, 150, 0, 0, 150 * 150},
      {"past the right and bottom", 100, 100, 100, 100, 50 * 50},
      {"before the left and top", 30, 20, -10, -5, 20 * 15},
      {"empty width", 0, 10, 5, 5, 0},
      {"negative height", 10, -3, 5, 5, 0},
      {"wholly outside", 10, 10, 150, 0, 0},
      {"huge", 0x7FFFFFFF, 0x7FFFFFFF, -5, -5, 150 * 150},
      {"ending before the left edge", 0x7FFFFFFF, 10, -0x7FFFFFFF, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer b(150, 150);
    gdrv_fill_rect(&b.h, c.w, c.h, c.x, c.y, 4);
    EXPECT_EQ(b.count(4), c.filled);
    // Columns 150 and 151 exist only as padding, since the pitch is 152.
    for (int y = 0; y < 150; ++y)
      EXPECT_EQ(b.at(150, y) | b.at(151, y), 0) << "padding of row " << y;
  }
}

TEST(GdrvCopy, CopiesBetweenBuffersOfOwnPitch)
{
  Buffer src(150, 150), dst(640, 480);
  src.pattern();
  // Destination size and corner come first, then the source and its corner. The pitches are 152
  // and 640, so each side has to step by its own.
  gdrv_copy_rect(&dst.h, 150, 150, 300, 200, &src.h, 0, 0);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 150; ++x)
      ASSERT_EQ(dst.at(300 + x, 200 + y), src.at(x, y));
  EXPECT_EQ(dst.count(0), 640 * 480 - 150 * 150);

  // Back into a clean 150 x 150 buffer: the padding stays untouched.
  Buffer back(150, 150);
  gdrv_copy_rect(&back.h, 150, 150, 0, 0, &dst.h, 300, 200);
  for (int y = 0; y < 150; ++y) {
    ASSERT_EQ(back.at(0, y), src.at(0, y));
    ASSERT_EQ(back.at(150, y) | back.at(151, y), 0);
  }
}

TEST(GdrvCopy, ClipsAgainstBothBuffers)
{
  Buffer src(20, 10), dst(30, 30);
  src.pattern();
  // 20 x 10 from (-5, -2) of the source to (25, 27) of the destination: the source
  // clip starts the copy at source (0, 0) = destination (30, 29), wholly outside.
  gdrv_copy_rect(&dst.h, 20, 10, 25, 27, &src.h, -5, -2);
  EXPECT_EQ(dst.count(0), 30 * 32);
  // From source (-5, -2) to destination (0, 0): source (0, 0) lands at (5, 2).
  gdrv_copy_rect(&dst.h, 20, 10, 0, 0, &src.h, -5, -2);
  // Cutting 5 columns and 2 rows from the source leaves 15 x 8 pixels, which fill destination
  // columns 5 to 19 and rows 2 to 9.
  EXPECT_EQ(dst.at(5, 2), src.at(0, 0));
  EXPECT_EQ(dst.at(19, 9), src.at(14, 7));
  EXPECT_EQ(dst.count(0), 30 * 32 - 15 * 8);
}

TEST(GdrvCopy, WithinOneBufferReadsEachRowBeforeOverwritingIt)
{
  // Source and destination rows overlap in both directions. Moving down by 3 writes rows 6 to 15
  // while 6 to 12 are still source rows, so copying from the top would read overwritten data;
  // moving up needs the opposite order.
  for (int shift : {3, -3}) {
    Buffer b(16, 16), reference(16, 16);
    b.pattern();
    reference.pattern();
    gdrv_copy_rect(&b.h, 10, 10, 3, 3 + shift, &b.h, 3, 3);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        ASSERT_EQ(b.at(3 + x, 3 + shift + y), reference.at(3 + x, 3 + y)) << shift;
  }
}

TEST(GdrvCopy, TransparentCopySkipsZero)
{
  // A new buffer is all 0, so this source is entirely transparent until two pixels are set below.
  Buffer src(8, 8), dst(8, 8);
  gdrv_fill_rect(&dst.h, 8, 8, 0, 0, 5);
  gdrv_copy_rect_transparent(&dst.h, 8, 8, 0, 0, &src.h, 0, 0);
  EXPECT_EQ(dst.count(5), 64) << "an all-0 source leaves the destination";
  src.at(2, 3) = 7;
  src.at(7, 7) = 1;
  gdrv_copy_rect_transparent(&dst.h, 8, 8, 0, 0, &src.h, 0, 0);
  EXPECT_EQ(dst.at(2, 3), 7);
  EXPECT_EQ(dst.at(7, 7), 1);
  EXPECT_EQ(dst.count(5), 62);
}

TEST(GdrvFlip, TurnsRowsAround)
{
  Buffer one(5, 1);
  one.pattern();
  // Eight bytes are the whole padded row of a 5-pixel picture; a single row has nothing to swap
  // with.
  std::vector<uint8_t> before(one.h.bits, one.h.bits + 8);
  gdrv_flip_vertical(&one.h);
  EXPECT_EQ(std::vector<uint8_t>(one.h.bits, one.h.bits + 8), before);

  // Five rows leave a middle one that must stay in place.
  Buffer odd(6, 5), reference(6, 5);
  odd.pattern();
  reference.pattern();
  gdrv_flip_vertical(&odd.h);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x)
      ASSERT_EQ(odd.at(x, y), reference.at(x, 4 - y));
  // Flipping twice must restore the picture; the comparison covers 8 bytes a row, padding
  // included.
  gdrv_flip_vertical(&odd.h);
  EXPECT_EQ(std::memcmp(odd.h.bits, reference.h.bits, 8 * 5), 0);
}

} // namespace
