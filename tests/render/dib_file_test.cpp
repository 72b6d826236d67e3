// Bitmap files and resources read into DIBs, DIBs written as files, copies, and the
// pixel translations with their run-length walks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/global_mem.h"
#include "platform/resource_data.h"
#include "render/dib.h"
#include "tests/platform_core/temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, as bitmap files store numbers. Higher bits are dropped, so a negative size
// passed as unsigned keeps its low 16 bits.
void put16(Bytes& b, uint32_t v)
{
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(Bytes& b, uint32_t v)
{
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A bitmap file as writers make them: an optional file header, an information header
// (12 bytes for the core form, else 40 or longer), the colour table and the bits.
struct BmpFile {
  uint32_t header_size = 40;
  int32_t width = 4;
  int32_t height = 2;
  uint16_t bit_count = 8;
  uint32_t compression = BI_RGB;
  // Also written as 0 or too small, since the reader has to work out the real size from the rows.
  uint32_t image_size = 0;
  // 0 stands for the full table that the bit count allows.
  uint32_t colours_used = 0;
  Bytes table; // entries as the header form stores them
  Bytes bits;
  // False gives the packed form without the 14 bytes in front, as used for resources.
  bool file_header = true;

  Bytes bytes() const
  {
    Bytes info;
    put32(info, header_size);
    // The core form keeps width and height in 16 bits and ends after the bit count, so it has no
    // compression, size or colour fields.
    if (header_size == 12) {
      put16(info, static_cast<uint32_t>(width));
      put16(info, static_cast<uint32_t>(height));
      put16(info, 1);
      put16(info, bit_count);
    }
    else {
      put32(info, static_cast<uint32_t>(width));
      put32(info, static_cast<uint32_t>(height));
      put16(info, 1);
      put16(info, bit_count);
      put32(info, compression);
      put32(info, image_size);
      put32(info, 2835);
      put32(info, 2835);
      put32(info, colours_used);
      put32(info, 0);
      // For 40 bytes this changes nothing. A longer header is filled with a value that is not
      // zero, so a reader that takes the table from byte 40 gets wrong colours. A header_size
      // below 40 cuts the fields off.
      info.resize(header_size, 0xEE); // the fields of longer headers
    }
    info.insert(info.end(), table.begin(), table.end());
    Bytes out;
    if (file_header) {
      out.push_back('B');
      out.push_back('M');
      put32(out, static_cast<uint32_t>(14 + info.size() + bits.size()));
      put32(out, 0);
      // Where the bits begin, counted from the file's start: 14 + 40 + 8 = 62 for a plain header
      // with two colours.
      put32(out, static_cast<uint32_t>(14 + info.size()));
    }
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
  }
};

Bytes quads(std::initializer_list<uint32_t> rgb)
{
  Bytes b;
  for (uint32_t c : rgb)
    put32(b, c); // 0x00RRGGBB is blue, green, red, 0 in memory
  return b;
}

// Reads an entry back in the notation that quads takes, so expected and stored colours compare
// directly.
uint32_t table_rgb(DibInfoHeader* dib, int i)
{
  const DibColour& c = dib_colour_table(dib)[i];
  return uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue;
}

class DibFileTest : public ::testing::Test {
protected:
  // Sends the bytes through a real file. A result that is not null belongs to the caller, who
  // gives it back with dib_free.
  DibInfoHeader* read(const Bytes& file)
  {
    folder.write("x.bmp", std::string(file.begin(), file.end()));
    return dib_read_file((folder / "x.bmp").c_str());
  }
  TempFolder folder;
};

TEST_F(DibFileTest, HeaderFormsBecomeOneFortyByteHeaderWithItsTable)
{
  struct Case {
    const char* what;
    BmpFile file;
    uint32_t colours_used;
    uint32_t image_size;
    std::vector<uint32_t> colours;
  };
  // The three-byte entries are blue, green, red, so 0x10, 0x20, 0x30 becomes 0x302010. Rows are
  // filled up to 4 bytes, so two rows of 8 one-bit pixels take 8 bytes.
  BmpFile core{12, 8, 2, 1, BI_RGB, 0, 0, {0x10, 0x20, 0x30, 0xF0, 0xE0, 0xD0}, {0xA5, 0, 0, 0, 0x5A, 0, 0, 0}};
  BmpFile bare{40, 3, 2, 8, BI_RGB, 0, 3, quads({0x112233, 0x445566, 0x778899}), Bytes(8, 2), false};
  // Five pixels of 4 bits need 20 bits, or 3 bytes, and are padded to the 4 given as the image
  // size.
  BmpFile v4{108, 5, 1, 4, BI_RGB, 4, 2, quads({0xFF0000, 0x00FF00}), {0x01, 0x10, 0x10, 0}};
  BmpFile full{40, 2, 2, 8, BI_RGB, 0, 0, {}, Bytes(8, 7)};
  for (int i = 0; i < 256; ++i)
    put32(full.table, 0x404040);
  // A negative height marks rows stored from the top and must survive reading. The size counts its
  // magnitude: 2 * 3 = 6 bytes are padded to 8, and three rows make 24.
  BmpFile top_down{40, 2, -3, 24, BI_RGB, 0, 0, {}, Bytes(24, 9)};
  // Three masks of 4 bytes take the place of the colour table, and the colour count stays 0.
  BmpFile masks{40, 2, 1, 16, BI_BITFIELDS, 4, 0, {0, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0}, {1, 2, 3, 4}};
  // The header claims 3 bytes, but 5 pixels padded to 8, times two rows, need 16.
  BmpFile short_size{40, 5, 2, 8, BI_RGB, 3, 1, quads({0x010203}), Bytes(16, 1)};
  const Case cases[] = {
      {"core header, three-byte colours", core, 2, 8, {0x302010, 0xD0E0F0}},
      {"no file header", bare, 3, 8, {0x112233, 0x445566, 0x778899}},
      {"longer header: the table behind all of it", v4, 2, 4, {0xFF0000, 0x00FF00}},
      {"colours used 0 is the full table", full, 256, 8, {0x404040}},
      {"top-down rows", top_down, 0, 24, {}},
      {"colour masks", masks, 0, 4, {}},
      {"an image size below the rows' is raised", short_size, 1, 16, {0x010203}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DibInfoHeader* dib = read(c.file.bytes());
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->size, 40u);
    EXPECT_EQ(dib->width, c.file.width);
    EXPECT_EQ(dib->height, c.file.height);
    EXPECT_EQ(dib->bit_count, c.file.bit_count);
    EXPECT_EQ(dib->colours_used, c.colours_used);
    EXPECT_EQ(dib->image_size, c.image_size);
    // A case may list fewer colours than the table has; the full one checks its first entry and
    // the count of 256.
    for (size_t i = 0; i < c.colours.size(); ++i) {
      EXPECT_EQ(table_rgb(dib, static_cast<int>(i)), c.colours[i]) << "entry " << i;
      // Core entries have no fourth byte to copy, so the reader has to set it.
      EXPECT_EQ(dib_colour_table(dib)[i].reserved, 0);
    }
    EXPECT_EQ(std::memcmp(dib_bits(dib), c.file.bits.data(), c.image_size), 0);
    if (c.file.compression == BI_BITFIELDS) {
      EXPECT_EQ(std::memcmp(dib_colour_table(dib), c.file.table.data(), 12), 0) << "the masks are kept";
    }
    // GlobalHandle knows a block by its first address alone, so this also shows that the DIB
    // starts its block.
    EXPECT_NE(win::GlobalHandle(dib), nullptr) << "a movable block of its own";
    dib_free(dib);
  }
}

TEST_F(DibFileTest, InconsistentFilesAreRefusedAndLeaveNothingAllocated)
{
  BmpFile good{40, 4, 2, 8, BI_RGB, 0, 2, quads({1, 2}), Bytes(8, 0)};
  // The unchanged file is accepted, so a refusal below comes from the one thing a case alters.
  ASSERT_NE(read(good.bytes()), nullptr);
  struct Case {
    const char* what;
    BmpFile file;
  };
  // Works on a copy, so the changes of different cases do not add up.
  auto with = [&good](auto change) {
    BmpFile f = good;
    change(f);
    return f;
  };
  // Several cases aim at sums that wrap in 32 bits: 40 + 8 + 0xFFFFFFF0 would come out as 32 and
  // look small enough. Others are short by little: the two rows need 8 bytes and get 7. The table
  // case claims 200 entries, or 800 bytes, where 8 are present.
  const Case cases[] = {
      {"negative width", with([](BmpFile& f) { f.width = -4; })},
      {"no rows", with([](BmpFile& f) { f.height = 0; })},
      {"more than 256 colours", with([](BmpFile& f) { f.colours_used = 257; })},
      {"a huge image size", with([](BmpFile& f) { f.image_size = 0xFFFFFFF0; })},
      {"rows that overflow", with([](BmpFile& f) { f.width = 0x7FFFFFFF; f.bit_count = 32; f.colours_used = 0; f.table.clear(); })},
      {"bits beyond the end", with([](BmpFile& f) { f.bits.resize(7); })},
      {"a table cut short", with([](BmpFile& f) { f.colours_used = 200; f.bits.clear(); })},
      {"RLE4 with 8 bits", with([](BmpFile& f) { f.compression = BI_RLE4; })},
      {"masks with 8 bits", with([](BmpFile& f) { f.compression = BI_BITFIELDS; })},
      {"an unknown compression", with([](BmpFile& f) { f.compression = 4; })},
      {"2 bits a pixel", with([](BmpFile& f) { f.bit_count = 2; })},
      {"a header of 20 bytes", with([](BmpFile& f) { f.header_size = 20; })},
      {"a header beyond any known", with([](BmpFile& f) { f.header_size = 4096; })},
  };
  // Taken after the good file was read, so the count shows just what the refused reads leave
  // behind.
  const int blocks = win::test::global_blocks_in_use();
  for (const Case& c : cases) {
    EXPECT_EQ(read(c.file.bytes()), nullptr) << c.what;
    EXPECT_EQ(win::test::global_blocks_in_use(), blocks) << c.what;
  }
  // Files cut anywhere are refused too.
  const Bytes whole = good.bytes();
  // The whole file has 14 + 40 + 8 + 8 = 70 bytes. Lengths from 0 to 69 end it in the file header,
  // the information header, the table and the bits in turn.
  for (size_t n = 0; n < whole.size(); ++n) {
    EXPECT_EQ(read(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n))), nullptr) << n << " bytes";
    EXPECT_EQ(win::test::global_blocks_in_use(), blocks);
  }
  EXPECT_EQ(dib_read_file((folder / "missing.bmp").c_str()), nullptr);
}

