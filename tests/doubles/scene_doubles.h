// Doubles of the display and the shell around the board scene, for headless suites
// of the renderer: windows are 8-bit screens that the blits copy into, and every
// palette call and message box is recorded.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/windef.h"
#include "render/dib.h"

struct ScreenWindow {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width x height palette indices, top row first; 0 when created

  ScreenWindow() = default;
  ScreenWindow(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct BlitCall {
  win::HWND window;
  int src_x;
  int src_y;
  int dest_x;
  int dest_y;
  int width;
  int height;
};

struct PaletteAnimation {
  int first;
  std::vector<PaletteEntry> entries;
};

struct SceneLog {
  std::map<win::HWND, ScreenWindow> windows;
  win::HWND target = nullptr;
  win::HWND board_window = nullptr;       // answered by ui_board_window_handle
  std::vector<BlitCall> blits;
  std::function<void()> on_blit;          // runs after every copy to a window
  int palettes_set = 0;
  std::array<DibColour, 256> last_palette{};  // the table of the last gdrv_set_palette
  std::vector<PaletteAnimation> animations;
  int device_can_animate = 1;
  int device_is_16_colour = 0;
  std::vector<int> message_boxes;         // string ids of ui_message_box
  int level_texts = 0;                    // mainwin_draw_level_text calls
  int main_clears = 0;
};

extern SceneLog scene_log;

void scene_doubles_reset();
// A window handle of the doubles: n from 1 up.
win::HWND scene_window(int n);
