// What the game's dialogs share: the opener, the default handlers that give chosen controls
// their colours and fonts and route menu commands, and centring over the main window.
#pragma once

#include "platform/user/dialog.h"
#include "platform/windef.h"

// Runs the template modally with the procedure; a dialog that cannot be created is reported
// with the template's name and gives -1.
int dialog_run(win::HWND owner, const char* template_name, win::DLGPROC proc);

// Moves the dialog, keeping its size and without repainting, to the middle of the owner, kept
// on the desktop; the top-left corner wins when the dialog is larger than the desktop.
void ui_center_dialog(win::HWND owner, win::HWND dialog);

// The dialog procedures, and the default handlers they pass what they do not finish.
win::INT_PTR BLD_FunctionDlgProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR BLD_ShowHighScoresDlgProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR BLD_SetMouseSensitiviDlgProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR BLD_SetKeyboardControDlgProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR BLD_AboutQuimbaltDlgProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);

win::INT_PTR BLD_FunctionDefDlgProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR BLD_ShowHighScoresDefDlgProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR BLD_SetMouseSensitiviDefDlgProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR BLD_SetKeyboardControDefDlgProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR BLD_AboutQuimbaltDefDlgProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