TEST_F(DibFileTest, NoMemoryForTheBitsLeavesNothingAllocated)
{
  BmpFile big{40, 400, 100, 8, BI_RGB, 0, 2, quads({1, 2}), Bytes(40000, 3)};
  const int blocks = win::test::global_blocks_in_use();
  // Header and table take 48 bytes and are within the limit, while the 40000 bytes of bits are
  // not. The failure therefore has to clean up whatever was taken before the bits.
  win::test::set_global_alloc_limit(1000);
  EXPECT_EQ(read(big.bytes()), nullptr);
  // Lifted before the count is checked, so a failing check cannot leave the limit behind for other
  // tests.
  win::test::set_global_alloc_limit(0);
  EXPECT_EQ(win::test::global_blocks_in_use(), blocks);
}

TEST_F(DibFileTest, ReadHeaderLeavesTheFileAtTheBits)
{
  // Bits placed further on than the table's end, as the file header's offset says.
  BmpFile f{40, 4, 1, 8, BI_RGB, 0, 1, quads({0xABCDEF}), {}};
  Bytes file = f.bytes();
  // The file built so far has 14 + 40 + 4 = 58 bytes, so the offset becomes 64. It goes into the
  // field at byte 10 of the file header.
  const uint32_t offset = static_cast<uint32_t>(file.size()) + 6;
  std::memcpy(file.data() + 10, &offset, 4);
  // Six zeros fill the gap from 58 to 63, and the bits follow. A reader that stayed behind the
  // table would read zeros instead of 9, 8, 7, 6.
  file.insert(file.end(), {0, 0, 0, 0, 0, 0, 9, 8, 7, 6});
  folder.write("x.bmp", std::string(file.begin(), file.end()));
  const win::HFILE h = win::_lopen((folder / "x.bmp").c_str(), win::OF_READ);
  DibInfoHeader* dib = dib_read_header(h);
  ASSERT_NE(dib, nullptr);
  uint8_t bits[4] = {};
  EXPECT_EQ(win::_lread(h, bits, 4), 4u);
  EXPECT_EQ(bits[0], 9);
  EXPECT_EQ(bits[3], 6);
  // The handle stays open after the header is read, and closing it is left to the caller.
  win::_lclose(h);
  dib_free(dib);
}

