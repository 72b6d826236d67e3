// The DIB operations over the emulated display: copies at any size, bitmaps both ways,
// remapping to palettes, palettes from DIBs and the identity palette.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <tuple>

#include "dib_pixels.h"
#include "display_window.h"
#include "platform/gdi/dc.h"
#include "platform/global_mem.h"
#include "platform/ui_test.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "render/dib_gdi.h"
#include "win16/flavour.h"

namespace {

// Packs a table entry as 0xRRGGBB without its fourth byte, the same form entries_of and shown
// return, so colours from tables, palettes and the screen compare directly.
uint32_t rgb(const DibColour& c) { return uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue; }

// Squared distance between two 0xRRGGBB colours. Leaving out the root keeps it exact and does not
// change which colour is nearest; the largest result, 3 * 255 * 255 = 195075, fits an int easily.
int distance(uint32_t a, uint32_t b)
{
  const int dr = static_cast<int>(a >> 16 & 0xFF) - static_cast<int>(b >> 16 & 0xFF);
  const int dg = static_cast<int>(a >> 8 & 0xFF) - static_cast<int>(b >> 8 & 0xFF);
  const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

// Takes 0xRRGGBB colours and keeps their order, so index i of the palette is colours[i]. The
// caller owns the result and has to delete it with DeleteObject.
win::HPALETTE palette_of(const std::vector<uint32_t>& colours)
{
  win::LOGPALETTE lp{0x300, static_cast<win::WORD>(colours.size()), {}};
  for (size_t i = 0; i < colours.size(); ++i)
    lp.palPalEntry[i] = {static_cast<uint8_t>(colours[i] >> 16), static_cast<uint8_t>(colours[i] >> 8),
                         static_cast<uint8_t>(colours[i]), 0};
  return win::CreatePalette(&lp);
}

std::vector<uint32_t> entries_of(win::HPALETTE palette)
{
  // With a null buffer the call only reports the number of entries, which sizes the vector for the
  // second call.
  std::vector<win::PALETTEENTRY> e(win::GetPaletteEntries(palette, 0, 0, nullptr));
  win::GetPaletteEntries(palette, 0, static_cast<win::UINT>(e.size()), e.data());
  std::vector<uint32_t> out;
  for (const auto& p : e)
    out.push_back(uint32_t{p.peRed} << 16 | uint32_t{p.peGreen} << 8 | p.peBlue);
  return out;
}

// An 8-bit DIB of 16 colours (a ramp of reds and blues), each pixel one of them.
DibInfoHeader* sixteen_colour_dib(int width, int height)
{
  DibInfoHeader* dib = dib_create(8, width, height);
  // The rows lie directly behind the colour table, so the count has to be set before dib_bits is
  // used below; changing it later would move the place where the rows are expected.
  dib->colours_used = 16;
  dib->image_size = static_cast<uint32_t>(dib_row_bytes(width, 8) * height);
  DibColour* table = dib_colour_table(dib);
  // The initialiser order is blue, green, red: entry 0 is pure blue 255, and entry 15 has blue 15,
  // green 120 and red 240. No two entries are alike.
  for (int i = 0; i < 16; ++i)
    table[i] = DibColour{static_cast<uint8_t>(255 - 16 * i), static_cast<uint8_t>(8 * i), static_cast<uint8_t>(16 * i), 0};
  // The loop covers the pad bytes of each row too, so every byte is an index below 16. As 5 and 16
  // share no factor, any 16 bytes in a row use all 16 colours: 0, 5, 10, 15, 4 and so on.
  for (uint32_t i = 0; i < dib->image_size; ++i)
    dib_bits(dib)[i] = static_cast<uint8_t>((i * 5) % 16);
  return dib;
}

// Gives each test a fresh emulated display with one window to draw in, and resets the platform
// afterwards, so a display kind or window set up by one test does not reach the next.
class DibGdiTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    main = open_display_window(40, 30, 320, 240);
    // A fatal failure here keeps the test body from running, so the tests use main without
    // checking it.
    ASSERT_NE(main, nullptr);
  }
  void TearDown() override { win::test::reset(); }

