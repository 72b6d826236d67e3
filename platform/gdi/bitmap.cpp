// Bitmaps of the emulated display, memory device contexts, and the halftone palette.
#include "platform/gdi/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/gdi/dib_codec.h"
#include "platform/gdi/display_impl.h"
#include "platform/gdi/gdi_impl.h"
#include "platform/gdi/palette_impl.h"

namespace win::detail {
namespace {

// The colour that each sample of a decoded DIB stands for.
COLORREF sample_colour(const DibSamples& samples, DWORD value, const BITMAPINFO* info, UINT usage,
                       const Palette& palette)
{
  // Values of a DIB that is not indexed are already colours, so neither the table nor the palette
  // is consulted.
  if (!samples.indexed)
    return value;
  if (usage != DIB_PAL_COLORS)
    return dib_table_colour(info, value);
  // With DIB_PAL_COLORS the table after the header holds 16-bit palette indices, two bytes each. A
  // value past the end of the table keeps index 0 and so takes the palette's first entry, while an
  // index past the end of the palette gives black.
  WORD index = 0;
  if (value < dib_table_entries(info->bmiHeader))
    std::memcpy(&index, reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize + 2 * value, sizeof index);
  if (index >= palette.entries.size())
    return RGB(0, 0, 0);
  const PALETTEENTRY& e = palette.entries[index];
  return RGB(e.peRed, e.peGreen, e.peBlue);
}

// What the display shows for a colour drawn through the palette: the colour of its hardware entry.
COLORREF device_colour(const Palette& palette, COLORREF colour)
{
  if (!display_is_palette_device())
    return colour;
  const PALETTEENTRY wanted{GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
  // Two steps: the nearest entry of the logical palette is found first, then the hardware entry it
  // is mapped to. The result is what that hardware entry holds now, which may differ from the
  // logical colour.
  const PALETTEENTRY& shown = display().palette[palette_hardware_index(palette, palette_nearest(palette, wanted))];
  return RGB(shown.peRed, shown.peGreen, shown.peBlue);
}

// The colour table GetDIBits writes: the context's palette (black past its end), or indices.
void write_colour_table(BITMAPINFO* info, UINT usage, const Palette& palette)
{
  BYTE* table = reinterpret_cast<BYTE*>(info) + info->bmiHeader.biSize;
  // Bit counts above 8 get no table, so nothing is written behind their header.
  const size_t n = info->bmiHeader.biBitCount <= 8 ? dib_table_entries(info->bmiHeader) : 0;
  for (size_t i = 0; i < n; ++i) {
    if (usage == DIB_PAL_COLORS) {
      // Entry i simply names palette entry i, which agrees with the indices that GetDIBits stores
      // in the pixels.
      const auto word = static_cast<WORD>(i);
      std::memcpy(table + 2 * i, &word, sizeof word);
      continue;
    }
    RGBQUAD q{0, 0, 0, 0};
    if (i < palette.entries.size())
      q = {palette.entries[i].peBlue, palette.entries[i].peGreen, palette.entries[i].peRed, 0};
    std::memcpy(table + 4 * i, &q, sizeof q);
  }
}

} // namespace
} // namespace win::detail

namespace win {

using namespace detail;

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage)
{
  const DeviceContext* dc = dc_get(hdc);
  // INT32_MIN is refused because its absolute value does not fit a LONG; other negative heights
  // mean top-down rows and are accepted.
  if (!dc || !header || header->biWidth <= 0 || header->biHeight == 0 || header->biHeight == INT32_MIN)
    return nullptr;
  const LONG width = header->biWidth;
  const LONG height = std::abs(header->biHeight);
  // Dividing the limit instead of multiplying the sides keeps the test itself from overflowing.
  if (static_cast<size_t>(width) > MAX_BITMAP_PIXELS / static_cast<size_t>(height))
    return nullptr;
  Bitmap bitmap{width, height, static_cast<WORD>(GetDeviceCaps(hdc, BITSPIXEL)), {}};
  // Without CBM_INIT the bitmap stays black.
  bitmap.pixels.assign(static_cast<size_t>(width) * height, RGB(0, 0, 0));
  const bool own_format = (init & CBM_CREATEDIB) != 0;
  if (own_format)
    bitmap.bits_pixel = header->biBitCount;
  if (init & CBM_INIT) {
    const std::optional<DibSamples> samples = dib_decode(info, bits);
    // The size comes from header but the samples from info, which may be a different structure.
    // Both must agree, since the loop below uses one index for both arrays.
    if (!samples || samples->width != width || samples->height != height)
      return nullptr;
    const Palette& palette = dc_palette(*dc);
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) {
      const COLORREF c = sample_colour(*samples, samples->values[i], info, usage, palette);
      // A bitmap in the DIB's own format keeps the exact colour; otherwise the colour is reduced
      // to what the display can show through this context's palette.
      bitmap.pixels[i] = own_format ? c : device_colour(palette, c);
    }
  }
  return static_cast<HBITMAP>(gdi_add({bitmap}));
}