TEST_F(DibFileTest, WrittenFilesReadBackWhole)
{
  // 33 pixels of 4 bits need 17 bytes and are padded to 20, so ten rows take 200. The table has 16
  // entries of 4 bytes, 64 in all.
  DibInfoHeader* dib = dib_create(4, 33, 10);
  // Padding bytes are filled as well, as the comparison below covers them.
  for (uint32_t i = 0; i < dib->image_size; ++i)
    dib_bits(dib)[i] = static_cast<uint8_t>(i * 7);
  ASSERT_EQ(dib_write_file(dib, (folder / "w.bmp").c_str()), 1);
  const std::string file = folder.read("w.bmp");
  ASSERT_EQ(file.size(), 14u + 40 + 64 + 200);
  EXPECT_EQ(file.substr(0, 2), "BM");
  uint32_t size = 0, offset = 0;
  std::memcpy(&size, file.data() + 2, 4);
  std::memcpy(&offset, file.data() + 10, 4);
  EXPECT_EQ(size, file.size());
  EXPECT_EQ(offset, 14u + 40 + 64);

  DibInfoHeader* back = dib_read_file((folder / "w.bmp").c_str());
  ASSERT_NE(back, nullptr);
  // One comparison is enough because header, table and bits lie one behind the other in the block.
  EXPECT_EQ(std::memcmp(back, dib, 40 + 64 + 200), 0);
  dib_free(back);

  // Null and a folder that does not exist both give 0, where a finished write gives 1.
  EXPECT_EQ(dib_write_file(nullptr, (folder / "n.bmp").c_str()), 0);
  EXPECT_EQ(dib_write_file(dib, (folder / "no-such-folder/w.bmp").c_str()), 0);
  dib_free(dib);
}

