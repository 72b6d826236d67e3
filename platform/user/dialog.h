// Dialog boxes: modal dialogs and modeless panes made from the templates of the resource script,
// their controls, and the dialog manager's keyboard handling.
#pragma once

#include "platform/user/messages.h"
#include "platform/user/msgbox.h"
#include "platform/windef.h"

namespace win {

using INT_PTR = intptr_t;
// Answers TRUE for a message it handled; for WM_INITDIALOG TRUE lets the dialog manager give the
// first tab stop the focus; for the WM_CTLCOLOR* messages the answer is the brush.
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
inline constexpr UINT WM_CTLCOLOREDIT = 0x0133;
inline constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr UINT WM_CTLCOLORBTN = 0x0135;
inline constexpr UINT WM_CTLCOLORDLG = 0x0136;
inline constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;

// The Windows 3.1 control-colour message: one message for every kind of control, the kind in
// lParam beside the control. The layer's handles are wider than 16 bits, so the control takes
// lParam's low 48 bits and the kind the high 16 (CTLCOLOR_CONTROL and CTLCOLOR_KIND read them).
inline constexpr UINT WM_CTLCOLOR = 0x0019;
inline constexpr int CTLCOLOR_MSGBOX = 0;
inline constexpr int CTLCOLOR_EDIT = 1;
inline constexpr int CTLCOLOR_LISTBOX = 2;
inline constexpr int CTLCOLOR_BTN = 3;
inline constexpr int CTLCOLOR_DLG = 4;
inline constexpr int CTLCOLOR_SCROLLBAR = 5;
inline constexpr int CTLCOLOR_STATIC = 6;
inline constexpr int CTLCOLOR_HANDLE_BITS = 48;
inline HWND CTLCOLOR_CONTROL(LPARAM lParam)
{
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(lParam) & ((uintptr_t{1} << CTLCOLOR_HANDLE_BITS) - 1));
}
inline int CTLCOLOR_KIND(LPARAM lParam) { return static_cast<int>(static_cast<uintptr_t>(lParam) >> CTLCOLOR_HANDLE_BITS); }

// Styles of controls that the dialog manager reads.
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;

// The default push button.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
inline constexpr WORD DC_HASDEFID = 0x534B;

// What a control wants of the keys (WM_GETDLGCODE).
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
inline constexpr LRESULT DLGC_HASSETSEL = 0x0008;
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
inline constexpr LRESULT DLGC_STATIC = 0x0100;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;

// Runs the template's dialog modally over its owner (disabled meanwhile, and given the focus back
// at the end) and returns what EndDialog was given; -1 when the template is unknown or the dialog
// cannot be made. WM_INITDIALOG carries param.
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM param);
// A modeless dialog (a child pane when the template's style says WS_CHILD); null when it fails.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc, LPARAM param);

// The Windows 3.1 spellings: a dialog procedure is handed to the system as a procedure
// instance, and a dialog run through one gets WM_CTLCOLOR with its kind in place of the
// WM_CTLCOLOR* messages. An instance that was freed or never made runs no dialog (-1, null).
struct ProcInstance__;
using FARPROC = ProcInstance__*;
FARPROC MakeProcInstance(DLGPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);
INT_PTR DialogBox(HINSTANCE instance, LPCSTR template_name, HWND owner, FARPROC proc);
HWND CreateDialog(HINSTANCE instance, LPCSTR template_name, HWND parent, FARPROC proc);
// Ends a modal dialog with a result once its handler returns; a modeless one is only hidden.
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Takes a message meant for the dialog or one of its controls when it is one of the dialog's keys;
// TRUE when it was taken (and dispatched).
BOOL IsDialogMessage(HWND dialog, MSG* msg);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
// Copies at most size - 1 characters and the terminator; returns the characters copied.
UINT GetDlgItemText(HWND dialog, int id, LPSTR text, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed);
// The leading integer of the control's text; *translated FALSE when there is none.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
// Checks one button of first..last and clears the others.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// The next or previous control with WS_TABSTOP (or of the group), wrapping around.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units of the dialog's font to pixels.
BOOL MapDialogRect(HWND dialog, RECT* rect);

} // namespace win