  // The colour the screen shows at a point of the main window's client area.
  uint32_t shown(int x, int y)
  {
    // The screen's pixels are counted from the corner of the main window, not from its client
    // area. The point therefore goes from client to screen coordinates and then loses the window's
    // left and top. The byte found there is an index, which gets its colour from the hardware
    // palette as it is at the time of the call.
    win::POINT p{x, y};
    win::ClientToScreen(main, &p);
    win::RECT host{};
    win::GetWindowRect(main, &host);
    int w = 0, h = 0;
    const std::vector<uint8_t> pixels = win::test::screen(&w, &h);
    const auto palette = win::test::hardware_palette();
    const win::PALETTEENTRY& e = palette[pixels[static_cast<size_t>(p.y - host.top) * w + (p.x - host.left)]];
    return uint32_t{e.peRed} << 16 | uint32_t{e.peGreen} << 8 | e.peBlue;
  }

  win::HWND main = nullptr;
};

// Draws the same small DIB at several scales and compares the screen pixel by pixel, which also
// shows where a size of -1 is replaced: in the source by the DIB's size, in the destination by the
// source's.
TEST_F(DibGdiTest, StretchBlitSizesOfMinusOneAndOtherScales)
{
  // A 4-bit DIB of the standard colours: pixel (x, y) from the top has colour (x + 3y) % 16.
  DibInfoHeader* dib = dib_create(4, 6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      // Rows are stored from the bottom up, so row y from the top is stored row 3 - y, and each
      // byte holds two pixels. A row of 6 pixels takes 24 bits, thus 4 bytes with padding: pixel
      // (5, 2) lies in byte 4 * 1 + 2 = 6.
      uint8_t& b = dib_bits(dib)[static_cast<size_t>(dib_row_bytes(6, 4)) * (3 - y) + x / 2];
      const auto v = static_cast<uint8_t>((x + 3 * y) % 16);
      // The left pixel of a pair is the high half of the byte. Each write masks in the other half,
      // so the neighbour set before it survives.
      b = x % 2 == 0 ? static_cast<uint8_t>((b & 0x0F) | v << 4) : static_cast<uint8_t>((b & 0xF0) | v);
    }
  const std::vector<uint32_t> colours = dib_rgb_pixels(dib);
  ASSERT_EQ(colours.size(), 24u);
  const win::HDC dc = win::GetDC(main);
  struct Case {
    const char* what;
    int dest_w, dest_h, src_w, src_h, scale_x, scale_y;
  };
  for (const Case& c : {Case{"all sizes -1: the whole DIB at 1:1", -1, -1, -1, -1, 1, 1},
                        Case{"twice as large", 12, 8, 6, 4, 2, 2}, Case{"three times as wide", 18, 4, -1, -1, 3, 1}}) {
    SCOPED_TRACE(c.what);
    // The result counts source rows, not drawn ones: it stays 4 even where the DIB is drawn 8 rows
    // high.
    EXPECT_EQ(dib_stretch_blit(dc, 10, 20, c.dest_w, c.dest_h, dib, 0, 0, c.src_w, c.src_h, win::SRCCOPY,
                               DIB_RGB_COLORS),
              4);
    // Each source pixel has to fill a block of scale_x by scale_y. At twice the size, for example,
    // screen offset (11, 7) shows source pixel (5, 3).
    for (int y = 0; y < 4 * c.scale_y; ++y)
      for (int x = 0; x < 6 * c.scale_x; ++x)
        ASSERT_EQ(shown(10 + x, 20 + y), colours[static_cast<size_t>(y / c.scale_y) * 6 + x / c.scale_x])
            << x << "," << y;
  }
  // Halving takes every other pixel.
  EXPECT_EQ(dib_stretch_blit(dc, 100, 20, 3, 2, dib, 0, 0, -1, -1, win::SRCCOPY, DIB_RGB_COLORS), 4);
  // At half size, destination pixel (1, 1) comes from source pixel (2, 2), whose index in the list
  // of 6 per row is 14.
  EXPECT_EQ(shown(101, 21), colours[2 * 6 + 2]);
  EXPECT_EQ(dib_stretch_blit(dc, 0, 0, -1, -1, nullptr, 0, 0, -1, -1, win::SRCCOPY, DIB_RGB_COLORS), 0);
  win::ReleaseDC(main, dc);
  dib_free(dib);
}

