/*
 * Checks DIB creation and colour table writing against fixed sizes and byte offsets. A DIB is one
 * block: 40 header bytes, then the colour table, then the rows, and the tests reach the parts
 * through dib_colour_table and dib_bits. The same table bytes are read either as 4-byte colours or
 * as 16-bit indices, depending on the form given to dib_set_colour_table. Each block is held by a
 * smart pointer, so it is released even when an ASSERT leaves a test early.
 */
#include "render/dib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// unique_ptr does not call its deleter for a null pointer, so a refused dib_create never reaches
// dib_free.
struct DibDeleter {
  void operator()(DibInfoHeader* dib) const { dib_free(dib); }
};
using DibPtr = std::unique_ptr<DibInfoHeader, DibDeleter>;

// Word i starts at byte 2 * i, so word 200 lies at byte 400. Copying with memcpy avoids reading
// DibColour storage through a pointer of another type.
uint16_t table_word(DibInfoHeader* dib, int i)
{
  uint16_t w;
  std::memcpy(&w, reinterpret_cast<uint8_t*>(dib_colour_table(dib)) + 2 * i, sizeof w);
  return w;
}

TEST(DibCreate, HeaderRowsAndColourTable)
{
  struct Case {
    int bits;
    int width;
    int height;
    uint32_t row_bytes;
    uint32_t colours_used;
  };
  // Rows are rounded up to whole 32-bit units: 33 pixels of 4 bits are 132 bits, which take 160
  // bits or 20 bytes. For 24 and 1 bits no table entries are expected, so the rows start at byte
  // 40.
  const Case cases[] = {
      {8, 640, 480, 640, 256}, {8, 150, 150, 152, 256}, {4, 33, 10, 20, 16}, {24, 10, 10, 32, 0}, {1, 7, 3, 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.width << " x " << c.height);
    DibPtr dib(dib_create(c.bits, c.width, c.height));
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->size, 40u);
    EXPECT_EQ(dib->width, c.width);
    EXPECT_EQ(dib->height, c.height);
    EXPECT_EQ(dib->planes, 1);
    EXPECT_EQ(dib->bit_count, c.bits);
    EXPECT_EQ(dib->compression, BI_RGB);
    EXPECT_EQ(dib->image_size, c.row_bytes * static_cast<uint32_t>(c.height));
    EXPECT_EQ(dib->colours_used, c.colours_used);
    EXPECT_EQ(dib->colours_important, 0u);
    EXPECT_EQ(dib_row_bytes(c.width, c.bits), c.row_bytes);
    EXPECT_EQ(dib_bits(dib.get()), reinterpret_cast<uint8_t*>(dib.get()) + 40 + 4 * c.colours_used);
    // The whole image is there and zero-filled.
    const uint8_t* bits = dib_bits(dib.get());
    // Steps of 97 sample changing columns from row to row; the last byte is checked apart because
    // the steps can miss it.
    for (uint32_t i = 0; i < dib->image_size; i += 97)
      ASSERT_EQ(bits[i], 0);
    EXPECT_EQ(bits[dib->image_size - 1], 0);
  }
}

TEST(DibCreate, EightBitTableRepeatsTheSixteenStandardColours)
{
  DibPtr dib(dib_create(8, 640, 480));
  ASSERT_NE(dib, nullptr);
  const DibColour* table = dib_colour_table(dib.get());
  struct Expect {
    int index;
    DibColour colour;
  };
  // DibColour lists blue first, so entry 1 is dark red and entry 12 is bright blue.
  for (const Expect& e : {Expect{0, {0, 0, 0, 0}}, Expect{1, {0, 0, 128, 0}}, Expect{7, {192, 192, 192, 0}},
                          Expect{9, {0, 0, 255, 0}}, Expect{12, {255, 0, 0, 0}}, Expect{15, {255, 255, 255, 0}}}) {
    // Sixteen copies of sixteen colours fill the 256 entries: colour 9 is expected at 9, 25 and so
    // on up to 249.
    for (int copy = 0; copy < 16; ++copy) {
      const DibColour& got = table[16 * copy + e.index];
      EXPECT_EQ(std::memcmp(&got, &e.colour, 4), 0) << "entry " << 16 * copy + e.index;
    }
  }
  // 40 header bytes plus 256 entries of 4 bytes.
  EXPECT_EQ(dib_bits(dib.get()) - reinterpret_cast<uint8_t*>(dib.get()), 1064);
}

