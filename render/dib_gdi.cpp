/*
 * Passes packed DIBs to GDI and back: it turns bitmaps into DIBs and DIBs into bitmaps, draws
 * them, and builds or adapts palettes. The header and table already have the layout GDI expects,
 * so a DIB is passed by address without conversion. Changing depth or compression goes through a
 * temporary GDI bitmap, while mapping to a palette rewrites the pixels in place and may move the
 * block. Palettes are selected for the length of a scope, which must end before the device context
 * is released or the palette deleted. Bitmaps and palettes returned here belong to the caller.
 */
#include "render/dib_gdi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/global_mem.h"
#include "platform/huge.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "win16/flavour.h"
#include "win16/huge_move.h"

namespace {

const win::BITMAPINFO* info_of(const DibInfoHeader* dib) { return reinterpret_cast<const win::BITMAPINFO*>(dib); }

const uint8_t* bits_of(const DibInfoHeader* dib) { return dib_bits(const_cast<DibInfoHeader*>(dib)); }

// Colours of a table: three BI_BITFIELDS masks are none.
uint32_t table_colours(const DibInfoHeader& dib)
{
  const uint32_t n = dib_colour_count(dib);
  // The cap at 256 keeps indices within a DibPixelTable.
  return n == 3 && dib.compression == BI_BITFIELDS ? 0 : std::min<uint32_t>(n, 256);
}

void put_masks(DibInfoHeader* dib)
{
  uint32_t masks[3] = {0, 0, 0};
  // These masks split 16 bits into 5 for red (bits 11 to 15), 6 for green (5 to 10) and 5 for blue
  // (0 to 4).
  if (dib->bit_count == 16) {
    masks[0] = 0xF800;
    masks[1] = 0x07E0;
    masks[2] = 0x001F;
  }
  else if (dib->bit_count == 24 || dib->bit_count == 32) {
    masks[0] = 0x0000FF;
    masks[1] = 0x00FF00;
    masks[2] = 0xFF0000;
  }
  std::memcpy(dib_colour_table(dib), masks, sizeof masks);
}

// The pixels hold every index of a palette of that many entries, and the translation fits the format.
bool can_hold(const DibInfoHeader& dib, uint32_t entries)
{
  // Eight-bit pixels reach index 255 and four-bit pixels index 15, so a larger palette would
  // produce indices that do not fit. The test also guarantees that translate's default branch sees
  // 8 or 4 bits.
  if ((dib.compression == BI_RGB || dib.compression == BI_RLE8) && dib.bit_count == 8)
    return entries <= 256;
  if ((dib.compression == BI_RGB || dib.compression == BI_RLE4) && dib.bit_count == 4)
    return entries <= 16;
  return false;
}

// dib_bits places the rows by colours_used, so this must run after resize_table has moved them and
// updated that field.
void translate(DibInfoHeader* dib, const DibPixelTable& table)
{
  uint8_t* bits = dib_bits(dib);
  const uint32_t bytes = dib_image_bytes(*dib);
  switch (dib->compression) {
  case BI_RLE8:
    dib_map_pixels_rle8(bits, bytes, table);
    break;
  case BI_RLE4:
    dib_map_pixels_rle4(bits, bytes, table);
    break;
  default:
    if (dib->bit_count == 8)
      dib_map_pixels_8(bits, bytes, table);
    else
      dib_map_pixels_4(bits, bytes, table);
  }
}

// The 16-bit build moves rows up with its backward huge move and down with the
// system's huge copy.
void move_rows(uint8_t* to, const uint8_t* from, uint32_t bytes)
{
  if constexpr (BUILD_16) {
    // The two ranges usually overlap. Moving up has to start at the far end, or the first bytes
    // written would destroy rows not yet read.
    if (to > from)
      huge_memmove_backward(win::huge_pointer(to), win::huge_pointer(from), bytes);
    else
      win::hmemcpy(win::huge_pointer(to), win::huge_pointer(from), bytes);
  } else {
    std::memmove(to, from, bytes);
  }
}

// Moves the rows so that a table of new_colours entries fits in front of them; null
// when the block cannot grow or is no global block, which huge pointers need.
DibInfoHeader* resize_table(DibInfoHeader* dib, uint32_t new_colours)
{
  if (win::GlobalHandle(dib) == nullptr)
    return nullptr;
  // All sizes are taken before colours_used changes, since dib_table_bytes depends on it.
  const uint32_t old_table = dib_table_bytes(*dib);
  const uint32_t new_table = 4 * new_colours;
  const uint32_t image = dib_image_bytes(*dib);
  const uint32_t head = dib->size;
  // Growing enlarges the block first, then moves the rows up into the new space. From 16 to 256
  // colours they move by 1024 - 64 = 960 bytes. A failed resize returns before anything has moved.
  if (new_table > old_table) {
    DibInfoHeader* grown = dib_resize(dib, head + new_table + image);
    if (grown == nullptr)
      return nullptr;
    auto* base = reinterpret_cast<uint8_t*>(grown);
    move_rows(base + head + new_table, base + head + old_table, image);
    grown->colours_used = new_colours;
    return grown;
  }
  // Shrinking goes the other way round: the rows move down first, because cutting the block first
  // would lose its tail.
  auto* base = reinterpret_cast<uint8_t*>(dib);
  move_rows(base + head + new_table, base + head + old_table, image);
  dib->colours_used = new_colours;
  // A block that cannot shrink only keeps a few bytes too many.
  DibInfoHeader* shrunk = dib_resize(dib, head + new_table + image);
  return shrunk != nullptr ? shrunk : dib;
}

// Selects and realizes a palette for one scope. With a null palette it does nothing, and the
// destructor then leaves the context alone.
struct SelectedPalette {
  win::HDC dc;
  win::HPALETTE previous = nullptr;
  SelectedPalette(win::HDC context, win::HPALETTE palette) : dc(context)
  {
    if (palette != nullptr) {
      previous = win::SelectPalette(dc, palette, win::FALSE);
      win::RealizePalette(dc);
    }
  }
  ~SelectedPalette()
  {
    // Frees the palette from the context, so that dib_convert can delete it once the calls return.
    if (previous != nullptr)
      win::SelectPalette(dc, previous, win::FALSE);
  }
  // A copy would put the previous palette back a second time.
  SelectedPalette(const SelectedPalette&) = delete;
  SelectedPalette& operator=(const SelectedPalette&) = delete;
};

win::HPALETTE palette_of(const std::vector<win::PALETTEENTRY>& entries)
{
  auto record = std::make_unique<win::LOGPALETTE>();
  record->palVersion = 0x300;
  record->palNumEntries = static_cast<win::WORD>(entries.size());
  std::copy(entries.begin(), entries.end(), record->palPalEntry);
  return win::CreatePalette(record.get());
}

} // namespace

