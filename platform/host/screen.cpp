// The host window's frame buffer.
#include "platform/host/screen.h"

#include <algorithm>
#include <cstddef>

#include "platform/host/host.h"
#include "platform/rect.h"

namespace win::detail {
namespace {

HostScreen the_screen;

} // namespace

HostScreen& host_screen() { return the_screen; }

void host_screen_resize(int width, int height)
{
  HostScreen& s = the_screen;
  if (width == s.width && height == s.height)
    return;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // Rows move one at a time because the pitch is the width: growing from 640 to 800 pixels wide,
  // row 1 moves from offset 640 to offset 800.
  for (int y = 0; y < std::min(height, s.height); ++y)
    std::copy_n(s.pixels.begin() + static_cast<ptrdiff_t>(y) * s.width, std::min(width, s.width),
                pixels.begin() + static_cast<ptrdiff_t>(y) * width);
  s.pixels = std::move(pixels);
  s.width = width;
  s.height = height;
  // The next frame converts the whole screen, so a dirty rectangle left over from the old size no
  // longer matters.
  s.palette_changed = true;
  host_request_present();
}

void host_screen_set_origin(POINT origin) { the_screen.origin = origin; }

void host_screen_touch(const RECT& local)
{
  // One bounding rectangle gathers the changes until a frame takes it, and only there is it
  // clipped to the screen.
  the_screen.dirty = rect_union(the_screen.dirty, local);
  host_request_present();
}

void host_screen_touch_palette()
{
  the_screen.palette_changed = true;
  host_request_present();
}

} // namespace win::detail
