// Reading and writing the pixels of device-independent bitmaps in every format GDI accepts.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_impl.h"

namespace win::detail {

// Bitmaps larger than this many pixels are refused, as a display driver out of memory would.
inline constexpr size_t MAX_BITMAP_PIXELS = size_t{1} << 25;

// A DIB's pixels, rows from the top: for 8 bits or fewer the pixel values (colour-table indices),
// for more the colours 0x00bbggrr.
struct DibSamples {
  LONG width = 0;
  LONG height = 0;
  bool indexed = false;
  std::vector<DWORD> values;
};

// Bytes in one row of width pixels, a multiple of 4.
size_t dib_row_size(LONG width, WORD bit_count);
// Entries in the colour table (0 without one), at most 256.
size_t dib_table_entries(const BITMAPINFOHEADER& header);
// A format that GDI reads: a 40-byte header or longer, a positive width, a height not 0, one plane,
// 1, 4, 8, 16, 24 or 32 bits with a compression that fits them, and a pixel count it can hold.
bool dib_format_valid(const BITMAPINFOHEADER& header);
// Every pixel of the DIB; run-length codes are walked no further than the header's image size,
// and pixels they skip stay 0. Nothing for an invalid format.
std::optional<DibSamples> dib_decode(const BITMAPINFO* info, const void* bits);
// The colour of a table entry of a DIB_RGB_COLORS table (black beyond the table).
COLORREF dib_table_colour(const BITMAPINFO* info, size_t index);
// Writes scan lines [start, start + lines) of the bitmap's top-down pixels into bits in the info's
// format (uncompressed or BI_BITFIELDS with its masks), scan lines counted as the info's height
// says; an index format takes each colour's entry from nearest. False for other formats.
bool dib_encode(const Bitmap& bitmap, const BITMAPINFO* info, LONG start, LONG lines, void* bits,
                const std::function<BYTE(COLORREF)>& nearest);

} // namespace win::detail