DibInfoHeader* dib_from_bitmap(win::HBITMAP bitmap, uint32_t compression, int bit_count, win::HPALETTE palette,
                               int table_form)
{
  win::BITMAP description{};
  if (win::GetObject(bitmap, sizeof description, &description) == 0)
    return nullptr;
  // A bit count of 0 means the bitmap's own depth, planes times bits per pixel: 1 x 24 gives 24.
  if (bit_count == 0)
    bit_count = description.bmPlanes * description.bmBitsPixel;
  // Room for the largest table is reserved before the format is known to GDI; the rows are added
  // once their size is known.
  DibInfoHeader* dib = dib_alloc(DIB_HEADER_AND_TABLE_BYTES);
  if (dib == nullptr)
    return nullptr;
  *dib = DibInfoHeader{40, description.bmWidth, description.bmHeight, 1, static_cast<uint16_t>(bit_count),
                       compression, 0, 0, 0, 0, 0};
  // Must be set before dib_bits is used, because the rows are placed behind this many entries.
  dib->colours_used = table_colours(*dib);
  if (compression == BI_BITFIELDS)
    put_masks(dib);

  const win::HDC screen = win::GetDC(nullptr);
  const win::HDC memory = win::CreateCompatibleDC(screen);
  win::ReleaseDC(nullptr, screen);
  const auto lines = static_cast<win::UINT>(description.bmHeight);
  const auto usage = static_cast<win::UINT>(table_form);
  bool read = false;
  {
    // The inner block makes the palette leave the context before DeleteDC.
    const SelectedPalette selected(
        memory, palette != nullptr ? palette : static_cast<win::HPALETTE>(win::GetStockObject(win::DEFAULT_PALETTE)));
    win::SetStretchBltMode(memory, win::HALFTONE);
    // Without a buffer this call fills in the header, including the image size, which for
    // run-length formats cannot be computed from the dimensions.
    if (win::GetDIBits(memory, bitmap, 0, lines, nullptr, reinterpret_cast<win::BITMAPINFO*>(dib), usage) != 0) {
      if (dib->image_size == 0)
        dib->image_size = dib_image_bytes(*dib);
      // When the resize fails, dib still names the old block, and the cleanup below frees it.
      if (DibInfoHeader* whole = dib_resize(dib, dib->size + dib_table_bytes(*dib) + dib->image_size)) {
        dib = whole;
        read = win::GetDIBits(memory, bitmap, 0, lines, dib_bits(dib), reinterpret_cast<win::BITMAPINFO*>(dib),
                              usage) != 0;
      }
    }
  }
  win::DeleteDC(memory);
  if (!read) {
    dib_free(dib);
    return nullptr;
  }
  return dib;
}