TEST_F(DibGdiTest, StretchBlitOfTwentyFourBitsDrawsTheNearestPaletteColour)
{
  DibInfoHeader* dib = dib_create(24, 2, 1);
  // Bytes are in the order blue, green, red, so the pixels are 0xF00000 and 0x10E020. Neither is
  // in the palette: the first is nearest to pure red at a distance of 225, the second to pure
  // green at 2241.
  const uint8_t bgr[] = {0x00, 0x00, 0xF0, 0x20, 0xE0, 0x10};
  std::memcpy(dib_bits(dib), bgr, sizeof bgr);
  const win::HPALETTE palette = palette_of({0x000000, 0xFF0000, 0x00FF00});
  const win::HDC dc = win::GetDC(main);
  // The palette has to be selected before it is realized; realizing is what brings its colours
  // into the hardware palette that shown reads.
  win::SelectPalette(dc, palette, win::FALSE);
  win::RealizePalette(dc);
  EXPECT_EQ(dib_stretch_blit(dc, 5, 5, -1, -1, dib, 0, 0, -1, -1, win::SRCCOPY, DIB_RGB_COLORS), 1);
  EXPECT_EQ(shown(5, 5), 0xFF0000u);
  EXPECT_EQ(shown(6, 5), 0x00FF00u);
  // The DC goes back before the palette that is still selected into it is deleted.
  win::ReleaseDC(main, dc);
  win::DeleteObject(palette);
  dib_free(dib);
}

// Checks a property instead of fixed indices: after remapping, each pixel is as near to its old
// colour as any palette entry could be. Where two entries are equally near, either is accepted.
TEST_F(DibGdiTest, RemappingKeepsEveryPixelsColourNearest)
{
  // Five colours make the 16-entry table shrink and 256 make it grow, so the rows behind it have
  // to move in both directions.
  const std::vector<uint32_t> smaller{0x000000, 0xFF0000, 0x0000FF, 0x808080, 0xFF00FF};
  std::vector<uint32_t> larger_colours;
  // As 37 is odd, i * 37 gives a different red for each of the 256 entries, so none is a
  // duplicate.
  for (int i = 0; i < 256; ++i)
    larger_colours.push_back(static_cast<uint32_t>((i * 37) % 256) << 16 | static_cast<uint32_t>(i % 7 * 40) << 8 |
                     static_cast<uint32_t>(255 - i));
  // The braced list below needs tuples of one type. Through this const reference &larger has the
  // same pointer type as &smaller, which &larger_colours would not have.
  const std::vector<uint32_t>& larger = larger_colours;
  // Rows of more than 64 KB move across the boundaries of the block's segments.
  for (const auto& [colours, width, height] : {std::tuple{&smaller, 13, 7}, std::tuple{&larger, 13, 7},
                                              std::tuple{&smaller, 300, 230}, std::tuple{&larger, 300, 230}}) {
    SCOPED_TRACE(testing::Message() << colours->size() << " colours, " << width << " x " << height);
    DibInfoHeader* dib = sixteen_colour_dib(width, height);
    // The colours are taken now because the remapping changes the DIB's table and pixels.
    const std::vector<uint32_t> before = dib_rgb_pixels(dib);
    const win::HPALETTE palette = palette_of(*colours);
    // The block may move when it grows, so only the returned pointer may be used from here on.
    dib = dib_map_to_palette(dib, palette);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->colours_used, colours->size());
    // The table has exactly one 4-byte entry for each palette colour behind the 40-byte header:
    // the rows start at byte 60 with 5 colours and at byte 1064 with 256.
    EXPECT_EQ(dib_bits(dib), reinterpret_cast<uint8_t*>(dib) + 40 + 4 * colours->size()) << "rows behind the table";
    for (size_t i = 0; i < colours->size(); ++i)
      ASSERT_EQ(rgb(dib_colour_table(dib)[i]), (*colours)[i]);
    const std::vector<uint32_t> after = dib_rgb_pixels(dib);
    ASSERT_EQ(after.size(), before.size());
    for (size_t p = 0; p < after.size(); ++p) {
      int best = INT_MAX;
      for (uint32_t c : *colours)
        best = std::min(best, distance(c, before[p]));
      ASSERT_EQ(distance(after[p], before[p]), best) << "pixel " << p;
    }
    win::DeleteObject(palette);
    dib_free(dib);
  }
}

