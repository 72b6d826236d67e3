// Pixel formats of DIBs: 1, 4 and 8 bits through a colour table, 16 bits as 5-5-5 or masks,
// 24 and 32 bits direct, and the run-length codes of 8 and 4 bits.
#include "platform/gdi/dib_codec.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace win::detail {
namespace {

// Turns the pixels of a bitmap in memory into one DWORD each, rows from the top, and writes such
// pixels back out. dib_decode first has dib_format_valid check the header, then either walks
// run-length codes or unpacks each row, giving table indices up to 8 bits and colours above that.
// dib_encode goes the other way, one scan line at a time, and takes table indices from a callback.
// Both directions share the row size and the three channel masks, so direct formats differ only in
// mask and byte count.
struct Masks {
  DWORD red;
  DWORD green;
  DWORD blue;
};

// The table starts biSize bytes in, not at a fixed 40, so that a longer header is skipped whole.
const BYTE* table_bytes(const BITMAPINFO* info) { return reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize; }

Masks masks_of(const BITMAPINFO* info)
{
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biCompression == BI_BITFIELDS) {
    Masks m{};
    std::memcpy(&m, table_bytes(info), sizeof m);
    return m;
  }
  if (h.biBitCount == 16)
    return {0x7C00, 0x03E0, 0x001F};
  return {0xFF0000, 0x00FF00, 0x0000FF};
}

// The value under a mask, widened or narrowed to 8 bits.
BYTE channel(DWORD value, DWORD mask)
{
  if (mask == 0)
    return 0;
  // The lowest set bit gives the shift and the number of set bits the width: 0x03E0 has shift 5
  // and width 5.
  const int shift = std::countr_zero(mask);
  const int width = std::popcount(mask >> shift);
  const DWORD v = (value & mask) >> shift;
  if (width >= 8)
    return static_cast<BYTE>(v >> (width - 8));
  // Repeat the bits so that the largest value becomes 255.
  DWORD wide = v;
  int filled = width;
  // With 5 bits, 16 becomes 16 << 5 | 16 = 528 with 10 bits filled, and 528 >> 2 = 132; 31 becomes
  // 1023 and then 255. Plain shifting would stop at 248.
  for (; filled < 8; filled += width)
    wide = (wide << width) | v;
  return static_cast<BYTE>(wide >> (filled - 8));
}

// The reverse of channel: each 8-bit part loses its low bits, or gains zeros under a mask wider
// than 8 bits, and moves to its mask's place. With 5-5-5 masks a red of 255 becomes 31 << 10 =
// 0x7C00.
DWORD pack(COLORREF colour, const Masks& m)
{
  const auto put = [](BYTE v, DWORD mask) -> DWORD {
    if (mask == 0)
      return 0;
    const int shift = std::countr_zero(mask);
    const int width = std::popcount(mask >> shift);
    const DWORD scaled = width >= 8 ? DWORD{v} << (width - 8) : DWORD{v} >> (8 - width);
    return (scaled << shift) & mask;
  };
  return put(GetRValue(colour), m.red) | put(GetGValue(colour), m.green) | put(GetBValue(colour), m.blue);
}

DWORD read_le(const BYTE* p, int bytes)
{
  DWORD v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | p[i];
  return v;
}

void write_le(BYTE* p, DWORD v, int bytes)
{
  for (int i = 0; i < bytes; ++i)
    p[i] = static_cast<BYTE>(v >> (8 * i));
}

// Walks run-length codes into top-down indices; 8 or 4 bits a pixel.
void decode_rle(const BYTE* code, size_t size, int bits, DibSamples& out)
{
  LONG x = 0;
  LONG y = 0; // from the bottom
  const auto put = [&](BYTE value) {
    // Pixels outside the bitmap are dropped but x still advances, so an overlong run does not wrap
    // into the next row. Line y = 0 lands in the last row of out.
    if (x < out.width && y < out.height)
      out.values[static_cast<size_t>(out.height - 1 - y) * out.width + x] = value;
    ++x;
  };
  // Two pixels share a byte in the 4-bit code, the high half first, so a run with value 0x12
  // alternates 1, 2, 1, 2.
  const auto nibble = [&](BYTE b, size_t i) -> BYTE { return bits == 8 ? b : (i % 2 == 0 ? b >> 4 : b & 0x0F); };
  size_t i = 0;
  // Codes come in pairs of bytes; a lone last byte ends the walk.
  while (i + 1 < size && y < out.height) {
    const BYTE count = code[i];
    const BYTE value = code[i + 1];
    i += 2;
    if (count > 0) {
      for (size_t k = 0; k < count; ++k)
        put(nibble(value, k));
      continue;
    }
    // After a count of 0 the second byte is an escape: 0 ends the line, 1 ends the bitmap, 2 moves
    // right and up by the next two bytes, and 3 or more gives the number of literal pixels that
    // follow.
    if (value == 0) {
      x = 0;
      ++y;
    }
    else if (value == 1) {
      return;
    }
    else if (value == 2) {
      if (i + 1 >= size)
        return;
      x += code[i];
      y += code[i + 1];
      i += 2;
    }
    else {
      const size_t bytes = bits == 8 ? value : (value + 1u) / 2;
      for (size_t k = 0; k < value && (bits == 8 ? i + k : i + k / 2) < size; ++k)
        put(nibble(code[bits == 8 ? i + k : i + k / 2], k));
      // Literal pixels are padded to an even number of bytes: 5 pixels of 4 bits take 3 bytes, so
      // i moves on by 4. Without this the next pair would be read out of step.
      i += bytes + bytes % 2;
    }
  }
}

} // namespace

