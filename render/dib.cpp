/*
 * Holds the arithmetic that finds the colour table and rows inside a packed DIB, and the functions
 * that allocate, grow, copy, free and colour such blocks. The row position is not stored: it is
 * worked out from the header's size, compression and colours-used fields, so changing one of these
 * without moving the rows makes the later functions read the wrong bytes. A block is locked once
 * by dib_alloc and stays locked until dib_free. In between, dib_resize may move it, after which
 * the old address is dead. Sizes are worked out in 64 bits before they are narrowed to the
 * header's 32-bit fields.
 */
#include "render/dib.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/global_mem.h"

namespace {

constexpr uint32_t INFO_HEADER_BYTES = 40;
constexpr uint32_t BITFIELD_MASK_BYTES = 12;

// The 16 standard colours (red, green, blue) that a new DIB's table repeats.
constexpr std::array<std::array<uint8_t, 3>, 16> STANDARD_COLOURS = {{
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

// The stock default palette: the display's 20 static colours.
const LogPalette DEFAULT_PALETTE = [] {
  constexpr PaletteEntry colours[20] = {
      {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
      {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
      {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
      {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
  };
  // With count at 20, dib_set_colour_table stops after these entries; the other 236 stay zero.
  LogPalette p{0x300, 20, {}};
  std::copy(std::begin(colours), std::end(colours), p.entries.begin());
  return p;
}();

// The colours a table or palette is built from; three BI_BITFIELDS masks are not colours.
uint32_t table_colour_count(const DibInfoHeader& dib)
{
  const uint32_t n = dib_colour_count(dib);
  return n == 3 && dib.compression == BI_BITFIELDS ? 0 : n;
}

// The result becomes colours_used, from which dib_table_bytes later places the rows.
uint32_t colours_used_for(int bit_count)
{
  if (bit_count == 4)
    return 16;
  if (bit_count == 8)
    return 256;
  return 0;
}

} // namespace

// Five pixels at 24 bits are 120 bits: (120 + 31) / 32 gives 4 words, so 16 bytes rather than 15.
int64_t dib_row_bytes(int64_t width, int bit_count) { return (width * bit_count + 31) / 32 * 4; }

uint32_t dib_colour_count(const DibInfoHeader& dib)
{
  if (dib.colours_used != 0)
    return dib.colours_used;
  return dib.bit_count <= 8 ? 1u << dib.bit_count : 0;
}

DibColour* dib_colour_table(DibInfoHeader* dib)
{
  return reinterpret_cast<DibColour*>(reinterpret_cast<uint8_t*>(dib) + dib->size);
}

uint8_t* dib_bits(DibInfoHeader* dib) { return reinterpret_cast<uint8_t*>(dib) + dib->size + dib_table_bytes(*dib); }

// Goes by the stored field alone, without dib_colour_count's fallback to 2^bit count, so a field
// left at 0 means that the rows start right behind the header.
uint32_t dib_table_bytes(const DibInfoHeader& dib)
{
  return dib.compression == BI_BITFIELDS ? BITFIELD_MASK_BYTES : 4 * dib.colours_used;
}

uint32_t dib_image_bytes(const DibInfoHeader& dib)
{
  if (dib.image_size != 0)
    return dib.image_size;
  // The height is widened before abs because the lowest 32-bit value has no positive counterpart
  // in 32 bits.
  return static_cast<uint32_t>(dib_row_bytes(dib.width, dib.bit_count) * std::abs(int64_t{dib.height}));
}

DibInfoHeader* dib_alloc(size_t bytes)
{
  // GHND asks for a movable, zero-filled block. The lock taken next is the one that dib_free gives
  // back.
  const win::HGLOBAL handle = win::GlobalAlloc(win::GHND, bytes);
  void* block = win::GlobalLock(handle);
  if (block == nullptr)
    win::GlobalFree(handle);
  return static_cast<DibInfoHeader*>(block);
}

DibInfoHeader* dib_resize(DibInfoHeader* dib, uint32_t bytes)
{
  const win::HGLOBAL handle = win::GlobalHandle(dib);
  // A failed reallocation leaves the old block valid and locked, so the caller still owns it.
  // Bytes added at the end are not zeroed.
  if (handle == nullptr || win::GlobalReAlloc(handle, bytes, win::GMEM_MOVEABLE) == nullptr)
    return nullptr;
  // The block stays locked once; this lock and unlock only read its new address.
  auto* moved = static_cast<DibInfoHeader*>(win::GlobalLock(handle));
  win::GlobalUnlock(handle);
  return moved;
}

DibInfoHeader* dib_create(int bit_count, int width, int height)
{
  if (bit_count <= 0 || bit_count > 32 || width < 0 || height < 0)
    return nullptr;
  const int64_t image_size = dib_row_bytes(width, bit_count) * height;
  // Taking off the header and table room first keeps the whole block, not just the rows, within 32
  // bits.
  if (image_size > std::numeric_limits<uint32_t>::max() - DIB_HEADER_AND_TABLE_BYTES)
    return nullptr;
  // The room for 256 colours is taken at all bit counts. With 4 bits the rows begin at 40 + 64 =
  // 104, and the 960 bytes left over lie unused behind them.
  DibInfoHeader* dib = dib_alloc(static_cast<size_t>(image_size) + DIB_HEADER_AND_TABLE_BYTES);
  if (dib == nullptr)
    return nullptr;
  *dib = DibInfoHeader{INFO_HEADER_BYTES, width, height, 1, static_cast<uint16_t>(bit_count), BI_RGB,
                       static_cast<uint32_t>(image_size), 0, 0, colours_used_for(bit_count), 0};
  DibColour* table = dib_colour_table(dib);
  for (uint32_t i = 0; i < dib->colours_used; ++i) {
    // Entry 17 repeats entry 1, (128, 0, 0), which is stored blue first as 0, 0, 128.
    const auto& c = STANDARD_COLOURS[i % STANDARD_COLOURS.size()];
    table[i] = DibColour{c[2], c[1], c[0], 0};
  }
  return dib;
}

void dib_free(DibInfoHeader* dib)
{
  // The handle is looked up from the address, so data that is no global block gives null and is
  // not freed.
  const win::HGLOBAL handle = win::GlobalHandle(dib);
  if (handle == nullptr)
    return;
  win::GlobalUnlock(handle);
  win::GlobalFree(handle);
}

DibInfoHeader* dib_copy(const DibInfoHeader* dib)
{
  if (dib == nullptr)
    return nullptr;
  const size_t bytes = size_t{dib->size} + dib_table_bytes(*dib) + dib_image_bytes(*dib);
  DibInfoHeader* copy = dib_alloc(bytes);
  if (copy != nullptr)
    std::memcpy(copy, dib, bytes);
  return copy;
}

int dib_set_colour_table(DibInfoHeader* dib, const LogPalette* palette, int table_form)
{
  if (dib == nullptr)
    return 0;
  const uint32_t n = table_colour_count(*dib);
  auto* table = reinterpret_cast<uint8_t*>(dib_colour_table(dib));
  if (table_form == DIB_PAL_COLORS || table_form == DIB_PAL_INDICES) {
    // The words fill half of the table's room: 256 indices take 512 of 1024 bytes. The rows stay
    // where they are, since colours_used is unchanged.
    for (uint32_t i = 0; i < n; ++i) {
      const auto index = static_cast<uint16_t>(i);
      std::memcpy(table + 2 * i, &index, sizeof index);
    }
    return 1;
  }
  const LogPalette& colours = palette != nullptr ? *palette : DEFAULT_PALETTE;
  // Entries beyond the shorter list keep their old colours: the default palette changes the first
  // 20 of 256.
  const uint32_t count = std::min<uint32_t>({n, 256, colours.count});
  for (uint32_t i = 0; i < count; ++i) {
    const PaletteEntry& e = colours.entries[i];
    const DibColour c{e.blue, e.green, e.red, 0};
    std::memcpy(table + 4 * i, &c, sizeof c);
  }
  return 1;
}
