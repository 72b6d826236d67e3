#include "shell_run.h"

#include <set>
#include <vector>

#include "game_state_reset.h"
#include "platform/mm/time.h"
#include "platform/ui_test.h"
#include "platform/user/messages.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "platform/user/input.h"
#include "shell/frame.h"
#include "shell/play_mode.h"
#include "tools/qgen/sample_data.h"

namespace {

// A script that has not finished after this much game time has hung.
constexpr uint32_t STEP_LIMIT_MS = 600000;
// Each empty pass of the loop lets this much time pass; each reading of the clock one more
// millisecond, so that busy waits end.
constexpr uint32_t PASS_MS = 4;

} // namespace

void ShellRun::SetUp()
{
  reset_program_state();
  clock_ms = 1000;
  win::test::set_clock([] { return clock_ms++; });
  ASSERT_TRUE(qgen::write_tree(dir.host("")));
}

void ShellRun::TearDown()
{
  win::test::set_peek_hook(nullptr);
  win::test::set_idle_hook(nullptr);
  win::test::set_clock(nullptr);
  win::test::reset();
}

void ShellRun::reset_program_state()
{
  win::test::reset();
  win::test::prefer_headless_display();
  shell_reset();
  reset_game_state();
}

void ShellRun::then(std::string what, Step step) { steps.emplace_back(std::move(what), std::move(step)); }

void ShellRun::wait_ms(uint32_t ms)
{
  auto until = std::make_shared<uint32_t>(0);
  then("wait " + std::to_string(ms) + " ms", [ms, until] {
    if (*until == 0)
      *until = clock_ms + ms;
    return static_cast<int32_t>(clock_ms - *until) >= 0;
  });
}

// The step runs taken out of the script, so that a step that opens a modal loop lets the
// steps after it run inside that loop.
void ShellRun::idle_pass()
{
  clock_ms += PASS_MS;
  if (failed)
    return;
  if (step_started == 0)
    step_started = clock_ms;
  // A program that does not quit after the last step (a dialog left open) fails as a step would.
  if (clock_ms - step_started > STEP_LIMIT_MS) {
    if (steps.empty())
      ADD_FAILURE() << "the program did not quit after the last step";
    else
      ADD_FAILURE() << "step \"" << steps.front().first << "\" did not finish";
    failed = true;
    win::PostQuitMessage(99);
    return;
  }
  if (steps.empty())
    return;
  auto step = std::move(steps.front());
  steps.pop_front();
  const uint32_t started = step_started;
  step_started = 0;
  if (!step.second()) {
    steps.push_front(std::move(step));
    step_started = started;
  }
}

// A box that stays open with no step left to answer it: fail, and answer it so that the run
// ends. Input takes a few passes to arrive, so a box a step has just answered is let be.
void ShellRun::answer_unexpected_box()
{
  const auto box = win::test::message_box();
  if (!box) {
    unanswered_passes = 0;
    return;
  }
  if (++unanswered_passes % 100 != 0)
    return;
  if (!failed)
    ADD_FAILURE() << "unexpected message box: " << box->text;
  failed = true;
  const win::UINT buttons = box->type & 0xF;
  win::test::click_message_box_button(buttons == win::MB_YESNO || buttons == win::MB_YESNOCANCEL ? win::IDNO : win::IDOK);
}

void ShellRun::start_game(const char* title, const char* more_options)
{
  folders.write_options_ini(std::string("[Quimbalt Options]\nLast Game Played=") + title + "\n" + more_options);
  then("the title", [] {
    if (!shell_loop_started)
      return false;
    win::test::press_key(win::VK_ESCAPE);
    return true;
  });
  then("F5 once the title's play mode is left", [] {
    if (mainwin_play_mode)
      return false;
    win::test::press_key(win::VK_F5);
    return true;
  });
  then("the game runs", [] { return state_is_running() != 0; });
}

void ShellRun::exit_by_ctrl_f4(bool save_alert)
{
  then("Ctrl+F4", [] {
    if (mainwin_play_mode)
      win::test::press_key(win::VK_ESCAPE);
    win::test::key(win::VK_CONTROL, true);
    win::test::press_key(win::VK_F4);
    win::test::key(win::VK_CONTROL, false);
    return true;
  });
  if (save_alert) {
    then("No to the save alert", [] {
      const auto box = win::test::message_box();
      if (!box)
        return false;
      EXPECT_EQ(box->text, "Save current game?");
      win::test::click_message_box_button(win::IDNO);
      return true;
    });
  }
}

int ShellRun::run()
{
  win::test::set_peek_hook([this] {
    idle_pass();
    return true;
  });
  win::test::set_idle_hook([this] {
    if (steps.empty())
      answer_unexpected_box();
    idle_pass();
    return true;
  });
  static char module;
  const int code = WinMain(reinterpret_cast<win::HINSTANCE>(&module), shell_previous_instance(), "", 1);
  win::test::set_peek_hook(nullptr);
  win::test::set_idle_hook(nullptr);
  for (const auto& left : steps)
    ADD_FAILURE() << "step \"" << left.first << "\" was not reached";
  steps.clear();
  return code;
}

win::POINT screen_point(win::HWND window, int x, int y)
{
  win::POINT p{x, y};
  win::ClientToScreen(window, &p);
  return p;
}

int distinct_indices(win::RECT area)
{
  int width = 0;
  int height = 0;
  const std::vector<uint8_t> pixels = win::test::screen(&width, &height);
  std::set<uint8_t> seen;
  for (int y = std::max(0, static_cast<int>(area.top)); y < std::min(height, static_cast<int>(area.bottom)); ++y)
    for (int x = std::max(0, static_cast<int>(area.left)); x < std::min(width, static_cast<int>(area.right)); ++x)
      seen.insert(pixels[static_cast<size_t>(y * width + x)]);
  return static_cast<int>(seen.size());
}
