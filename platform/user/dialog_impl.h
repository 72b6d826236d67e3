// The dialog manager's records, shared by creation, the modal loop and the keyboard handling.
#pragma once

#include "platform/user/dialog.h"
#include "platform/user/window_impl.h"

namespace win::detail {

// A dialog procedure, and whether it takes the Windows 3.1 form of the control-colour messages.
struct DialogProcedure {
  DLGPROC proc = nullptr;
  bool win16_form = false;
};

struct DialogState {
  DialogProcedure procedure;
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  WORD default_id = 0;   // DM_SETDEFID, or the template's default push button
  HWND saved_focus = nullptr;
  HFONT font = nullptr;  // made for the template, deleted with the dialog
  SIZE base_units{8, 16};
};

// The dialog record of a dialog window, or null.
DialogState* dialog_state(HWND hwnd);
// The dialog whose control this is, the control itself for a dialog, or null.
HWND dialog_of(HWND hwnd);
// Moves the focus to a control as the dialog manager does: an edit's text is selected, and the
// default push button's look follows the focus.
void dialog_set_focus(HWND dialog, HWND control);
// The first control with WS_TABSTOP that shows and accepts input, or null.
HWND dialog_first_tab_stop(HWND dialog);

// A modeless dialog made a visible borderless child pane of the parent.
HWND dialog_create_pane(HINSTANCE instance, LPCSTR name, HWND parent, DialogProcedure procedure, LPARAM param);
// The procedure a procedure instance stands for, in the Windows 3.1 form; none for a handle that
// is not a live instance.
DialogProcedure procedure_of_instance(FARPROC proc);
// Forgets every procedure instance (tests start from nothing).
void proc_instances_reset();
// Forgets the list of modeless panes (tests start from nothing).
void panes_reset();

} // namespace win::detail