int GetDIBits(HDC hdc, HBITMAP handle, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage)
{
  const DeviceContext* dc = dc_get(hdc);
  const Bitmap* bitmap = gdi_get_as<Bitmap>(handle);
  if (!dc || !bitmap || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
    return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  // A bit count of 0 is a query for the format, so it fails when a pixel buffer is passed. The
  // header is then filled in with a positive height, meaning bottom-up rows, and biSize is kept
  // because the colour table is located by it.
  if (h.biBitCount == 0) {
    if (bits)
      return 0;
    h = {h.biSize, bitmap->width, bitmap->height, 1, bitmap->bits_pixel, BI_RGB, 0, 0, 0, 0, 0};
  }
  if (h.biWidth != bitmap->width || std::abs(h.biHeight) != bitmap->height || !dib_format_valid(h) ||
      (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS))
    return 0;
  // The size covers the whole bitmap, even if the caller asks for only a few lines.
  h.biSizeImage = static_cast<DWORD>(dib_row_size(h.biWidth, h.biBitCount) * static_cast<size_t>(bitmap->height));
  const Palette& palette = dc_palette(*dc);
  // The table is written before bits and start are looked at, so a header-only call receives it
  // too.
  write_colour_table(info, usage, palette);
  if (!bits)
    return bitmap->height;
  if (start >= static_cast<UINT>(bitmap->height))
    return 0;
  const LONG count = static_cast<LONG>(std::min<UINT>(lines, static_cast<UINT>(bitmap->height) - start));
  // Indices name the first entries of the palette that the table holds.
  Palette choices;
  // Limiting the search to the table's size keeps each index within the range of the format: with
  // a 16-entry table and a 256-colour palette, only entries 0 to 15 can be chosen.
  choices.entries.assign(palette.entries.begin(),
                         palette.entries.begin() +
                             static_cast<std::ptrdiff_t>(std::min(palette.entries.size(), dib_table_entries(h))));
  const auto nearest = [&choices](COLORREF c) {
    return choices.entries.empty()
               ? BYTE{0}
               : static_cast<BYTE>(palette_nearest(choices, PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0}));
  };
  if (!dib_encode(*bitmap, info, static_cast<LONG>(start), count, bits, nearest))
    return 0;
  return count;
}

HDC CreateCompatibleDC(HDC hdc)
{
  // A null context is accepted, but a handle that is given must name a context.
  if (hdc && !dc_get(hdc))
    return nullptr;
  const HDC memory = dc_create(nullptr, DcKind::MEMORY, nullptr);
  // When dc_create fails there is no context to receive the bitmap, and the null handle is passed
  // on.
  if (DeviceContext* dc = dc_get(memory))
    dc->bitmap = default_bitmap();
  return memory;
}

BOOL DeleteDC(HDC hdc)
{
  const DeviceContext* dc = dc_get(hdc);
  // Contexts of other kinds are refused here. The selected bitmap is a separate object and is not
  // removed with the context.
  return dc && dc->kind == DcKind::MEMORY && gdi_remove(hdc) ? TRUE : FALSE;
}

int GetObject(HGDIOBJ object, int size, void* buffer)
{
  const Bitmap* bitmap = gdi_get_as<Bitmap>(object);
  if (!bitmap || !buffer || size < static_cast<int>(sizeof(BITMAP)))
    return 0;
  // Rows are rounded up to 16 bits: 5 pixels at 8 bits give (40 + 15) / 16 * 2 = 6 bytes. bmBits
  // is null, so the pixels cannot be reached through this description.
  const BITMAP description{0,
                           bitmap->width,
                           bitmap->height,
                           static_cast<LONG>((static_cast<size_t>(bitmap->width) * bitmap->bits_pixel + 15) / 16 * 2),
                           1,
                           bitmap->bits_pixel,
                           nullptr};
  std::memcpy(buffer, &description, sizeof description);
  return sizeof description;
}

int SetStretchBltMode(HDC hdc, int mode)
{
  DeviceContext* dc = dc_get(hdc);
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE)
    return 0;
  return std::exchange(dc->stretch_mode, mode);
}

int GetStretchBltMode(HDC hdc)
{
  const DeviceContext* dc = dc_get(hdc);
  return dc ? dc->stretch_mode : 0;
}

HPALETTE CreateHalftonePalette(HDC)
{
  LOGPALETTE halftone{0x300, 256, {}};
  const Palette fixed = default_palette();
  // Each fixed colour goes to the index of its own hardware entry, not to its position in the
  // default palette.
  for (size_t i = 0; i < fixed.entries.size(); ++i)
    halftone.palPalEntry[fixed.hardware[i]] = fixed.entries[i];
  // The cube fills 10 to 225 and the greys 226 to 245, leaving 0 to 9 and 246 to 255 alone. For r
  // = 1, g = 2, b = 3 the index is 10 + 36 + 12 + 3 = 61, with the colour (51, 102, 153).
  size_t next = 10;
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b)
        halftone.palPalEntry[next++] = {static_cast<BYTE>(51 * r), static_cast<BYTE>(51 * g),
                                        static_cast<BYTE>(51 * b), 0};
    }
  }
  // Greys between the cube's steps of 51.
  for (int k = 1; next < 246; ++k) {
    // k runs from 1 to 20, giving greys from 12 to 242; none of them equals a grey of the cube.
    const auto v = static_cast<BYTE>(k * 255 / 21);
    halftone.palPalEntry[next++] = {v, v, v, 0};
  }
  return CreatePalette(&halftone);
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour)
{
  const Palette* p = gdi_get_as<Palette>(palette);
  if (!p || p->entries.empty())
    return CLR_INVALID;
  return static_cast<UINT>(palette_nearest(*p, PALETTEENTRY{GetRValue(colour), GetGValue(colour), GetBValue(colour), 0}));
}

} // namespace win
