// A game directory with the sample art, one level in the level arrays, the scene
// started at 640 x 480 with a main window of the doubles, and helpers to set up
// boards and read the frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/windef.h"
#include "render/gdrv.h"

// Palette indices of a 640 x 480 frame, top row first.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  bool operator==(const Frame&) const = default;
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Frame frame_of(const BufferHeader& buffer);

class SceneTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The host path of a file below the game directory.
  static std::filesystem::path host(const std::string& relative);
  static void write_file(const std::string& relative, const std::vector<uint8_t>& bytes);
  static std::vector<uint8_t> read_file(const std::string& relative);

  // Names of the level in play.
  void set_level_art(const char* background, const char* palette);
  void set_square(int square, int kind, int colour, int value = 0, int factor = 0);
  // A board of every kind of square in every colour.
  void fill_sample_board();
  // The main window of width x height below a caption and menu of top_inset rows.
  void set_window(int width, int height, int top_inset = 0);
  // view_new_board and the tick that draws it.
  void show_board();
  // A running level, the Light Body on square 60 in orientation 0 and a life force far
  // away, drawn, with rolls of ten steps of 20 ms.
  void start_rolling_level();

  win::HWND main_window = nullptr;
};
