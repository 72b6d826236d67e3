// Packed device-independent bitmaps: one movable global block holding the 40-byte
// information header, the colour table (or three colour masks for BI_BITFIELDS), then
// the rows. A DIB is passed around as the block's locked address; whoever receives a
// new one frees it with dib_free. A positive height means the rows run bottom-up.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/files.h"

#pragma pack(push, 1)

struct DibInfoHeader {
  uint32_t size; // 40
  int32_t width;
  int32_t height;
  uint16_t planes;
  uint16_t bit_count;
  uint32_t compression;
  uint32_t image_size;
  int32_t x_pixels_per_metre;
  int32_t y_pixels_per_metre;
  uint32_t colours_used;
  uint32_t colours_important;
};

// One colour-table entry.
struct DibColour {
  uint8_t blue;
  uint8_t green;
  uint8_t red;
  uint8_t reserved;
};

#pragma pack(pop)

static_assert(sizeof(DibInfoHeader) == 40);
static_assert(offsetof(DibInfoHeader, bit_count) == 14);
static_assert(offsetof(DibInfoHeader, image_size) == 20);
static_assert(offsetof(DibInfoHeader, colours_used) == 32);
static_assert(sizeof(DibColour) == 4);

// Compression values.
inline constexpr uint32_t BI_RGB = 0;
inline constexpr uint32_t BI_RLE8 = 1;
inline constexpr uint32_t BI_RLE4 = 2;
inline constexpr uint32_t BI_BITFIELDS = 3;

// Colour-table forms: colours, or two-byte palette indices in the table's place.
inline constexpr int DIB_RGB_COLORS = 0;
inline constexpr int DIB_PAL_COLORS = 1;
inline constexpr int DIB_PAL_INDICES = 2;

// Header and room for 256 colours: where dib_create's rows begin for 8 bits.
inline constexpr uint32_t DIB_HEADER_AND_TABLE_BYTES = 40 + 256 * 4;

// A logical-palette record: version 0x300 and count entries of (red, green, blue, flags).
struct PaletteEntry {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
  uint8_t flags;
};

struct LogPalette {
  uint16_t version;
  uint16_t count;
  std::array<PaletteEntry, 256> entries;
};

// Bytes in one row: width x bit count rounded up to a multiple of 32 bits.
int64_t dib_row_bytes(int64_t width, int bit_count);
// The colours-used field; when 0 and the bit count is at most 8, 2^bit count; else 0.
uint32_t dib_colour_count(const DibInfoHeader& dib);
// The colour table right behind the header.
DibColour* dib_colour_table(DibInfoHeader* dib);
// The first row: after the header and the colour table (three masks for BI_BITFIELDS).
uint8_t* dib_bits(DibInfoHeader* dib);

// Bytes behind the header before the rows: three masks for BI_BITFIELDS, else 4 x colours used.
uint32_t dib_table_bytes(const DibInfoHeader& dib);
// The rows' bytes: the image size, or row size x height when the header leaves it 0.
uint32_t dib_image_bytes(const DibInfoHeader& dib);
// A zero-filled movable block of that many bytes, locked; null when the memory cannot be had.
DibInfoHeader* dib_alloc(size_t bytes);
// Makes the DIB's block bytes long; the DIB's new address, or null with the DIB as it was.
DibInfoHeader* dib_resize(DibInfoHeader* dib, uint32_t bytes);

// A new DIB with the standard colours in its table, or null when the memory cannot
// be had or the size does not fit the header's 32-bit image size.
DibInfoHeader* dib_create(int bit_count, int width, int height);
// Unlocks and frees the DIB's block; null, and a bitmap resource's data, are left alone.
void dib_free(DibInfoHeader* dib);
// A new block with the header, table and rows; null for a null DIB or no memory.
DibInfoHeader* dib_copy(const DibInfoHeader* dib);
// Fills the colour table: with DIB_PAL_COLORS or DIB_PAL_INDICES the words 0 to n - 1,
// otherwise the palette's colours (null: the stock default palette). 1; 0 for a null DIB.
int dib_set_colour_table(DibInfoHeader* dib, const LogPalette* palette, int table_form);

// Windows bitmap files. The readers refuse what cannot be a consistent bitmap (sizes
// negative, huge or overflowing, more than 256 colours, formats that do not fit their
// bit count, bits beyond the end of the file) with null, and leave nothing allocated.
//
// The header and colour table from the file's position: a file header is optional, a
// core header (12 bytes, three-byte colours) becomes a 40-byte header with a four-byte
// table, a longer header keeps its first 40 bytes and the table is read from behind it.
// Image size and colours used are filled in; the file is left at the bits.
DibInfoHeader* dib_read_header(win::HFILE file);
// The bitmap file of that name; when it cannot be opened, the program's bitmap resource
// of that name (its own data, or a copy when its colours-used field has to be filled in).
DibInfoHeader* dib_read_file(const char* name);
// 1, or 0 for a null DIB or a file that cannot be written.
int dib_write_file(const DibInfoHeader* dib, const char* name);

// Pixel translations in place through a table of 256 pixel values. The run-length walks
// translate only pixel values and stop at the end of the bits whatever the codes say;
// 4-bit values must translate to values below 16.
using DibPixelTable = std::array<uint8_t, 256>;
void dib_map_pixels_8(uint8_t* bits, uint32_t byte_count, const DibPixelTable& table);
void dib_map_pixels_4(uint8_t* bits, uint32_t byte_count, const DibPixelTable& table);
void dib_map_pixels_rle8(uint8_t* bits, uint32_t byte_count, const DibPixelTable& table);
void dib_map_pixels_rle4(uint8_t* bits, uint32_t byte_count, const DibPixelTable& table);