win::HBITMAP dib_to_bitmap(const DibInfoHeader* dib, win::HPALETTE palette, int table_form)
{
  if (dib == nullptr)
    return nullptr;
  win::DWORD init = win::CBM_INIT;
  win::UINT usage = static_cast<win::UINT>(table_form);
  // The choosing form is not a value GDI knows, so it is replaced by DIB_RGB_COLORS. Uncompressed
  // DIBs also get CBM_CREATEDIB, which asks for a bitmap in the DIB's own format instead of the
  // screen's.
  if (table_form == DIB_TABLE_FORM_CHOOSE) {
    if (dib->compression == BI_RGB || dib->compression == BI_BITFIELDS)
      init |= win::CBM_CREATEDIB;
    usage = win::DIB_RGB_COLORS;
  }
  const win::HDC screen = win::GetDC(nullptr);
  win::HBITMAP bitmap = nullptr;
  {
    const SelectedPalette selected(screen, palette);
    win::SetStretchBltMode(screen, win::HALFTONE);
    bitmap = win::CreateDIBitmap(screen, reinterpret_cast<const win::BITMAPINFOHEADER*>(dib), init, bits_of(dib),
                                 info_of(dib), usage);
  }
  win::ReleaseDC(nullptr, screen);
  return bitmap;
}

DibInfoHeader* dib_convert(const DibInfoHeader* dib, int bit_count, uint32_t compression)
{
  if (dib == nullptr)
    return nullptr;
  // DIBs with up to three colours, and those without a table, convert without a palette of their
  // own; dib_from_bitmap then falls back to the stock default palette.
  const win::HPALETTE palette = dib_colour_count(*dib) > 3 ? dib_palette_from_colors(dib) : nullptr;
  DibInfoHeader* converted = nullptr;
  if (const win::HBITMAP bitmap = dib_to_bitmap(dib, palette, DIB_TABLE_FORM_CHOOSE)) {
    converted = dib_from_bitmap(bitmap, compression, bit_count, palette, DIB_RGB_COLORS);
    // The bitmap was a stepping stone: the new DIB has its own copy of the pixels. The source DIB
    // is neither changed nor freed.
    win::DeleteObject(bitmap);
  }
  if (palette != nullptr)
    win::DeleteObject(palette);
  return converted;
}

int dib_stretch_blit(win::HDC dc, int dest_x, int dest_y, int dest_width, int dest_height, const DibInfoHeader* dib,
                     int src_x, int src_y, int src_width, int src_height, win::DWORD rop, int table_form)
{
  if (dib == nullptr)
    return 0;
  // Both sizes must be -1 to mean the whole DIB. The source is settled first because a destination
  // of -1, -1 takes its size from it. A top-down height of -64 counts as 64.
  if (src_width == -1 && src_height == -1) {
    src_width = dib->width;
    src_height = std::abs(dib->height);
  }
  if (dest_width == -1 && dest_height == -1) {
    dest_width = src_width;
    dest_height = src_height;
  }
  return win::StretchDIBits(dc, dest_x, dest_y, dest_width, dest_height, src_x, src_y, src_width, src_height,
                            bits_of(dib), info_of(dib), static_cast<win::UINT>(table_form), rop);
}

// The block may move, so the caller must go on with the returned address. When the mapping cannot
// be done, that is the old DIB unchanged.
DibInfoHeader* dib_map_to_palette(DibInfoHeader* dib, win::HPALETTE palette)
{
  if (dib == nullptr || palette == nullptr)
    return dib;
  const win::UINT entries = win::GetPaletteEntries(palette, 0, 0, nullptr);
  if (entries == 0 || !can_hold(*dib, entries))
    return dib;
  std::vector<win::PALETTEENTRY> colours(entries);
  win::GetPaletteEntries(palette, 0, entries, colours.data());

  // Built while the old colours are still there, since resize_table may overwrite them. If entry 2
  // is red and the palette's nearest red is entry 9, table[2] is 9 and pixels of value 2 become 9.
  // Pixel values without a colour go to 0.
  DibPixelTable table{};
  const DibColour* old_table = dib_colour_table(dib);
  for (uint32_t i = 0; i < table_colours(*dib); ++i) {
    const DibColour& c = old_table[i];
    table[i] = static_cast<uint8_t>(win::GetNearestPaletteIndex(palette, win::RGB(c.red, c.green, c.blue)));
  }
  DibInfoHeader* moved = resize_table(dib, entries);
  if (moved == nullptr)
    return dib;
  // The pixels now index the palette directly, so the table written next lists the palette's
  // colours in the same order, with blue first.
  translate(moved, table);
  DibColour* new_table = dib_colour_table(moved);
  for (win::UINT i = 0; i < entries; ++i)
    new_table[i] = DibColour{colours[i].peBlue, colours[i].peGreen, colours[i].peRed, 0};
  return moved;
}