TEST(DibCopy, CopiesHeaderTableMasksAndBits)
{
  DibInfoHeader* dib = dib_create(8, 5, 3);
  // The last byte is marked so that a copy that stops short shows.
  dib_bits(dib)[dib->image_size - 1] = 77;
  DibInfoHeader* copy = dib_copy(dib);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, dib);
  // 256 entries of 4 bytes make the 1024. The rows of 5 pixels are padded to 8.
  EXPECT_EQ(std::memcmp(copy, dib, 40 + 1024 + dib->image_size), 0);
  dib_free(copy);
  dib_free(dib);

  DibInfoHeader* masked = dib_create(16, 2, 2);
  masked->compression = BI_BITFIELDS;
  const uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};
  std::memcpy(dib_colour_table(masked), masks, 12);
  dib_bits(masked)[masked->image_size - 1] = 5;
  DibInfoHeader* masked_copy = dib_copy(masked);
  // The 12 bytes of masks stand where a table would be, with the rows directly behind them.
  EXPECT_EQ(std::memcmp(masked_copy, masked, 40 + 12 + masked->image_size), 0);
  dib_free(masked_copy);
  dib_free(masked);

  EXPECT_EQ(dib_copy(nullptr), nullptr);
  const int blocks = win::test::global_blocks_in_use();
  // Less than the 40 bytes of the header alone, so no DIB can be made however small it is.
  win::test::set_global_alloc_limit(16);
  DibInfoHeader* small = dib_create(8, 2, 2);
  EXPECT_EQ(small, nullptr) << "no memory";
  win::test::set_global_alloc_limit(0);
  EXPECT_EQ(win::test::global_blocks_in_use(), blocks);
}