// Rounds the bits up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, 16 bytes.
size_t dib_row_size(LONG width, WORD bit_count) { return (static_cast<size_t>(width) * bit_count + 31) / 32 * 4; }

size_t dib_table_entries(const BITMAPINFOHEADER& h)
{
  if (h.biBitCount > 8)
    return h.biClrUsed > 256 ? 256 : h.biClrUsed;
  // Below 16 bits a count of 0 means a full table, such as 16 entries for 4 bits, and a larger
  // count is cut to that.
  const size_t full = size_t{1} << h.biBitCount;
  return h.biClrUsed == 0 || h.biClrUsed > full ? full : h.biClrUsed;
}

bool dib_format_valid(const BITMAPINFOHEADER& h)
{
  // INT32_MIN is refused because it has no positive counterpart, and dib_decode negates negative
  // heights.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN ||
      h.biPlanes != 1)
    return false;
  const WORD b = h.biBitCount;
  if (b != 1 && b != 4 && b != 8 && b != 16 && b != 24 && b != 32)
    return false;
  // Run-length codes need a positive height, since decode_rle always counts its lines from the
  // bottom.
  const bool fits = (h.biCompression == BI_RGB) || (h.biCompression == BI_RLE8 && b == 8 && h.biHeight > 0) ||
                    (h.biCompression == BI_RLE4 && b == 4 && h.biHeight > 0) ||
                    (h.biCompression == BI_BITFIELDS && (b == 16 || b == 32));
  if (!fits)
    return false;
  const size_t height = static_cast<size_t>(std::labs(h.biHeight));
  // Dividing the limit avoids a product that could overflow; the height is known not to be 0 here.
  // At 8192 rows the width may reach 4096.
  return static_cast<size_t>(h.biWidth) <= MAX_BITMAP_PIXELS / height;
}

COLORREF dib_table_colour(const BITMAPINFO* info, size_t index)
{
  if (index >= dib_table_entries(info->bmiHeader))
    return RGB(0, 0, 0);
  RGBQUAD q;
  std::memcpy(&q, table_bytes(info) + 4 * index, sizeof q);
  return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

std::optional<DibSamples> dib_decode(const BITMAPINFO* info, const void* bits)
{
  if (!info || !bits || !dib_format_valid(info->bmiHeader))
    return std::nullopt;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  DibSamples out;
  out.width = h.biWidth;
  out.height = h.biHeight > 0 ? h.biHeight : -h.biHeight;
  out.indexed = h.biBitCount <= 8;
  // The zero fill matters for run-length codes, which may leave pixels unwritten.
  out.values.assign(static_cast<size_t>(out.width) * out.height, 0);
  const auto* p = static_cast<const BYTE*>(bits);
  if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4) {
    decode_rle(p, h.biSizeImage, h.biCompression == BI_RLE8 ? 8 : 4, out);
    return out;
  }
  const size_t row_size = dib_row_size(h.biWidth, h.biBitCount);
  const Masks m = masks_of(info);
  const int bytes = h.biBitCount / 8;
  for (LONG row = 0; row < out.height; ++row) {
    // With a height of 3 stored from the bottom, row 0 is read from stored row 2.
    const BYTE* src = p + row_size * static_cast<size_t>(h.biHeight > 0 ? out.height - 1 - row : row);
    DWORD* dst = &out.values[static_cast<size_t>(row) * out.width];
    for (LONG x = 0; x < out.width; ++x) {
      if (out.indexed) {
        const size_t bit = static_cast<size_t>(x) * h.biBitCount;
        // The leftmost pixel sits in the highest bits: at 1 bit, x = 10 is in byte 1, shifted down
        // by 8 - 1 - 2 = 5.
        dst[x] = (src[bit / 8] >> (8 - h.biBitCount - bit % 8)) & ((1u << h.biBitCount) - 1);
        continue;
      }
      const DWORD v = read_le(src + static_cast<size_t>(x) * bytes, bytes);
      dst[x] = RGB(channel(v, m.red), channel(v, m.green), channel(v, m.blue));
    }
  }
  return out;
}

bool dib_encode(const Bitmap& bitmap, const BITMAPINFO* info, LONG start, LONG lines, void* bits,
                const std::function<BYTE(COLORREF)>& nearest)
{
  // The caller must pass a valid header at least as wide as the bitmap, a line range inside the
  // bitmap, and room for lines rows of row_size bytes.
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)
    return false;
  const size_t row_size = dib_row_size(h.biWidth, h.biBitCount);
  const Masks m = masks_of(info);
  const int bytes = h.biBitCount / 8;
  auto* out = static_cast<BYTE*>(bits);
  for (LONG k = 0; k < lines; ++k) {
    const LONG line = start + k;
    // The first line written is start, at the beginning of bits. For a bitmap 10 rows high and
    // counted from the bottom, start 2 takes row 7.
    const LONG row = h.biHeight > 0 ? bitmap.height - 1 - line : line;
    BYTE* dst = out + row_size * static_cast<size_t>(k);
    // Index pixels are ORed in below, so the row must start at zero; this also clears the padding.
    std::memset(dst, 0, row_size);
    for (LONG x = 0; x < bitmap.width; ++x) {
      const COLORREF c = bitmap.pixels[static_cast<size_t>(row) * bitmap.width + x];
      if (h.biBitCount <= 8) {
        const size_t bit = static_cast<size_t>(x) * h.biBitCount;
        // nearest must return an index that fits the bit count, or its extra bits would spill into
        // the pixel to the left.
        dst[bit / 8] |= static_cast<BYTE>(nearest(c) << (8 - h.biBitCount - bit % 8));
        continue;
      }
      write_le(dst + static_cast<size_t>(x) * bytes, pack(c, m), bytes);
    }
  }
  return true;
}

} // namespace win::detail
