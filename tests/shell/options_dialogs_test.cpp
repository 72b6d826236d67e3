// Set Mouse Sensitivity, Set Keyboard Control and About through the real menu commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/controls/combobox.h"
#include "platform/controls/scrollbar.h"
#include "platform/ui_test.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "shell/dispatch.h"
#include "shell/frame.h"
#include "shell/key_bindings.h"
#include "shell/keyboard_control.h"
#include "shell/steering.h"
#include "dialog_run.h"

using namespace win;

namespace {

// Queues steps that pick a menu command, work its dialog with injected keys and clicks, and
// compare what the controls show with what the program has stored. A test body first queues its
// steps; run() then plays them in order, asking a step again while it returns false because what
// it waits for has not come. Options the program must start with are therefore written before
// run(), and the saved file is checked after it. The helpers reach the controls through the shared
// dialog handle, so they are called only in steps between dialog_opens and dialog_closes.
constexpr int BAR = 100;

// A scroll request on the bar, by the player's keys or mouse.
enum class Request { NONE, LINE_LEFT, LINE_RIGHT, PAGE_LEFT, PAGE_RIGHT, HOME, DRAG_TO_RIGHT_END };

// Position and sensitivity_after add up to 50: a bar at 39 stores 11. The exception is a start
// value of 60 with no request, where the bar stands at 1 but 60 is kept.
struct ScrollCase {
  const char* name;
  int sensitivity;
  Request request;
  int position;    // of the bar after the request
  int sensitivity_after; // after OK
};

class MouseSensitivityTest : public DialogRun, public ::testing::WithParamInterface<ScrollCase> {
protected:
  // Asks the control itself for its set position. While the thumb is held this still gives the old
  // value, which the drag steps rely on.
  int bar_position() const { return static_cast<int>(SendDlgItemMessage(dialog, BAR, SBM_GETPOS, 0, 0)); }

  // The keys go to whatever has the focus, so the bar must have it when this is called. The drag
  // only begins here: the test moves and releases the mouse in later steps.
  void request(Request r) const
  {
    const RECT bar = screen_rect(GetDlgItem(dialog, BAR));
    const LONG middle = (bar.top + bar.bottom) / 2;
    switch (r) {
    case Request::NONE: break;
    case Request::LINE_LEFT: test::press_key(VK_LEFT); break;
    case Request::LINE_RIGHT: test::press_key(VK_RIGHT); break;
    case Request::PAGE_LEFT: test::press_key(VK_PRIOR); break;
    case Request::PAGE_RIGHT: test::press_key(VK_NEXT); break;
    case Request::HOME: test::press_key(VK_HOME); break;
    case Request::DRAG_TO_RIGHT_END: {
      // The thumb lies where the position says: from there to past the bar's right end.
      const int range = 49 - 1;
      const LONG arrow = bar.bottom - bar.top;
      // The thumb is taken to be as long as an arrow button, so its travel is the width less three
      // such squares.
      const LONG room = (bar.right - bar.left) - 3 * arrow;
      // The last half arrow aims at the thumb's middle. A bar 250 wide and 16 high at position 40
      // has room 202, so the thumb's middle is 16 + 202 * 39 / 48 + 8 = 188 from its left end.
      const LONG thumb = bar.left + arrow + room * (bar_position() - 1) / range + arrow / 2;
      test::move_mouse({thumb, middle});
      test::mouse_button(0, true);
      break;
    }
    }
  }
};

TEST_P(MouseSensitivityTest, TheBarMovesByTheRequestWithinItsLimitsAndOkStoresIt)
{
  const ScrollCase c = GetParam();
  folders.write_options_ini("[Quimbalt Options]\nMouse Sensitivity=" + std::to_string(c.sensitivity) + "\n");
  title_left();
  choose(IDM_SetMouseSensitivi);
  dialog_opens("Set Mouse Sensitivity");
  then("the bar at 50 less the sensitivity", [this, c] {
    // Sensitivity 10 gives 40, while 60 gives -10, which is limited to 1. The request goes out
    // only after this check, since it may move the bar at once.
    EXPECT_EQ(bar_position(), std::clamp(50 - c.sensitivity, 1, 49));
    request(c.request);
    return true;
  });
  // Press, move and release are separate steps, so that the program can handle the press before
  // the mouse moves and the move before the button is let go.
  if (c.request == Request::DRAG_TO_RIGHT_END) {
    then("the thumb taken is dragged past the bar's right end", [this] {
      const RECT bar = screen_rect(GetDlgItem(dialog, BAR));
      test::move_mouse({bar.right + 20, (bar.top + bar.bottom) / 2});
      return true;
    });
    wait_ms(100);
    then("the thumb is dragged: the bar waits for its release", [this, c] {
      // Needs no clamp: the drag case starts at sensitivity 10, so the bar is still at 40 here.
      EXPECT_EQ(bar_position(), 50 - c.sensitivity);
      // Releasing the button ends the drag and sets the position; without it the next step would
      // still find 40 instead of 49.
      test::mouse_button(0, false);
      return true;
    });
  }
  wait_ms(100);
  then("the request moved the bar; OK", [this, c] {
    EXPECT_EQ(bar_position(), c.position);
    click_control(IDOK);
    return true;
  });
  dialog_closes();
  then("the sensitivity follows the bar", [c] {
    EXPECT_EQ(mainwin_get_mouse_sensitivity(), c.sensitivity_after);
    return true;
  });
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
  // The newline in the searched text makes the whole number count: without it, a stored 10 would
  // pass for an expected 1.
  EXPECT_NE(folders.options_ini().find("Mouse Sensitivity=" + std::to_string(c.sensitivity_after) + "\n"), std::string::npos);
}

// An arrow key moves by 1 and a page key by 10, within 1 to 49: page left takes 40 to 30, and page
// right from 45 stops at 49 instead of 55. Home moves nothing, yet with 60 stored it still counts
// as a request, so OK stores 50 - 1 = 49.
INSTANTIATE_TEST_SUITE_P(
    Requests, MouseSensitivityTest,
    ::testing::Values(ScrollCase{"LineLeftAtTheLowEnd", 49, Request::LINE_LEFT, 1, 49},
                      ScrollCase{"LineLeft", 10, Request::LINE_LEFT, 39, 11},
                      ScrollCase{"LineRight", 10, Request::LINE_RIGHT, 41, 9},
                      ScrollCase{"PageLeft", 10, Request::PAGE_LEFT, 30, 20},
                      ScrollCase{"PageRightPastTheHighEnd", 5, Request::PAGE_RIGHT, 49, 1},
                      ScrollCase{"HomeLeavesThePosition", 10, Request::HOME, 40, 10},
                      ScrollCase{"ThumbDraggedPastTheEnd", 10, Request::DRAG_TO_RIGHT_END, 49, 1},
                      // The bar cannot show a position outside its range; the stored value is kept.
                      ScrollCase{"OutsideTheRangeKeptWithoutScrolling", 60, Request::NONE, 1, 60},
                      ScrollCase{"OutsideTheRangeLimitedByAnyRequest", 60, Request::HOME, 1, 49}),
    [](const auto& info) { return std::string(info.param.name); });

// The combo box of each Direction: left, right, up, down.
constexpr int COMBO_LEFT = 103;
constexpr int COMBO_UP = 100;
constexpr int DEFAULT_BUTTON = 109;

class KeyboardControlTest : public DialogRun {
protected:
  // Gives an empty string when nothing is selected, so a waiting step can compare the result
  // without a check of its own. The item's text must fit in 32 characters with its end mark.
  std::string shown_key(int combo) const
  {
    const HWND box = GetDlgItem(dialog, combo);
    const auto selected = SendMessage(box, CB_GETCURSEL, 0, 0);
    if (selected < 0)
      return {};
    char text[32] = "";
    SendMessage(box, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text));
    return text;
  }

