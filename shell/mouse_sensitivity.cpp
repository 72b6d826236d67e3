// Set Mouse Sensitivity: a scroll bar whose position p stands for 50 - p pixels of mouse travel
// before the Light Body rolls, "Low" at the left end.
#include <algorithm>
#include <cstdint>

#include "platform/controls/scrollbar.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "shell/dialog_skeleton_impl.h"
#include "shell/dialogs_impl.h"
#include "shell/frame.h"
#include "shell/steering.h"

using namespace win;

namespace {

constexpr int ID_BAR = 100;
constexpr int FIRST_POSITION = 1;
constexpr int LAST_POSITION = 49;
constexpr int PAGE = 10;
// The same subtraction converts both ways: WM_INITDIALOG turns pixels into a position and OK turns
// the position back. Positions 1 to 49 stand for 49 down to 1 pixels, so the bar itself cannot
// produce zero.
constexpr int32_t SENSITIVITY_BASE = 50;

// The dialog's working position, committed by OK.
int position = 0;

// The result may lie outside the bar's range, and on_scroll clamps it: a page left from 5 gives
// -5, which becomes 1. Requests without a case, such as thumb tracking, keep the position, so a
// dragged thumb counts only once it is released.
int requested_position(WORD request, int thumb)
{
  switch (request) {
  case SB_LINELEFT: return position - 1;
  case SB_LINERIGHT: return position + 1;
  case SB_PAGELEFT: return position - PAGE;
  case SB_PAGERIGHT: return position + PAGE;
  case SB_THUMBPOSITION: return thumb;
  default: return position;
  }
}

void on_scroll(HWND dialog, WPARAM wParam)
{
  const int before = position;
  position = std::clamp(requested_position(LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam))), FIRST_POSITION,
                        LAST_POSITION);
  if (position != before)
    SendDlgItemMessage(dialog, ID_BAR, SBM_SETPOS, static_cast<WPARAM>(position), TRUE);
}

} // namespace

INT_PTR BLD_SetMouseSensitiviDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: {
    // The value is not clamped here, so OK without scrolling writes back exactly the number that
    // was read. A sensitivity of 10 pixels starts the bar at 40.
    position = static_cast<int>(SENSITIVITY_BASE - mainwin_get_mouse_sensitivity());
    SendDlgItemMessage(dialog, ID_BAR, SBM_SETRANGE, FIRST_POSITION, LAST_POSITION);
    SendDlgItemMessage(dialog, ID_BAR, SBM_SETPOS, static_cast<WPARAM>(position), TRUE);
    ui_center_dialog(shell_main_window, dialog);
    break;
  }
  case WM_HSCROLL:
    if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, ID_BAR)) {
      on_scroll(dialog, wParam);
      return 1;
    }
    break;
  case WM_COMMAND:
    if (LOWORD(wParam) == IDOK) {
      // This is the one place where the setting changes; Cancel closes the dialog without touching
      // it.
      mainwin_set_mouse_sensitivity(SENSITIVITY_BASE - position);
      EndDialog(dialog, IDOK);
      return 1;
    }
    if (LOWORD(wParam) == IDCANCEL) {
      EndDialog(dialog, IDCANCEL);
      return 1;
    }
    break;
  default: break;
  }
  return BLD_SetMouseSensitiviDefDlgProc(dialog, message, wParam, lParam);
}

int dialog_mouse_sensitivity(HWND owner, const char* template_name)
{
  return dialog_run(owner, template_name ? template_name : "MOUSE_SENSITIVITY", BLD_SetMouseSensitiviDlgProc);
}
