// Runs the real WinMain on the sample tree under the dummy drivers, driven by a script of
// steps that the main loop's empty passes (and the modal loops' idle passes) advance.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/windef.h"
#include "tests/files/game_dir.h"
#include "tests/files/settings_dirs.h"

// One step of a script: called on every idle pass until it returns true.
using Step = std::function<bool()>;

class ShellRun : public ::testing::Test {
public:
  // The game's clock.
  static uint32_t now() { return clock_ms; }

protected:
  void SetUp() override;
  void TearDown() override;

  // Adds a step; what names it in a failure.
  void then(std::string what, Step step);
  // A step that lets the game run for ms of its clock.
  void wait_ms(uint32_t ms);
  // Starts the program and runs it until it quits; its exit code. Steps left over fail the test.
  int run();

  // Steps from the title to a running game of the sample set title: the options name it
  // as the last game played (beside more option lines), Esc leaves the title, F5 starts it.
  void start_game(const char* title = "First Light", const char* more_options = "");
  // Ctrl+F4 (leaving play mode first); with a game to save, No to "Save current game?".
  void exit_by_ctrl_f4(bool save_alert = false);

  // Process state as at program load, for a second start in the same test.
  static void reset_program_state();

  GameDir dir;
  SettingsDirs folders;

private:
  void idle_pass();
  void answer_unexpected_box();

  static inline uint32_t clock_ms = 0;
  std::deque<std::pair<std::string, Step>> steps;
  uint32_t step_started = 0;
  bool failed = false;
  int unanswered_passes = 0;
};

// The main window's client point in screen coordinates.
win::POINT screen_point(win::HWND window, int x, int y);
// The 8-bit screen's pixels in a rectangle of the host window, rows from the top.
int distinct_indices(win::RECT area);
