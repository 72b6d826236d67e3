// StretchDIBits at 1:1: 8-bit rows through the colour table into the screen, clipped.
#include "platform/gdi/dib.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <set>
#include <string_view>

#include "platform/gdi/display_impl.h"
#include "platform/gdi/gdi_impl.h"
#include "platform/gdi/palette_impl.h"
#include "platform/rect.h"

namespace win::detail {
namespace {

bool report(const char* what)
{
  static std::set<std::string_view> reported;
  if (reported.insert(what).second)
    std::fprintf(stderr, "quimbalt: StretchDIBits: %s; nothing is copied\n", what);
  return false;
}

bool supported(const BITMAPINFO* info, UINT usage, DWORD rop, int dest_w, int dest_h, int src_w, int src_h)
{
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biBitCount != 8 || h.biCompression != BI_RGB || h.biPlanes != 1)
    return report("only uncompressed 8-bit bitmaps are drawn");
  if (usage != DIB_PAL_COLORS)
    return report("only DIB_PAL_COLORS colour tables are drawn");
  if (rop != SRCCOPY)
    return report("only SRCCOPY is drawn");
  if (dest_w != src_w || dest_h != src_h)
    return report("only copies at 1:1 are drawn");
  return true;
}

// The hardware entry of each pixel value: colour table index -> logical palette -> hardware.
std::array<uint8_t, 256> colour_map(const DeviceContext& dc, const BITMAPINFO* info, bool* identity)
{
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const size_t used = h.biClrUsed == 0 || h.biClrUsed > 256 ? 256 : h.biClrUsed;
  const auto* table = reinterpret_cast<const uint8_t*>(info) + h.biSize;
  const Palette& palette = dc_palette(dc);
  std::array<uint8_t, 256> map{};
  *identity = true;
  for (size_t i = 0; i < 256; ++i) {
    WORD index = 0;
    if (i < used)
      std::memcpy(&index, table + 2 * i, sizeof index);
    map[i] = index < palette.entries.size() ? palette_hardware_index(palette, index) : 0;
    *identity = *identity && map[i] == i;
  }
  return map;
}

} // namespace
} // namespace win::detail

namespace win {

using namespace detail;

int StretchDIBits(HDC hdc, int dest_x, int dest_y, int dest_width, int dest_height, int src_x, int src_y,
                  int src_width, int src_height, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
  const DeviceContext* dc = dc_get(hdc);
  if (!dc || !bits || !info || dest_width <= 0 || dest_height <= 0 ||
      !supported(info, usage, rop, dest_width, dest_height, src_width, src_height))
    return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const bool bottom_up = h.biHeight > 0;
  const LONG dib_height = bottom_up ? h.biHeight : -h.biHeight;
  const size_t pitch = ((static_cast<size_t>(h.biWidth) * 8 + 31) / 32) * 4;
  // Source rectangle in top-down rows; a bottom-up source counts src_y from its last row.
  const LONG top_row = bottom_up ? dib_height - src_y - src_height : src_y;
  const RECT source{src_x, top_row, src_x + src_width, top_row + src_height};
  const RECT inside = rect_intersect(source, {0, 0, h.biWidth, dib_height});
  if (rect_empty(inside))
    return 0;
  bool identity = false;
  const std::array<uint8_t, 256> map = colour_map(*dc, info, &identity);
  const POINT origin = dc_origin(*dc);
  // Where the readable part of the source lands on the screen.
  const RECT target = rect_offset(inside, origin.x + dest_x - src_x, origin.y + dest_y - top_row);
  Display& d = display();
  const auto* pixels = static_cast<const uint8_t*>(bits);
  for (const RECT& part : dc_clip(*dc)) {
    const RECT r = rect_intersect(part, target);
    if (rect_empty(r))
      continue;
    for (LONG y = r.top; y < r.bottom; ++y) {
      const LONG row = inside.top + (y - target.top);
      const LONG stored = bottom_up ? dib_height - 1 - row : row;
      const uint8_t* src = pixels + static_cast<size_t>(stored) * pitch + (inside.left + (r.left - target.left));
      uint8_t* dst = &d.pixels[static_cast<size_t>(y - d.origin.y) * d.width + (r.left - d.origin.x)];
      if (identity) {
        std::memcpy(dst, src, static_cast<size_t>(rect_width(r)));
      }
      else {
        for (LONG x = 0; x < rect_width(r); ++x)
          dst[x] = map[src[x]];
      }
    }
    host_screen_touch(rect_offset(r, -d.origin.x, -d.origin.y));
  }
  return src_height;
}

} // namespace win