TEST_F(DibGdiTest, RemappingRunLengthAndFourBitPixels)
{
  // RLE8: two pixels of 1, an absolute run of 0 1 0, end of line, end of bitmap.
  DibInfoHeader* rle = dib_create(8, 5, 2);
  // Compression and colour count come before the table and the codes, because dib_bits depends on
  // the table's length. The 12 code bytes fit in the 16 that two padded rows of 5 pixels take.
  rle->compression = BI_RLE8;
  rle->colours_used = 2;
  const uint8_t codes[] = {2, 1, 0, 3, 0, 1, 0, 0, 0, 0, 0, 1};
  rle->image_size = sizeof codes;
  dib_colour_table(rle)[0] = {0, 0, 250, 0};
  dib_colour_table(rle)[1] = {250, 0, 0, 0};
  std::memcpy(dib_bits(rle), codes, sizeof codes);
  const win::HPALETTE palette = palette_of({0x00FF00, 0x0000FF, 0xFF0000});
  rle = dib_map_to_palette(rle, palette);
  // Index 0 is red and becomes 2, index 1 is blue and stays 1. Only bytes that are pixels may
  // change: run counts, escapes, the length 3 and the pad byte after the absolute run have to
  // stay, though some of them are also 0 or 1.
  const uint8_t mapped[] = {2, 1, 0, 3, 2, 1, 2, 0, 0, 0, 0, 1};
  EXPECT_EQ(std::memcmp(dib_bits(rle), mapped, sizeof mapped), 0);
  dib_free(rle);

  DibInfoHeader* four = dib_create(4, 4, 1);
  dib_bits(four)[0] = 0x9C; // light red, light blue
  dib_bits(four)[1] = 0x0F; // black, white
  four = dib_map_to_palette(four, palette);
  EXPECT_EQ(four->colours_used, 3u);
  // Light red becomes 2 in the high half and light blue 1 in the low half. The second byte is not
  // checked: black and white are each equally far from all three palette colours, so more than one
  // index would be right.
  EXPECT_EQ(dib_bits(four)[0], 0x21);
  win::DeleteObject(palette);
  dib_free(four);
}

// When a remapping cannot be done, the caller gets the same pointer back with header, table and
// pixels unchanged, so assigning the result over the old pointer loses nothing.
TEST_F(DibGdiTest, RemappingLeavesADibItCannotChangeAsItWas)
{
  std::vector<uint32_t> many(200, 0x123456);
  const win::HPALETTE big = palette_of(many);
  // Going from 16 entries to 256 takes 4 * 240 = 960 more bytes, which the tight copy does not
  // have.
  const win::HPALETTE wide = palette_of(std::vector<uint32_t>(256, 0x808080));
  struct Case {
    const char* what;
    int bits;
    win::HPALETTE palette;
    size_t alloc_limit;
  };
  for (const Case& c : {Case{"24 bits have no table to remap", 24, big, 0},
                        Case{"4 bits cannot hold 200 indices", 4, big, 0},
                        Case{"the block cannot grow", 8, wide, 4500}}) {
    SCOPED_TRACE(c.what);
    DibInfoHeader* dib = c.bits == 8 ? sixteen_colour_dib(40, 40) : dib_create(c.bits, 40, 40);
    // A copy's block holds just its table: a larger one needs the block to grow.
    DibInfoHeader* tight = dib_copy(dib);
    // The limit is set only once both DIBs exist and is lifted right after the call, so it can
    // affect nothing but the remapping.
    win::test::set_global_alloc_limit(c.alloc_limit);
    EXPECT_EQ(dib_map_to_palette(tight, c.palette), tight);
    win::test::set_global_alloc_limit(0);
    EXPECT_EQ(std::memcmp(tight, dib, 40 + dib_table_bytes(*dib) + dib->image_size), 0);
    dib_free(tight);
    dib_free(dib);
  }
  EXPECT_EQ(dib_map_to_palette(nullptr, big), nullptr);
  win::DeleteObject(big);
  win::DeleteObject(wide);
}

