// Translations of pixel values in place: packed 8-bit and 4-bit rows, and the run-length
// codes of 8 and 4 bits, walked code by code.
#include "render/dib.h"

namespace {

uint8_t map_nibbles(uint8_t b, const DibPixelTable& table)
{
  return static_cast<uint8_t>(table[b >> 4] << 4 | (table[b & 0x0F] & 0x0F));
}

// Walks run-length codes: translate(byte) for every byte that holds pixels; bytes_of(n)
// gives the bytes of an absolute run of n pixels. The walk never reads past the end.
template <typename Translate, typename BytesOf>
void walk_rle(uint8_t* bits, uint32_t byte_count, Translate translate, BytesOf bytes_of)
{
  uint32_t i = 0;
  while (byte_count - i >= 2) {
    const uint8_t count = bits[i];
    const uint8_t value = bits[i + 1];
    if (count > 0) {
      translate(bits[i + 1]);
      i += 2;
      continue;
    }
    switch (value) {
    case 0: // end of line
      i += 2;
      break;
    case 1: // end of bitmap
      return;
    case 2: // delta: two offset bytes
      i += 4;
      break;
    default: {
      const uint32_t bytes = bytes_of(value);
      i += 2;
      for (uint32_t k = 0; k < bytes && i + k < byte_count; ++k)
        translate(bits[i + k]);
      i += bytes + bytes % 2; // absolute runs end on a 16-bit boundary
      break;
    }
    }
    if (i > byte_count)
      return;
  }
}

} // namespace

void dib_map_pixels_8(uint8_t* bits, uint32_t byte_count, const DibPixelTable& table)
{
  for (uint32_t i = 0; i < byte_count; ++i)
    bits[i] = table[bits[i]];
}

void dib_map_pixels_4(uint8_t* bits, uint32_t byte_count, const DibPixelTable& table)
{
  for (uint32_t i = 0; i < byte_count; ++i)
    bits[i] = map_nibbles(bits[i], table);
}

void dib_map_pixels_rle8(uint8_t* bits, uint32_t byte_count, const DibPixelTable& table)
{
  walk_rle(bits, byte_count, [&table](uint8_t& b) { b = table[b]; }, [](uint32_t pixels) { return pixels; });
}

void dib_map_pixels_rle4(uint8_t* bits, uint32_t byte_count, const DibPixelTable& table)
{
  walk_rle(bits, byte_count, [&table](uint8_t& b) { b = map_nibbles(b, table); },
           [](uint32_t pixels) { return (pixels + 1) / 2; });
}
