// The display: windows are 8-bit screens that the copies land in.
#include "scene_doubles.h"

#include <algorithm>
#include <utility>

#include "render/gdrv_display.h"

namespace {

// Copies the rectangle of the buffer (rows from the top) to the target window,
// clipped to both, as StretchDIBits at 1:1 does.
void copy_to_window(win::HWND window, const BufferHeader* header, int src_x, int src_y, int dest_x, int dest_y,
                    int width, int height)
{
  // A copy to a window the suite has not entered in scene_log.windows, or from a buffer without
  // bits, is neither made nor logged.
  const auto it = scene_log.windows.find(window);
  if (it == scene_log.windows.end() || header == nullptr || header->bits == nullptr)
    return;
  ScreenWindow& screen = it->second;
  // Logged as requested, before clipping, so even a copy wholly outside the window appears here.
  scene_log.blits.push_back({window, src_x, src_y, dest_x, dest_y, width, height});
  for (int r = 0; r < height; ++r) {
    const int sy = src_y + r, dy = dest_y + r;
    if (sy < 0 || sy >= header->height || dy < 0 || dy >= screen.height)
      continue;
    // The buffer stores its bottom row first, while sy and the screen count from the top. In a
    // buffer 200 rows high, sy 0 is therefore stored row 199.
    const uint8_t* row = header->bits + static_cast<int64_t>(header->pitch) * (header->height - 1 - sy);
    for (int c = 0; c < width; ++c) {
      const int sx = src_x + c, dx = dest_x + c;
      if (sx >= 0 && sx < header->width && dx >= 0 && dx < screen.width)
        screen.pixels[static_cast<size_t>(dy) * screen.width + dx] = row[sx];
    }
  }
  // Runs after the last row is copied, so the hook can inspect the finished pixels.
  if (scene_log.on_blit)
    scene_log.on_blit();
}

} // namespace

void gdrv_init(win::HINSTANCE, win::HWND window) { scene_log.target = window; }
void gdrv_shutdown() {}

win::HWND gdrv_set_target_window(win::HWND window)
{
  // Returns the previous target, so a caller can put it back afterwards.
  return std::exchange(scene_log.target, window);
}

win::HWND gdrv_get_target_window() { return scene_log.target; }

void gdrv_set_palette(const DibColour* colours)
{
  ++scene_log.palettes_set;
  // A null table is counted but leaves last_palette as it was; otherwise 256 colours are read.
  if (colours != nullptr)
    std::copy(colours, colours + 256, scene_log.last_palette.begin());
}

void gdrv_focus_gained() {}
void gdrv_focus_lost() {}

void gdrv_blit(const BufferHeader* header, int x, int y)
{
  // The header is tested here as well because its size is read before copy_to_window can check it.
  if (header != nullptr)
    copy_to_window(scene_log.target, header, 0, 0, x, y, header->width, header->height);
}

void gdrv_blit_rect(const BufferHeader* header, int src_x, int src_y, int dest_x, int dest_y, int width, int height)
{
  copy_to_window(scene_log.target, header, src_x, src_y, dest_x, dest_y, width, height);
}

int gdrv_window_client_height(win::HWND window)
{
  const auto it = scene_log.windows.find(window);
  // An unknown window has height 0.
  return it == scene_log.windows.end() ? 0 : it->second.height;
}

void palette_animate(int first, int count, const PaletteEntry* entries)
{
  // Copies the entries, so the log stays valid after the caller's array is gone.
  scene_log.animations.push_back({first, std::vector<PaletteEntry>(entries, entries + count)});
}

int palette_device_can_animate() { return scene_log.device_can_animate; }
int palette_device_is_16_colour() { return scene_log.device_is_16_colour; }