// Converts a 16-colour DIB to each form and back. All the forms can hold 16 colours exactly, so
// the first step must lose nothing; only the way back from a form without a table may change
// colours.
TEST_F(DibGdiTest, ConversionsKeepTheColours)
{
  DibInfoHeader* eight = sixteen_colour_dib(9, 5);
  const std::vector<uint32_t> colours = dib_rgb_pixels(eight);
  struct Case {
    int bits;
    uint32_t compression;
    uint32_t colours_used;
  };
  for (const Case& c : {Case{24, BI_RGB, 0}, Case{32, BI_RGB, 0}, Case{8, BI_RGB, 256}, Case{4, BI_RGB, 16},
                        Case{32, BI_BITFIELDS, 0}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, compression " << c.compression);
    DibInfoHeader* converted = dib_convert(eight, c.bits, c.compression);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->bit_count, c.bits);
    EXPECT_EQ(converted->colours_used, c.colours_used);
    // Rows are padded to 4 bytes: 9 pixels of 24 bits take 27 bytes, stored as 28, which makes 140
    // for the 5 rows.
    EXPECT_EQ(converted->image_size, dib_row_bytes(9, c.bits) * 5);
    EXPECT_EQ(dib_rgb_pixels(converted), colours);
    // Back to 8 bits: through its own table, or without one the stock palette's nearest colours.
    DibInfoHeader* back = dib_convert(converted, 8, BI_RGB);
    ASSERT_NE(back, nullptr);
    const std::vector<uint32_t> back_colours = dib_rgb_pixels(back);
    if (c.bits <= 8) {
      EXPECT_EQ(back_colours, colours);
    }
    else {
      const std::vector<uint32_t> stock = entries_of(static_cast<win::HPALETTE>(win::GetStockObject(win::DEFAULT_PALETTE)));
      for (size_t p = 0; p < colours.size(); ++p) {
        int best = INT_MAX;
        for (uint32_t s : stock)
          best = std::min(best, distance(s, colours[p]));
        ASSERT_EQ(distance(back_colours[p], colours[p]), best) << p;
      }
    }
    dib_free(back);
    dib_free(converted);
  }
  // The count is taken just before the calls that must fail, to show that neither leaves a block
  // behind.
  const int blocks = win::test::global_blocks_in_use();
  EXPECT_EQ(dib_convert(eight, 8, BI_RLE8), nullptr) << "run-length coding is not written";
  EXPECT_EQ(dib_convert(nullptr, 8, BI_RGB), nullptr);
  EXPECT_EQ(win::test::global_blocks_in_use(), blocks);
  dib_free(eight);
}

TEST_F(DibGdiTest, SixteenBitMasksFromABitmap)
{
  DibInfoHeader* dib = dib_create(24, 2, 1);
  // In blue, green, red order these are a pure blue and a yellow pixel.
  const uint8_t bgr[] = {0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF};
  std::memcpy(dib_bits(dib), bgr, sizeof bgr);
  const win::HBITMAP bitmap = dib_to_bitmap(dib, nullptr, DIB_TABLE_FORM_CHOOSE);
  DibInfoHeader* masked = dib_from_bitmap(bitmap, BI_BITFIELDS, 16, nullptr, DIB_RGB_COLORS);
  ASSERT_NE(masked, nullptr);
  uint32_t masks[3];
  // With BI_BITFIELDS the three masks for red, green and blue stand where a colour table would
  // begin. Green has 6 bits and the others 5, so yellow is 0xF800 | 0x07E0 = 0xFFE0.
  std::memcpy(masks, dib_colour_table(masked), sizeof masks);
  EXPECT_EQ(masks[0], 0xF800u);
  EXPECT_EQ(masks[1], 0x07E0u);
  EXPECT_EQ(masks[2], 0x001Fu);
  uint16_t pixels[2];
  std::memcpy(pixels, dib_bits(masked), sizeof pixels);
  EXPECT_EQ(pixels[0], 0x001F) << "blue";
  EXPECT_EQ(pixels[1], 0xFFE0) << "yellow";
  dib_free(masked);
  win::DeleteObject(bitmap);
  dib_free(dib);
}

