/*
 * Gives each test a freshly reset window layer and records the messages that reach windows of the
 * class TestWindow. SetUp registers that class, so it must run before make_main or make_popup. The
 * log and the handler are static because the window procedure has no fixture object to reach; they
 * outlive a test and are therefore cleared by hand.
 */
#include "ui_fixture.h"

#include <algorithm>

#include "platform/user/cursor.h"

using namespace win;

void UiTest::SetUp()
{
  test::reset();
  log.clear();
  handler = nullptr;
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = recording_proc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "TestWindow";
  ASSERT_NE(RegisterClass(&wc), 0);
}

void UiTest::TearDown()
{
  // The handler may refer to locals of the test body, which has ended by now, so it must not be
  // called again.
  handler = nullptr;
  test::reset();
}

HWND UiTest::make_main(HMENU menu)
{
  const HWND hwnd = CreateWindow("TestWindow", "Main", WS_OVERLAPPEDWINDOW, 100, 80, 496, 416, nullptr, menu,
                                 nullptr, nullptr);
  EXPECT_NE(hwnd, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

HWND UiTest::make_popup(HWND owner, RECT rect)
{
  return CreateWindow("TestWindow", "Popup", WS_POPUP, rect.left, rect.top, rect.right - rect.left,
                      rect.bottom - rect.top, owner, nullptr, nullptr, nullptr);
}

std::vector<Logged> UiTest::logged(std::initializer_list<UINT> kinds) const
{
  std::vector<Logged> found;
  std::copy_if(log.begin(), log.end(), std::back_inserter(found),
               [&](const Logged& l) { return std::find(kinds.begin(), kinds.end(), l.message) != kinds.end(); });
  return found;
}

std::vector<UINT> UiTest::logged_messages(HWND hwnd, std::initializer_list<UINT> kinds) const
{
  std::vector<UINT> found;
  for (const Logged& l : logged(kinds)) {
    if (l.hwnd == hwnd)
      found.push_back(l.message);
  }
  return found;
}

LRESULT UiTest::recording_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  // Logged before the handler runs, so a message stands ahead of those its handling causes, and
  // answered messages are logged too.
  log.push_back({hwnd, message, wParam, lParam});
  if (handler) {
    // The optional is tested, not its value: an answer of 0 also ends the message.
    if (const std::optional<LRESULT> answer = handler(hwnd, message, wParam, lParam))
      return *answer;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}
