// A dialog template with one control of every kind, and a dialog procedure that records what the
// controls tell their parent.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/combobox.h"
#include "platform/controls/edit.h"
#include "platform/controls/listbox.h"
#include "platform/controls/owner_draw.h"
#include "platform/controls/scrollbar.h"
#include "platform/controls/static.h"
#include "platform/user/dialog.h"
#include "platform/user/resource.h"
#include "tests/platform/ui_fixture.h"

namespace controls_fixture {

using namespace win;

// The numbers start at 10 to stay clear of 1 and 2, the values of IDOK and IDCANCEL, which the
// template gives to its last two buttons.
enum : WORD {
  ID_LABEL = 10,
  ID_EDIT = 11,
  ID_LIST = 12,
  ID_DRAWN_LIST = 13,
  ID_COMBO = 14,
  ID_BAR = 15,
  ID_GROUP = 16,
  ID_ALPHA = 17,
  ID_BETA = 18,
  ID_RECORD = 19,
  ID_DRAWN_BUTTON = 20,
};

constexpr DWORD CONTROL = WS_CHILD | WS_VISIBLE;

// The order counts: it is the order of the Tab key, and the label's mnemonic leads to the edit
// after it. WS_GROUP on Alpha opens the radio group and WS_GROUP on Record closes it, so Alpha and
// Beta switch each other off. Positions and sizes are in dialog units, not pixels.
inline constexpr std::array<DialogItemTemplate, 13> every_control = {{
    {"static", ID_LABEL, "&Name:", CONTROL | SS_LEFT | WS_GROUP, 6, 6, 30, 8},
    {"edit", ID_EDIT, "", CONTROL | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 40, 4, 80, 12},
    {"listbox", ID_LIST, "", CONTROL | LBS_NOTIFY | LBS_HASSTRINGS | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 6, 20, 60, 40},
    {"listbox", ID_DRAWN_LIST, "", CONTROL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED | WS_BORDER | WS_TABSTOP, 70, 20,
     60, 40},
    {"combobox", ID_COMBO, "", CONTROL | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 136, 4, 60, 60},
    {"scrollbar", ID_BAR, "", CONTROL | SBS_HORZ | WS_TABSTOP, 136, 24, 60, 10},
    {"button", ID_GROUP, "Mode", CONTROL | BS_GROUPBOX, 6, 64, 70, 40},
    {"button", ID_ALPHA, "&Alpha", CONTROL | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 74, 60, 10},
    {"button", ID_BETA, "&Beta", CONTROL | BS_AUTORADIOBUTTON, 10, 86, 60, 10},
    {"button", ID_RECORD, "&Record", CONTROL | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 84, 70, 60, 10},
    {"button", ID_DRAWN_BUTTON, "", CONTROL | BS_OWNERDRAW, 150, 70, 16, 16},
    {"button", 1, "OK", CONTROL | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 110, 110, 40, 14},
    {"button", 2, "Cancel", CONTROL | BS_PUSHBUTTON | WS_TABSTOP, 156, 110, 40, 14},
}};

inline constexpr DWORD FRAME = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// What the parent heard: WM_COMMAND as (id, code), WM_HSCROLL as (ID_BAR, request).
struct Heard {
  int id;
  int code;
  // Lets whole lists of notifications be compared at once, order included.
  bool operator==(const Heard&) const = default;
};

// The record and the hook are static because the dialog procedure is a plain function without
// access to the test object.
class ControlsTest : public MainWindowTest {
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    ASSERT_TRUE(RegisterDialogResource("EVERY_CONTROL", {"Every Control", FRAME, 204, 130, nullptr, 0, every_control}));
    // Static state outlives a test, and an old hook may refer to locals that are gone.
    heard.clear();
    on_message = nullptr;
  }

  static inline std::vector<Heard> heard;
  // Runs first; a non-zero answer ends the message there.
  static inline std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> on_message;

  // Records first, then asks the hook, then acts. A message the hook ends is therefore still in
  // the record.
  static INT_PTR proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
  {
    // A control's notification carries its window in lParam; commands without one are left out.
    if (message == WM_COMMAND && lParam)
      heard.push_back({LOWORD(wParam), HIWORD(wParam)});
    // The message names the bar by its window, so the id has to be looked up. The thumb's position
    // in the high word is not kept.
    if (message == WM_HSCROLL)
      heard.push_back({GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam)});
    if (on_message)
      if (const INT_PTR answer = on_message(hwnd, message, wParam, lParam))
        return answer;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
      EndDialog(hwnd, LOWORD(wParam));
      return TRUE;
    }
    // TRUE for WM_INITDIALOG lets the dialog manager choose the first focus.
    return message == WM_INITDIALOG ? TRUE : FALSE;
  }

  // Dispatches what is queued, with the dialog manager's keys, as a program's loop does.
  static void pump(HWND dialog)
  {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // What the dialog manager has taken is already dispatched and must not be sent again.
      if (!IsDialogMessage(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
  }

  // The screen point at a control's client point (its centre by default).
  static POINT at(HWND dialog, int id, std::optional<POINT> client = std::nullopt)
  {
    const HWND c = GetDlgItem(dialog, id);
    RECT r{};
    GetClientRect(c, &r);
    // A client rectangle starts at 0,0, so half of right and bottom is the centre.
    POINT p = client.value_or(POINT{r.right / 2, r.bottom / 2});
    ClientToScreen(c, &p);
    return p;
  }

  // The screen's hardware entry at a screen point.
  static uint8_t pixel(POINT screen_point, HWND host)
  {
    int width = 0;
    int height = 0;
    const std::vector<uint8_t> pixels = test::screen(&width, &height);
    RECT r{};
    GetWindowRect(host, &r);
    return pixels.at(static_cast<size_t>(screen_point.y - r.top) * static_cast<size_t>(width) +
                     static_cast<size_t>(screen_point.x - r.left));
  }
};

} // namespace controls_fixture