win::HPALETTE dib_palette_from_colors(const DibInfoHeader* dib)
{
  if (dib == nullptr)
    return nullptr;
  const uint32_t n = table_colours(*dib);
  // A DIB without a table, such as a 24-bit one, gets the screen's halftone palette.
  if (n == 0) {
    if constexpr (BUILD_16)
      return nullptr; // that build offers no halftone palette
    const win::HDC screen = win::GetDC(nullptr);
    const win::HPALETTE halftone = win::CreateHalftonePalette(screen);
    win::ReleaseDC(nullptr, screen);
    return halftone;
  }
  std::vector<win::PALETTEENTRY> entries(n);
  const DibColour* table = dib_colour_table(const_cast<DibInfoHeader*>(dib));
  for (uint32_t i = 0; i < n; ++i)
    entries[i] = {table[i].red, table[i].green, table[i].blue, 0};
  return palette_of(entries);
}

win::HPALETTE dib_copy_palette(win::HPALETTE palette)
{
  // Without a buffer the call returns the number of entries, which sizes the vector; a palette
  // that yields 0 gives null.
  const win::UINT n = win::GetPaletteEntries(palette, 0, 0, nullptr);
  if (n == 0)
    return nullptr;
  std::vector<win::PALETTEENTRY> entries(n);
  win::GetPaletteEntries(palette, 0, n, entries.data());
  return palette_of(entries);
}

void dib_make_identity_palette(win::HPALETTE palette)
{
  const win::HWND window = win::GetActiveWindow();
  const win::HDC dc = win::GetDC(window);
  if (dc == nullptr)
    return;
  const int size = win::GetDeviceCaps(dc, win::SIZEPALETTE);
  // On a display without a hardware palette there are no system entries to match, so the palette
  // is left as it is.
  if (palette != nullptr && (win::GetDeviceCaps(dc, win::RASTERCAPS) & win::RC_PALETTE) && size > 0 && size <= 256) {
    // Switching the static colours off and on again resets the system palette, so that the palette
    // realized next is laid into it afresh.
    win::SetSystemPaletteUse(dc, win::SYSPAL_NOSTATIC);
    win::SetSystemPaletteUse(dc, win::SYSPAL_STATIC);
    // Realizing puts the palette's colours into the system palette. It is then deselected, and
    // what the hardware holds is read back in hardware order.
    const win::HPALETTE previous = win::SelectPalette(dc, palette, win::FALSE);
    win::RealizePalette(dc);
    win::SelectPalette(dc, previous, win::FALSE);
    std::vector<win::PALETTEENTRY> entries(static_cast<size_t>(size));
    win::GetSystemPaletteEntries(dc, 0, static_cast<win::UINT>(size), entries.data());
    // Half of the reserved colours lie at each end. With 256 entries and 20 reserved, 0 to 9 and
    // 246 to 255 refer to hardware entries by index, and 10 to 245 are marked so that they are not
    // merged with equal colours, which keeps each at its own index.
    const int reserved = win::GetDeviceCaps(dc, win::NUMRESERVED) / 2;
    for (int i = 0; i < size; ++i) {
      win::PALETTEENTRY& e = entries[static_cast<size_t>(i)];
      if (i < reserved || i >= size - reserved)
        e = {static_cast<win::BYTE>(i), 0, 0, win::PC_EXPLICIT}; // the index is the low word
      else
        e.peFlags = win::PC_NOCOLLAPSE;
    }
    // The palette is resized before its entries are set, because SetPaletteEntries cannot write
    // past the palette's current size.
    win::ResizePalette(palette, static_cast<win::UINT>(size));
    win::SetPaletteEntries(palette, 0, static_cast<win::UINT>(size), entries.data());
  }
  win::ReleaseDC(window, dc);
}