  // Opens the combo box's list, moves by steps (up when negative) and takes that item.
  void choose_key(int combo, int steps) const
  {
    click_control(combo);
    for (int i = 0; i < std::abs(steps); ++i)
      test::press_key(steps < 0 ? VK_UP : VK_DOWN);
    // Enter goes to the open list, which closes on the item reached; the dialog stays open for the
    // steps that follow.
    test::press_key(VK_RETURN);
  }

  // Turns the null that ui_key_name gives for an unnamed key into an empty string, as a
  // std::string must not be built from null. The result is a copy, so it outlives the local
  // buffer.
  static std::string name_of(int key)
  {
    char name[KEY_NAME_CHARS];
    const char* found = ui_key_name(key, name);
    return found ? found : "";
  }
};

TEST_F(KeyboardControlTest, AKeyOfAnotherDirectionIsRefusedAndAFreeOneKeptAcrossARestart)
{
  title_left();
  choose(IDM_SetKeyboardContro);
  dialog_opens("Set Keyboard Control");
  then("the fixed list, each direction at its key", [this]() -> bool {
    const auto offered = combo_items(COMBO_UP);
    // 26 letters, 10 digits and 10 cursor keys make 46. A shorter list ends the step here, before
    // the fixed indices and the last-ten range below could reach outside it.
    if (offered.size() < 46) {
      ADD_FAILURE() << "only " << offered.size() << " keys offered";
      return true;
    }
    EXPECT_EQ(offered.front(), name_of('A'));
    EXPECT_EQ(offered[25], name_of('Z'));
    EXPECT_EQ(offered[26], name_of('0'));
    const std::vector<std::string> tail(offered.end() - 10, offered.end());
    EXPECT_EQ(tail, (std::vector<std::string>{name_of(VK_LEFT), name_of(VK_RIGHT), name_of(VK_UP), name_of(VK_DOWN),
                                              name_of(VK_INSERT), name_of(VK_DELETE), name_of(VK_HOME),
                                              name_of(VK_END), name_of(VK_PRIOR), name_of(VK_NEXT)}));
    EXPECT_EQ(shown_key(COMBO_UP), name_of(VK_UP));
    EXPECT_EQ(shown_key(COMBO_LEFT), name_of(VK_LEFT));
    // Up is two items after Left in the list.
    choose_key(COMBO_UP, -2);
    return true;
  });
  // Choosing Left for Up must bring the alert, owned by the dialog. The step waits for the box,
  // then closes it so that the dialog can take input again.
  then("the key of Cube Left is refused", [this] {
    const auto box = test::message_box();
    if (!box)
      return false;
    EXPECT_EQ(box->text, "Key is already in use.\nPlease select a different key.");
    EXPECT_EQ(box->owner, dialog);
    // The mask keeps only the icon bits of the box's type, so its buttons play no part in the
    // comparison.
    EXPECT_EQ(box->type & 0xF0u, static_cast<UINT>(MB_ICONEXCLAMATION));
    test::click_message_box_button(IDOK);
    return true;
  });
  then("Cube Up shows its key again; a free key for it", [this] {
    // The alert must be gone before the combo box is clicked again.
    if (test::message_box())
      return false;
    EXPECT_EQ(shown_key(COMBO_UP), name_of(VK_UP));
    // Down, then Insert, follow Up.
    choose_key(COMBO_UP, 2);
    return true;
  });
  then("OK", [this] {
    // The list takes the key some time after the input is sent; OK pressed earlier could store the
    // old one.
    if (shown_key(COMBO_UP) != name_of(VK_INSERT))
      return false;
    click_control(IDOK);
    return true;
  });
  dialog_closes();
  then("Cube Up is bound to Insert", [] {
    // Index 2 is up and 0 is left. The refused choice must have left the left key as it was.
    EXPECT_EQ(ui_get_cube_key(2), VK_INSERT);
    EXPECT_EQ(ui_get_cube_key(0), VK_LEFT);
    return true;
  });
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
  // The file holds the virtual-key code in decimal: VK_INSERT is 0x2D, or 45.
  EXPECT_NE(folders.options_ini().find("Cube Up=45"), std::string::npos);

  // Both runs share one process, so the bindings in memory are put back first. Insert can then
  // come back only from the options file.
  reset_program_state();
  EXPECT_EQ(ui_get_cube_key(2), VK_UP) << "a new run starts from the keys of program load";
  title_left();
  choose(IDM_SetKeyboardContro);
  dialog_opens("Set Keyboard Control");
  then("the binding is back after a restart; Default then Cancel", [this] {
    EXPECT_EQ(shown_key(COMBO_UP), name_of(VK_INSERT));
    click_control(DEFAULT_BUTTON);
    return true;
  });
  then("Default shows the arrows", [this] {
    if (shown_key(COMBO_UP) != name_of(VK_UP))
      return false;
    // Default has changed what the dialog shows, but not yet the binding: Cancel drops it and
    // Insert stays.
    click_control(IDCANCEL);
    return true;
  });
  dialog_closes();
  then("Cancel kept the binding", [] {
    EXPECT_EQ(ui_get_cube_key(2), VK_INSERT);
    return true;
  });
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
}