TEST(DibReadFile, FallsBackToTheProgramsBitmapResource)
{
  // Two pixels of one bit still fill 4 bytes a row, so the second row starts at byte 4 of the bits
  // with 0x40.
  BmpFile packed{40, 2, 2, 1, BI_RGB, 0, 0, quads({0x000000, 0xFFFFFF}), {0x80, 0, 0, 0, 0x40, 0, 0, 0}, false};
  const Bytes data = packed.bytes();
  ASSERT_TRUE(win::RegisterBitmapResource("Logo", data));
  // Colours used 0: the rows lie behind the two entries, so the field is filled in a copy.
  DibInfoHeader* dib = dib_read_file("LOGO");
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(dib->colours_used, 2u);
  EXPECT_EQ(dib->image_size, 8u);
  EXPECT_EQ(dib_bits(dib)[4], 0x40);
  // The filled-in copy is a block of its own, which dib_free gives back.
  EXPECT_NE(win::GlobalHandle(dib), nullptr);
  dib_free(dib);

  // With the colour count and the image size both given, nothing has to be filled in and no copy
  // is made.
  packed.colours_used = 2;
  packed.image_size = 8;
  const Bytes filled = packed.bytes();
  // Registering the name again replaces the first data.
  ASSERT_TRUE(win::RegisterBitmapResource("Logo", filled));
  DibInfoHeader* own = dib_read_file("logo");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(win::GlobalHandle(own), nullptr) << "the resource's own data";
  EXPECT_EQ(dib_bits(own)[4], 0x40);
  dib_free(own); // leaves the resource alone
  // The same address comes back, so the data is still registered and usable after dib_free.
  EXPECT_EQ(dib_read_file("logo"), own);

  // 55 bytes where header, table and rows need 40 + 8 + 8 = 56.
  ASSERT_TRUE(win::RegisterBitmapResource("Cut", Bytes(filled.begin(), filled.end() - 1)));
  EXPECT_EQ(dib_read_file("cut"), nullptr) << "rows beyond the resource's end";
  EXPECT_EQ(dib_read_file("nothing"), nullptr);
  // Registered resources are shared by the program, so they are removed for the tests that follow.
  win::test::clear_data_resources();
}

// The translation table of the walks: value v becomes v + 0x40 (8 bits) or 15 - v (4 bits).
DibPixelTable plus_40()
{
  DibPixelTable t{};
  // The sum wraps from 0xC0 on; the pixel values used below go up to 0xBF, which becomes 0xFF.
  for (int i = 0; i < 256; ++i)
    t[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 0x40);
  return t;
}

DibPixelTable reverse_nibble()
{
  // Entries from 16 on stay 0, so a walk that looked up a whole byte instead of its two halves
  // would give wrong results.
  DibPixelTable t{};
  for (int i = 0; i < 16; ++i)
    t[static_cast<size_t>(i)] = static_cast<uint8_t>(15 - i);
  return t;
}

TEST(DibMapPixels, PackedRows)
{
  Bytes eight{0, 1, 0xBF, 0x10};
  // Three of the four bytes are given, so the last keeps its 0x10.
  dib_map_pixels_8(eight.data(), 3, plus_40());
  EXPECT_EQ(eight, (Bytes{0x40, 0x41, 0xFF, 0x10})) << "the byte count bounds the walk";
  Bytes four{0x01, 0xF3, 0x77};
  // The count is in bytes, two pixels each: 0xF3 becomes 15 - 15 = 0 and 15 - 3 = 12, or 0x0C.
  dib_map_pixels_4(four.data(), 2, reverse_nibble());
  EXPECT_EQ(four, (Bytes{0xFE, 0x0C, 0x77}));
}

