// Plays the player's part in the setup program's dialogs: each step expects the start dialog, the
// custom dialog or a message box, fills the custom dialog's boxes and chooses a button.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui_test.h"

enum class Screen { START, CUSTOM, BOX };

struct Step {
  Screen screen;
  int button;                       // a control id, or a message box result
  const char* directory = nullptr;  // typed into the custom dialog before the button
  const char* group = nullptr;
};

class SetupScript {
public:
  // Installs the idle hook that plays the steps; anything else that comes up fails the test.
  // With report, each box is also written to stderr as "box <caption>|<text>", its line breaks as
  // "|" (for a program that ends before the test can look).
  void play(std::vector<Step> steps, bool report = false);
  const std::vector<win::test::MessageBoxShown>& boxes() const { return boxes_; }
  // The custom dialog's boxes when it came up, for each time it did.
  const std::vector<std::pair<std::string, std::string>>& custom_shown() const { return custom_shown_; }
  bool finished() const { return next_ == steps_.size(); }

private:
  bool idle();

  std::vector<Step> steps_;
  bool report_ = false;
  size_t next_ = 0;
  win::HWND acted_on_ = nullptr;
  win::HWND seen_ = nullptr;
  int seen_turns_ = 0;
  int idle_calls_ = 0;
  std::vector<win::test::MessageBoxShown> boxes_;
  std::vector<std::pair<std::string, std::string>> custom_shown_;
};