TEST(DibCreate, RefusesSizesItCannotHold)
{
  struct Case {
    int bits;
    int width;
    int height;
  };
  // 70000 x 70000 bytes are 4,900,000,000, more than 32 bits hold; wrapped arithmetic would yield
  // 605,032,704 and a block far too small.
  for (const Case& c : {Case{8, 70000, 70000}, Case{32, 0x7FFFFFFF, 2}, Case{8, -1, 10}, Case{8, 10, -1},
                        Case{0, 10, 10}, Case{-8, 10, 10}}) {
    EXPECT_EQ(dib_create(c.bits, c.width, c.height), nullptr) << c.bits << " " << c.width << " " << c.height;
  }
}

TEST(DibSetColourTable, IndexFormsWriteTheWordsAndIgnoreThePalette)
{
  LogPalette palette{0x300, 256, {}};
  palette.entries.fill({1, 2, 3, 0});
  for (int form : {DIB_PAL_COLORS, DIB_PAL_INDICES}) {
    DibPtr dib(dib_create(8, 16, 16));
    EXPECT_EQ(dib_set_colour_table(dib.get(), &palette, form), 1);
    for (int i = 0; i < 256; ++i)
      ASSERT_EQ(table_word(dib.get(), i), i);
  }
}

TEST(DibSetColourTable, ColourFormCopiesThePalette)
{
  LogPalette palette{0x300, 256, {}};
  // The flags byte is 4 on purpose: the table's reserved byte must still come out as 0.
  for (int i = 0; i < 256; ++i)
    palette.entries[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7, 4};
  DibPtr dib(dib_create(8, 16, 16));
  EXPECT_EQ(dib_set_colour_table(dib.get(), &palette, DIB_RGB_COLORS), 1);
  const DibColour* table = dib_colour_table(dib.get());
  EXPECT_EQ(table[200].red, 200);
  EXPECT_EQ(table[200].green, 55);
  EXPECT_EQ(table[200].blue, 7);
  EXPECT_EQ(table[200].reserved, 0);

  // Without a palette the 20 colours of the stock palette; the rest stays.
  DibPtr stock(dib_create(8, 16, 16));
  EXPECT_EQ(dib_set_colour_table(stock.get(), nullptr, DIB_RGB_COLORS), 1);
  const DibColour* t = dib_colour_table(stock.get());
  EXPECT_EQ(t[8].red, 192);
  EXPECT_EQ(t[8].green, 220);
  EXPECT_EQ(t[19].red, 255);
  EXPECT_EQ(t[20].red, 0);
  EXPECT_EQ(t[20].green, 0);
  EXPECT_EQ(t[20].blue, 128); // entry 20 of the standard repetition: dark blue
}

TEST(DibSetColourTable, NoColoursNoDib)
{
  DibPtr dib(dib_create(24, 4, 4));
  std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(dib.get()),
                              reinterpret_cast<uint8_t*>(dib.get()) + 40 + 1024);
  // A DIB without a colour table counts as success and stays as it is, while a null DIB gives 0.
  EXPECT_EQ(dib_set_colour_table(dib.get(), nullptr, DIB_PAL_COLORS), 1);
  EXPECT_EQ(std::memcmp(before.data(), dib.get(), before.size()), 0);
  EXPECT_EQ(dib_set_colour_table(nullptr, nullptr, DIB_PAL_COLORS), 0);
}

} // namespace
