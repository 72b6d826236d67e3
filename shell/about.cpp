// The About box: credits, legal lines and the version.
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "shell/dialog_skeleton_impl.h"
#include "shell/dialogs_impl.h"
#include "shell/frame.h"

using namespace win;

INT_PTR BLD_AboutQuimbaltDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  // Only centers the box; the message still goes on to the default procedure, whose result is
  // returned.
  if (message == WM_INITDIALOG) {
    ui_center_dialog(shell_main_window, dialog);
  } else if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    // Ends with the button's own id, so dialog_run's caller can tell OK from Cancel.
    EndDialog(dialog, LOWORD(wParam));
    return 1;
  }
  return BLD_AboutQuimbaltDefDlgProc(dialog, message, wParam, lParam);
}

int dialog_about(HWND owner, const char* template_name)
{
  // A null name selects the standard template.
  return dialog_run(owner, template_name ? template_name : "QM_ABOUT", BLD_AboutQuimbaltDlgProc);
}