TEST_F(DibGdiTest, PalettesFromTablesAndCopies)
{
  DibInfoHeader* dib = sixteen_colour_dib(2, 2);
  const win::HPALETTE from_table = dib_palette_from_colors(dib);
  const std::vector<uint32_t> entries = entries_of(from_table);
  ASSERT_EQ(entries.size(), 16u);
  for (size_t i = 0; i < 16; ++i)
    EXPECT_EQ(entries[i], rgb(dib_colour_table(dib)[i]));
  const win::HPALETTE copy = dib_copy_palette(from_table);
  // The copy is an object of its own with equal entries, so both palettes are deleted below.
  EXPECT_NE(copy, from_table);
  EXPECT_EQ(entries_of(copy), entries);

  EXPECT_EQ(dib_palette_from_colors(nullptr), nullptr);
  EXPECT_EQ(dib_copy_palette(nullptr), nullptr);
  for (win::HPALETTE p : {from_table, copy})
    win::DeleteObject(p);
  dib_free(dib);
}

// The 16-bit build has no halftone palette to offer a DIB without a colour table.
TEST_F(DibGdiTest, ADibWithoutATableGetsTheHalftonePalette)
{
  DibInfoHeader* direct = dib_create(24, 2, 2);
  const win::HPALETTE halftone = dib_palette_from_colors(direct);
  // The DIB is freed before the palette is looked at, as the palette does not depend on it.
  dib_free(direct);
  if constexpr (BUILD_16) {
    EXPECT_EQ(halftone, nullptr);
    return;
  }
  const std::vector<uint32_t> half = entries_of(halftone);
  ASSERT_EQ(half.size(), 256u);
  EXPECT_EQ(half[0], 0x000000u);
  EXPECT_EQ(half[7], 0xC0C0C0u);
  EXPECT_EQ(half[255], 0xFFFFFFu);
  // Only entries 10 to 245 are searched, so a match among the ten entries at either end does not
  // count. If the colour is missing, find returns the end of that range.
  for (uint32_t corner : {0x330066u, 0xFF9900u, 0x00CCFFu})
    EXPECT_NE(std::find(half.begin() + 10, half.begin() + 246, corner), half.begin() + 246) << std::hex << corner;
  win::DeleteObject(halftone);
}

TEST_F(DibGdiTest, IdentityPaletteNamesTheSystemColoursAtBothEnds)
{
  std::vector<uint32_t> colours;
  // The red of each entry equals its index, so a misplaced entry shows up by its number.
  for (int i = 0; i < 256; ++i)
    colours.push_back(static_cast<uint32_t>(i) << 16 | 0x0040u);
  const win::HPALETTE palette = palette_of(colours);
  dib_make_identity_palette(palette);
  std::vector<win::PALETTEENTRY> e(win::GetPaletteEntries(palette, 0, 0, nullptr));
  ASSERT_EQ(e.size(), 256u);
  win::GetPaletteEntries(palette, 0, 256, e.data());
  // With PC_EXPLICIT an entry names a hardware palette slot instead of a colour, and the slot's
  // number is in peRed: entry 246 has to hold 246.
  for (int i : {0, 9, 246, 255}) {
    EXPECT_EQ(e[static_cast<size_t>(i)].peFlags, win::PC_EXPLICIT) << i;
    EXPECT_EQ(e[static_cast<size_t>(i)].peRed, i);
  }
  // The middle holds the palette's colours as the display realized them.
  const auto hardware = win::test::hardware_palette();
  for (int i : {10, 100, 245}) {
    // PC_NOCOLLAPSE asks for a slot of the entry's own rather than a match with a colour already
    // there, which keeps index and slot the same.
    EXPECT_EQ(e[static_cast<size_t>(i)].peFlags, win::PC_NOCOLLAPSE) << i;
    EXPECT_EQ(e[static_cast<size_t>(i)].peRed, hardware[static_cast<size_t>(i)].peRed) << i;
    EXPECT_EQ(e[static_cast<size_t>(i)].peBlue, 0x40) << i;
  }
  // On a display without a palette nothing changes.
  win::test::set_display_kind(win::test::DisplayKind::TRUE_COLOUR);
  const win::HPALETTE other = palette_of({1, 2, 3});
  dib_make_identity_palette(other);
  EXPECT_EQ(entries_of(other), (std::vector<uint32_t>{1, 2, 3}));
  win::DeleteObject(other);
  win::DeleteObject(palette);
}

} // namespace
