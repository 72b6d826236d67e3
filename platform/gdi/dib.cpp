// StretchDIBits: DIB pixels through the colour table and the selected palette into the screen,
// clipped; 8-bit rows at 1:1 are copied row by row, everything else goes through the decoder.
#include "platform/gdi/dib.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <set>
#include <string_view>
#include <unordered_map>

#include "platform/gdi/dib_codec.h"
#include "platform/gdi/display_impl.h"
#include "platform/gdi/gdi_impl.h"
#include "platform/gdi/palette_impl.h"
#include "platform/rect.h"

namespace win::detail {
namespace {

bool report(const char* what)
{
  // Each message is printed once per run. The set keeps views, not copies, so what must point to
  // text that lives as long as the program, such as a literal. The result is false so that
  // supported can return it directly.
  static std::set<std::string_view> reported;
  if (reported.insert(what).second)
    std::fprintf(stderr, "quimbalt: StretchDIBits: %s; nothing is copied\n", what);
  return false;
}

bool supported(const DeviceContext& dc, const BITMAPINFO* info, UINT usage, DWORD rop)
{
  // The format is checked first, since StretchDIBits goes on to use the header's height and width
  // in its arithmetic.
  if (!dib_format_valid(info->bmiHeader))
    return report("the bitmap's format cannot be read");
  if (usage != DIB_PAL_COLORS && usage != DIB_RGB_COLORS)
    return report("only DIB_PAL_COLORS and DIB_RGB_COLORS colour tables are drawn");
  if (rop != SRCCOPY)
    return report("only SRCCOPY is drawn");
  if (dc.kind == DcKind::MEMORY)
    return report("memory device contexts are not drawn into");
  return true;
}

uint8_t hardware_of_colour(const Palette& palette, COLORREF c)
{
  // The search runs over the context's logical palette, and the entry found is then translated to
  // its hardware entry.
  return palette_hardware_index(palette, palette_nearest(palette, {GetRValue(c), GetGValue(c), GetBValue(c), 0}));
}

// The hardware entry of each pixel value of an indexed DIB.
std::array<uint8_t, 256> colour_map(const DeviceContext& dc, const BITMAPINFO* info, UINT usage, bool* identity)
{
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const size_t used = dib_table_entries(h);
  const auto* table = reinterpret_cast<const uint8_t*>(info) + h.biSize;
  const Palette& palette = dc_palette(dc);
  std::array<uint8_t, 256> map{};
  *identity = true;
  // All 256 values are filled, even for a shorter table, so a pixel byte can be looked up without
  // a range check. identity stays true only if every value maps to itself, which lets copy_rows
  // move whole rows unchanged.
  for (size_t i = 0; i < 256; ++i) {
    if (usage == DIB_RGB_COLORS) {
      map[i] = hardware_of_colour(palette, dib_table_colour(info, i));
    }
    else {
      // Values past the table take palette entry 0. They all share one result, so a table of 16
      // indices can never give an identity map. An index past the palette's end becomes hardware
      // entry 0.
      WORD index = 0;
      if (i < used)
        std::memcpy(&index, table + 2 * i, sizeof index);
      map[i] = index < palette.entries.size() ? palette_hardware_index(palette, index) : 0;
    }
    *identity = *identity && map[i] == i;
  }
  return map;
}

// Where the copy reads and writes: the source rectangle in top-down rows, the destination on the screen.
struct Copy {
  RECT source;
  RECT target;
  // This height is positive whichever way the rows are stored.
  LONG dib_height;
  bool bottom_up;
};

// 8-bit uncompressed rows at 1:1, read in place.
void copy_rows(const DeviceContext& dc, const Copy& c, const BITMAPINFO* info, const void* bits,
               const std::array<uint8_t, 256>& map, bool identity)
{
  Display& d = display();
  // Rows are spaced by the DIB's stored row size, which includes padding and can exceed the width.
  const size_t pitch = dib_row_size(info->bmiHeader.biWidth, 8);
  const auto* pixels = static_cast<const uint8_t*>(bits);
  for (const RECT& part : dc_clip(dc)) {
    const RECT r = rect_intersect(part, c.target);
    if (rect_empty(r))
      continue;
    for (LONG y = r.top; y < r.bottom; ++y) {
      // With source.top 5 and target.top 20, screen row 22 reads row 7. In a bottom-up DIB of 100
      // rows that is stored row 100 - 1 - 7 = 92. No source bounds are tested here, so the caller
      // must have trimmed source to the DIB and given target the same size.
      const LONG row = c.source.top + (y - c.target.top);
      const LONG stored = c.bottom_up ? c.dib_height - 1 - row : row;
      const uint8_t* src = pixels + static_cast<size_t>(stored) * pitch + (c.source.left + (r.left - c.target.left));
      uint8_t* dst = &d.pixels[static_cast<size_t>(y - d.origin.y) * d.width + (r.left - d.origin.x)];
      if (identity) {
        std::memcpy(dst, src, static_cast<size_t>(rect_width(r)));
      }
      else {
        for (LONG x = 0; x < rect_width(r); ++x)
          dst[x] = map[src[x]];
      }
    }
    // The touched area is reported in display pixels, not in screen coordinates.
    host_screen_touch(rect_offset(r, -d.origin.x, -d.origin.y));
  }
}

// Any format at any scale: each target pixel takes the source pixel under it.
void copy_scaled(const DeviceContext& dc, const Copy& c, const BITMAPINFO* info,
                 const DibSamples& samples, UINT usage)
{
  bool identity = false;
  // Only indexed samples need the table; for direct colours the map stays zero and unused.
  const std::array<uint8_t, 256> map = samples.indexed ? colour_map(dc, info, usage, &identity)
                                                       : std::array<uint8_t, 256>{};
  const Palette& palette = dc_palette(dc);
  // Finding the nearest palette entry is a search, so each distinct colour is resolved once per
  // call and then remembered.
  std::unordered_map<DWORD, uint8_t> direct;
  const auto hardware = [&](DWORD value) {
    // The mask keeps the index inside the 256-entry map.
    if (samples.indexed)
      return map[value & 0xFF];
    const auto [it, added] = direct.try_emplace(value, 0);
    if (added)
      it->second = hardware_of_colour(palette, value);
    return it->second;
  };
  Display& d = display();
  const LONG src_w = rect_width(c.source);
  const LONG src_h = rect_height(c.source);
  const LONG dst_w = rect_width(c.target);
  const LONG dst_h = rect_height(c.target);
  for (const RECT& part : dc_clip(dc)) {
    const RECT r = rect_intersect(part, c.target);
    if (rect_empty(r))
      continue;
    for (LONG y = r.top; y < r.bottom; ++y) {
      // The 64-bit product cannot overflow, and the division rounds down for offsets inside the
      // target. Enlarging 4 rows to 8, offset 5 reads row 5 * 4 / 8 = 2; shrinking 8 to 4, offset
      // 3 reads row 6. Samples are addressed as top-down rows, so bottom_up plays no part.
      const int64_t sy = c.source.top + int64_t{y - c.target.top} * src_h / dst_h;
      // The source rectangle may reach outside the DIB. Target pixels that fall there keep what
      // the screen showed.
      if (sy < 0 || sy >= samples.height)
        continue;
      uint8_t* dst = &d.pixels[static_cast<size_t>(y - d.origin.y) * d.width];
      for (LONG x = r.left; x < r.right; ++x) {
        const int64_t sx = c.source.left + int64_t{x - c.target.left} * src_w / dst_w;
        if (sx < 0 || sx >= samples.width)
          continue;
        dst[x - d.origin.x] = hardware(samples.values[static_cast<size_t>(sy) * samples.width + sx]);
      }
    }
    host_screen_touch(rect_offset(r, -d.origin.x, -d.origin.y));
  }
}

} // namespace
} // namespace win::detail