TEST(DibMapPixels, RunLengthWalksTranslateOnlyPixelValues)
{
  struct Case {
    const char* what;
    Bytes rle8;
    Bytes rle8_after;
    Bytes rle4;
    Bytes rle4_after;
  };
  // A stream is made of pairs, a count and a value. A count of 0 is an escape: 0 ends the line, 1
  // ends the bitmap, 2 is followed by two offsets, and 3 or more announces that many plain pixels,
  // padded to an even number of bytes. Three pixels are thus 3 bytes and a pad in 8 bits, but 2
  // bytes without a pad in 4 bits, where the unused last half is translated too: 0x30 becomes
  // 0xCF. Offsets mistaken for a pair would turn 5, 1 into 5, 0x41.
  const Case cases[] = {
      {"encoded run", {3, 0x05}, {3, 0x45}, {3, 0x12}, {3, 0xED}},
      {"end of line passes", {0, 0, 2, 0x01}, {0, 0, 2, 0x41}, {0, 0, 2, 0x01}, {0, 0, 2, 0xFE}},
      {"end of bitmap stops the walk", {0, 1, 2, 0x01}, {0, 1, 2, 0x01}, {0, 1, 2, 0x01}, {0, 1, 2, 0x01}},
      {"delta passes its two offsets", {0, 2, 5, 1, 1, 0x02}, {0, 2, 5, 1, 1, 0x42},
       {0, 2, 5, 1, 1, 0x02}, {0, 2, 5, 1, 1, 0xFD}},
      {"absolute run, odd: pad byte passed", {0, 3, 1, 2, 3, 0xAA, 1, 0x00}, {0, 3, 0x41, 0x42, 0x43, 0xAA, 1, 0x40},
       {0, 3, 0x12, 0x30, 1, 0x00}, {0, 3, 0xED, 0xCF, 1, 0xFF}},
      {"absolute run of 5 nibbles: three bytes and a pad", {}, {},
       {0, 5, 0x12, 0x34, 0x50, 0xAA, 1, 0x00}, {0, 5, 0xED, 0xCB, 0xAF, 0xAA, 1, 0xFF}},
      {"absolute run, even", {0, 4, 1, 2, 3, 4, 0, 1}, {0, 4, 0x41, 0x42, 0x43, 0x44, 0, 1},
       {0, 4, 0x12, 0x34, 0, 1}, {0, 4, 0xED, 0xCB, 0, 1}},
      {"absolute run cut by the end", {0, 9, 1, 2}, {0, 9, 0x41, 0x42}, {0, 9, 0x12}, {0, 9, 0xED}},
      {"delta cut by the end", {1, 0, 0, 2, 7}, {1, 0x40, 0, 2, 7}, {1, 0, 0, 2, 7}, {1, 0xFF, 0, 2, 7}},
      {"a lone count byte at the end", {1, 1, 4}, {1, 0x41, 4}, {1, 1, 4}, {1, 0xFE, 4}},
      {"no end code: the buffer's end", {2, 3, 2, 4}, {2, 0x43, 2, 0x44}, {2, 3, 2, 4}, {2, 0xFC, 2, 0xFB}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A guard byte behind the stream must survive: the walk ends at the byte count.
    Bytes eight = c.rle8;
    eight.push_back(0x99);
    // The case of 5 nibbles has no 8-bit stream, so this call also covers a byte count of 0, where
    // the guard is all there is.
    dib_map_pixels_rle8(eight.data(), static_cast<uint32_t>(c.rle8.size()), plus_40());
    EXPECT_EQ(Bytes(eight.begin(), eight.end() - 1), c.rle8_after);
    EXPECT_EQ(eight.back(), 0x99);
    Bytes four = c.rle4;
    four.push_back(0x99);
    dib_map_pixels_rle4(four.data(), static_cast<uint32_t>(c.rle4.size()), reverse_nibble());
    EXPECT_EQ(Bytes(four.begin(), four.end() - 1), c.rle4_after);
    EXPECT_EQ(four.back(), 0x99);
  }
}

} // namespace
