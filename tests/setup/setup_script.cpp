/*
 * Drives a program from inside its own wait: play() arms a hook, and each call of idle()
 * identifies what is on the screen, lets it settle and answers it with the next step. A mismatch
 * or an endless wait is recorded as a test failure and returned as false. What a box or the custom
 * dialog showed is stored before the answer is given, so a test can check it once the program has
 * returned.
 */
#include "setup_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"

using namespace win;

namespace {

void click_control(HWND dialog, int id)
{
  RECT r{};
  ASSERT_TRUE(GetWindowRect(GetDlgItem(dialog, id), &r)) << "control " << id;
  test::click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

std::string text_of(HWND dialog, int id)
{
  char text[400] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// A new window is answered at the fourth call in a row that finds it: the first records it, then
// the count goes 1, 2, 3.
constexpr int SETTLE_TURNS = 3;

const char* name_of(Screen s) { return s == Screen::START ? "start dialog" : s == Screen::CUSTOM ? "custom dialog" : "box"; }

} // namespace

void SetupScript::play(std::vector<Step> steps, bool report)
{
  steps_ = std::move(steps);
  report_ = report;
  next_ = 0;
  acted_on_ = nullptr;
  idle_calls_ = 0;
  boxes_.clear();
  custom_shown_.clear();
  test::set_idle_hook([this] { return idle(); });
}

bool SetupScript::idle()
{
  if (++idle_calls_ > 200000) {
    ADD_FAILURE() << "the setup program waits and nothing more comes up after step " << next_;
    return false;
  }
  const std::optional<test::MessageBoxShown> box = test::message_box();
  const HWND active = GetActiveWindow();
  Screen screen;
  HWND window;
  // A box goes first because it can be open over a dialog. The dialogs are told apart by a control
  // that each has.
  if (box) {
    screen = Screen::BOX;
    window = box->box;
  } else if (active && GetDlgItem(active, 201)) {
    screen = Screen::START;
    window = active;
  } else if (active && GetDlgItem(active, 107)) {
    screen = Screen::CUSTOM;
    window = active;
  } else {
    return true;
  }
  if (window == acted_on_)
    return true; // the last choice has not been taken yet
  // A window is shown and laid out over a few turns of its loop before it takes input.
  if (window != seen_ || ++seen_turns_ < SETTLE_TURNS) {
    if (window != seen_)
      seen_turns_ = 0;
    seen_ = window;
    return true;
  }
  if (next_ >= steps_.size() || steps_[next_].screen != screen) {
    ADD_FAILURE() << "unexpected " << name_of(screen) << (box ? ": " + box->text : std::string());
    return false;
  }
  const Step& step = steps_[next_++];
  // Answering a box replaces this handle, so the dialog beneath it can be answered again, as in
  // custom, box, custom.
  acted_on_ = window;
  if (screen == Screen::BOX) {
    boxes_.push_back(*box);
    if (report_) {
      std::string line = "box " + box->caption + "|" + box->text;
      std::replace(line.begin(), line.end(), '\n', '|');
      std::fprintf(stderr, "%s\n", line.c_str());
    }
    test::click_message_box_button(step.button);
    return true;
  }
  if (screen == Screen::CUSTOM) {
    custom_shown_.emplace_back(text_of(window, 107), text_of(window, 109));
    if (step.directory)
      SetDlgItemText(window, 107, step.directory);
    if (step.group)
      SetDlgItemText(window, 109, step.group);
  }
  click_control(window, step.button);
  return true;
}
