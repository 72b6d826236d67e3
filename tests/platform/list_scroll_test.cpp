// Scrolling as a player does it: window timers on the layer's clock, arrows and troughs that
// repeat while held, the list box's own bar with a draggable thumb, and the mouse wheel.
#include <algorithm>

#include "platform/user/timer.h"
#include "tests/platform/controls_fixture.h"

using namespace win;
using namespace controls_fixture;

namespace {

class ScrollTest : public ControlsTest {
protected:
  void SetUp() override
  {
    ControlsTest::SetUp();
    test::use_manual_clock(10000);
    on_message = [](HWND, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
      return message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL);
    };
    dialog = CreateDialogParam(nullptr, "EVERY_CONTROL", main, proc, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    for (int i = 0; i < 30; ++i) {
      const std::string text = "item " + std::to_string(100 + i);
      SendDlgItemMessage(dialog, ID_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      SendDlgItemMessage(dialog, ID_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    pump(dialog);
  }

  // Holds the left button for ms milliseconds, the clock moving in steps of 50 as the loop runs.
  void hold(int ms, std::function<void()> meanwhile = nullptr)
  {
    test::mouse_button(0, true);
    pump(dialog);
    for (int t = 50; t <= ms; t += 50) {
      test::advance_clock(50);
      if (meanwhile && t == ms / 2)
        meanwhile();
      pump(dialog);
    }
    test::mouse_button(0, false);
    pump(dialog);
  }

  LRESULT list_top() const { return SendDlgItemMessage(dialog, ID_LIST, LB_GETTOPINDEX, 0, 0); }

  // A point of the list's bar, in the list's client coordinates: the bar is 16 pixels wide
  // inside the 2-pixel border, with arrows 16 pixels tall.
  POINT list_bar(LONG y) const { return at(dialog, ID_LIST, POINT{bar_x(), y}); }
  LONG bar_x() const { return client(ID_LIST).right - 2 - 8; }
  RECT client(int id) const
  {
    RECT r{};
    GetClientRect(GetDlgItem(dialog, id), &r);
    return r;
  }

  HWND dialog = nullptr;
};

} // namespace

TEST_F(ScrollTest, WindowTimersComeDueOnTheLayersClockAndEndWithTheirWindow)
{
  const auto timers = [&] {
    test::pump_messages();
    std::vector<WPARAM> ids;
    for (const Logged& l : logged({WM_TIMER}))
      ids.push_back(l.wParam);
    clear_log();
    return ids;
  };
  EXPECT_EQ(SetTimer(main, 7, 100), 7u);
  test::advance_clock(99);
  EXPECT_TRUE(timers().empty());
  test::advance_clock(1);
  EXPECT_EQ(timers(), std::vector<WPARAM>{7});
  test::advance_clock(350);
  EXPECT_EQ(timers(), std::vector<WPARAM>{7}) << "a late timer comes once, as on Windows";
  EXPECT_EQ(SetTimer(main, 7, 500), 7u) << "setting it again restarts it";
  test::advance_clock(400);
  EXPECT_TRUE(timers().empty());
  EXPECT_TRUE(KillTimer(main, 7));
  test::advance_clock(1000);
  EXPECT_TRUE(timers().empty());
  EXPECT_FALSE(KillTimer(main, 7));

  const HWND popup = make_popup(main, {0, 0, 50, 50});
  EXPECT_EQ(SetTimer(popup, 1, 10), 1u);
  DestroyWindow(popup);
  test::advance_clock(100);
  EXPECT_TRUE(timers().empty());
  EXPECT_EQ(SetTimer(popup, 1, 10), 0u) << "no timer for a window that is gone";
}

// The scroll bar control asks again and again while an arrow or the trough is held: first after
// 250 ms, then every 50 ms; paging stops where the thumb reaches the mouse.
TEST_F(ScrollTest, AHeldArrowOrTroughOfTheScrollBarRepeats)
{
  const HWND bar = GetDlgItem(dialog, ID_BAR);
  const RECT r = client(ID_BAR);
  const int arrow = r.bottom;
  const int room = r.right - 3 * arrow;
  struct Case {
    const char* what;
    int x;
    int hold_ms;
    bool mouse_leaves; // half way through, to the middle of the bar
    std::vector<int> expected;
    int position;
  };
  const std::vector<Case> cases = {
      {"the right arrow", r.right - arrow / 2, 400, false,
       {SB_LINERIGHT, SB_LINERIGHT, SB_LINERIGHT, SB_LINERIGHT, SB_LINERIGHT, SB_ENDSCROLL}, 10},
      {"the right arrow, left at 300 ms", r.right - arrow / 2, 600, true, {SB_LINERIGHT, SB_LINERIGHT, SB_ENDSCROLL}, 7},
      // Where the thumb lies at position 8: two pages of 1 bring it under the mouse.
      {"the trough right of the thumb", arrow + room * 8 / 10 + arrow / 2, 1000, false,
       {SB_PAGERIGHT, SB_PAGERIGHT, SB_ENDSCROLL}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    SetScrollPos(bar, SB_CTL, 5, FALSE);
    std::vector<int> requests;
    on_message = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
      if (message != WM_HSCROLL)
        return 0;
      requests.push_back(LOWORD(wParam));
      if (LOWORD(wParam) == SB_LINERIGHT || LOWORD(wParam) == SB_PAGERIGHT)
        SetScrollPos(bar, SB_CTL, GetScrollPos(bar, SB_CTL) + 1, TRUE);
      return 0;
    };
    test::move_mouse(at(dialog, ID_BAR, POINT{c.x, arrow / 2}));
    hold(c.hold_ms, [&] {
      if (c.mouse_leaves)
        test::move_mouse(at(dialog, ID_BAR, POINT{r.right / 2, arrow / 2}));
    });
    test::advance_clock(500);
    pump(dialog);
    EXPECT_EQ(requests, c.expected);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.position);
  }
}

// The list box's own bar: 30 items, 4 of them shown, so the top runs from 0 to 26 and the thumb
// moves 28 pixels in the 44-pixel trough.
TEST_F(ScrollTest, TheListsBarRepeatsWhileHeldAndItsThumbDrags)
{
  const RECT r = client(ID_LIST);
  const LONG trough_top = 2 + 16;
  const LONG trough_bottom = r.bottom - 2 - 16;
  ASSERT_EQ(SendDlgItemMessage(dialog, ID_LIST, LB_GETITEMHEIGHT, 0, 0), 16);
  ASSERT_EQ(trough_bottom - trough_top, 44);
  struct Case {
    const char* what;
    intptr_t top; // before
    LONG y;
    int hold_ms;
    intptr_t expected;
  };
  const std::vector<Case> cases = {
      {"the down arrow, 400 ms", 0, r.bottom - 4, 400, 5},
      {"the up arrow, a click", 10, 4, 0, 9},
      {"the up arrow, to the end", 3, 4, 1000, 0},
      // Pages of 4 until the thumb (16 pixels at 18 + 28 * top / 26) covers the middle.
      {"the trough below the thumb", 0, (trough_top + trough_bottom) / 2, 1000, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SendDlgItemMessage(dialog, ID_LIST, LB_SETTOPINDEX, static_cast<WPARAM>(c.top), 0);
    test::move_mouse(list_bar(c.y));
    hold(c.hold_ms);
    EXPECT_EQ(list_top(), c.expected);
    test::advance_clock(500);
    pump(dialog);
    EXPECT_EQ(list_top(), c.expected) << "nothing more once released";
  }

  SendDlgItemMessage(dialog, ID_LIST, LB_SETTOPINDEX, 0, 0);
  heard.clear();
  const LONG grip = trough_top + 8;
  const std::vector<std::pair<LONG, intptr_t>> drag = {{grip + 14, 13}, {grip + 28, 26}, {grip + 200, 26}, {grip - 50, 0}};
  test::move_mouse(list_bar(grip));
  test::mouse_button(0, true);
  pump(dialog);
  for (const auto& [y, top] : drag) {
    test::move_mouse(list_bar(y));
    pump(dialog);
    EXPECT_EQ(list_top(), top) << "dragged to " << y;
  }
  test::mouse_button(0, false);
  pump(dialog);
  EXPECT_EQ(SendDlgItemMessage(dialog, ID_LIST, LB_GETCURSEL, 0, 0), LB_ERR) << "scrolling selects nothing";
  EXPECT_TRUE(std::none_of(heard.begin(), heard.end(), [](const Heard& h) { return h.code == LBN_SELCHANGE; }));

  // Flung: the press, a drag far past the list's end and the release come in one batch.
  SendDlgItemMessage(dialog, ID_LIST, LB_SETTOPINDEX, 0, 0);
  test::move_mouse(list_bar(grip));
  pump(dialog);
  test::mouse_button(0, true);
  test::move_mouse(list_bar(grip + 200));
  test::mouse_button(0, false);
  pump(dialog);
  EXPECT_EQ(list_top(), 26);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollTest, TheWheelScrollsTheFocusedListAndAComboBoxsOpenList)
{
  const HWND list = GetDlgItem(dialog, ID_LIST);
  SetFocus(list);
  const std::vector<std::pair<int, intptr_t>> turns = {{-1, 3}, {-2, 9}, {1, 6}, {-20, 26}, {20, 0}};
  for (const auto& [notches, top] : turns) {
    test::wheel(notches);
    pump(dialog);
    EXPECT_EQ(list_top(), top) << notches << " notches";
  }
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);

  // The open list shows five rows under the field; a notch down and a click on its first row
  // chooses the fourth item.
  const HWND combo = GetDlgItem(dialog, ID_COMBO);
  SetFocus(combo);
  test::click(at(dialog, ID_COMBO));
  pump(dialog);
  ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  test::wheel(-1);
  pump(dialog);
  RECT field{};
  GetWindowRect(combo, &field);
  test::click({field.left + 10, field.bottom + 2 + 8});
  pump(dialog);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);
}
