/*
 * Turns a DIB into a device bitmap and reads it back as 32-bit pixels, so a caller sees the
 * colours the window layer resolves instead of raw indices.
 */
#include "dib_pixels.h"

#include <cstdlib>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/user/paint.h"

std::vector<uint32_t> dib_rgb_pixels(const DibInfoHeader* dib)
{
  auto* header = const_cast<DibInfoHeader*>(dib);
  const win::HDC screen = win::GetDC(nullptr);
  // A bitmap in the DIB's own format keeps its colours exactly.
  const win::HBITMAP bitmap =
      win::CreateDIBitmap(screen, reinterpret_cast<const win::BITMAPINFOHEADER*>(dib), win::CBM_INIT | win::CBM_CREATEDIB,
                          dib_bits(header), reinterpret_cast<const win::BITMAPINFO*>(dib), win::DIB_RGB_COLORS);
  std::vector<uint32_t> rgb;
  const int height = std::abs(dib->height);
  // The negative height asks GetDIBits for a top-down image, so the first element read back is the
  // top left pixel.
  win::BITMAPINFO info{{40, dib->width, -height, 1, 32, win::BI_RGB, 0, 0, 0, 0, 0}, {}};
  std::vector<uint32_t> bits(static_cast<size_t>(dib->width) * height);
  // GetDIBits returns the number of scan lines it copied; any count other than the full height
  // leaves the result empty.
  if (bitmap != nullptr &&
      win::GetDIBits(screen, bitmap, 0, static_cast<win::UINT>(height), bits.data(), &info, win::DIB_RGB_COLORS) ==
          height) {
    for (uint32_t b : bits)
      rgb.push_back(b & 0xFFFFFF);
  }
  win::DeleteObject(bitmap);
  win::ReleaseDC(nullptr, screen);
  return rgb;
}
