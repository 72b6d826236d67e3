// Review photographs: a frame of the host window, or the one composed now, written as a PNG file.
#pragma once

#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui_test.h"

inline bool save_png(const std::string& path, const std::vector<uint32_t>& frame, int width, int height)
{
  std::vector<uint8_t> rgb;
  rgb.reserve(frame.size() * 3);
  for (const uint32_t p : frame) {
    rgb.push_back(static_cast<uint8_t>(p >> 16));
    rgb.push_back(static_cast<uint8_t>(p >> 8));
    rgb.push_back(static_cast<uint8_t>(p));
  }
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

inline bool save_frame_png(const std::string& path)
{
  int width = 0;
  int height = 0;
  const std::vector<uint32_t> frame = win::test::composed_frame(&width, &height);
  return !frame.empty() && save_png(path, frame, width, height);
}