TEST(KeyName, CursorKeysAreNamedAsSuchAndUnnamedKeysGiveNone)
{
  char name[KEY_NAME_CHARS];
  ASSERT_NE(ui_key_name(VK_HOME, name), nullptr);
  // Copied now because the same buffer is passed to ui_key_name again below.
  const std::string home = name;
  // The keypad's 7 has Home's scan code without the extended flag.
  char keypad[KEY_NAME_CHARS];
  // GetKeyNameText takes the scan code in bits 16 to 23 and the extended flag in bit 24. Home's
  // code 0x47 becomes 0x470000 with the flag clear, which names the keypad key.
  const LONG scan = static_cast<LONG>(MapVirtualKey(VK_HOME, MAPVK_VK_TO_VSC) << 16);
  GetKeyNameText(scan, keypad, KEY_NAME_CHARS);
  EXPECT_NE(home, keypad);
  EXPECT_EQ(ui_key_name(0, name), nullptr) << name;
}

class AboutTest : public DialogRun {};

TEST_F(AboutTest, ShowsTheProgramsTextsAndClosesWithOk)
{
  title_left();
  choose(IDM_AboutQuimbalt);
  dialog_opens("Quimbalt About");
  then("the version line and the credits", [this] {
    EXPECT_EQ(control_text(144), "Quimbalt  version 1.0");
    EXPECT_FALSE(control_text(118).empty());
    EXPECT_FALSE(control_text(147).empty());
    // More than two colours on the dialog's area shows that something besides plain text on a
    // background was drawn.
    EXPECT_GT(distinct_indices(screen_rect(dialog)), 2);
    test::press_key(VK_RETURN);
    return true;
  });
  dialog_closes();
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
}

} // namespace