namespace win {

using namespace detail;

int StretchDIBits(HDC hdc, int dest_x, int dest_y, int dest_width, int dest_height, int src_x, int src_y,
                  int src_width, int src_height, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
  const DeviceContext* dc = dc_get(hdc);
  // Zero and negative sizes are refused, so mirrored copies are not drawn and the scale never
  // divides by zero. The call to supported comes last because it reads info, which must not be
  // null.
  if (!dc || !bits || !info || dest_width <= 0 || dest_height <= 0 || src_width <= 0 || src_height <= 0 ||
      !supported(*dc, info, usage, rop))
    return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  Copy c{};
  // The sign of biHeight gives the row order: positive means that the bottom row is stored first.
  c.bottom_up = h.biHeight > 0;
  c.dib_height = c.bottom_up ? h.biHeight : -h.biHeight;
  // Source rectangle in top-down rows; a bottom-up source counts src_y from its last row.
  const LONG top_row = c.bottom_up ? c.dib_height - src_y - src_height : src_y;
  // For a bottom-up DIB of 100 rows, src_y 10 and src_height 20 give a top row of 100 - 10 - 20 =
  // 70, so rows 70 to 89 are read.
  const RECT source{src_x, top_row, src_x + src_width, top_row + src_height};
  const POINT origin = dc_origin(*dc);
  if (rect_empty(rect_intersect(source, {0, 0, h.biWidth, c.dib_height})))
    return 0;
  const bool one_to_one = dest_width == src_width && dest_height == src_height;
  // The compression test matters as well as the bit count, because run-length encoded 8-bit rows
  // cannot be addressed by a fixed pitch.
  if (one_to_one && h.biBitCount == 8 && h.biCompression == BI_RGB) {
    // Trimming the source moves the target by the same amount. With src_x -3, dest_x 10 and an
    // origin of 0, the source starts at 0 and the target at 0 + 10 + 3 = 13.
    c.source = rect_intersect(source, {0, 0, h.biWidth, c.dib_height});
    // Where the readable part of the source lands on the screen.
    c.target = rect_offset(c.source, origin.x + dest_x - src_x, origin.y + dest_y - top_row);
    bool identity = false;
    const std::array<uint8_t, 256> map = colour_map(*dc, info, usage, &identity);
    copy_rows(*dc, c, info, bits, map, identity);
    // The full requested height is returned even if part of it was trimmed or clipped away.
    return src_height;
  }
  const std::optional<DibSamples> samples = dib_decode(info, bits);
  if (!samples)
    return 0;
  // Here the source stays untrimmed, because the scale is the ratio of the full rectangles;
  // copy_scaled skips the positions outside the DIB instead.
  c.source = source;
  c.target = {origin.x + dest_x, origin.y + dest_y, origin.x + dest_x + dest_width, origin.y + dest_y + dest_height};
  copy_scaled(*dc, c, info, *samples, usage);
  return src_height;
}

} // namespace win
