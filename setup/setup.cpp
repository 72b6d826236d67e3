/*
 * Carries an installation from the first dialog to the offer to run the game, with setup_main
 * calling the steps in order. The steps pass almost nothing as arguments: the dialogs leave the
 * directory and group in the shared state(), and the later steps read them there together with the
 * launcher's paths. Modal dialogs report the button through the EndDialog result, which
 * choose_directory_and_group turns into a decision. Failures that end the installation go through
 * setup_abort, which leaves the process, so callers need no recovery path. The message buffer must
 * exist before setup_report_error can be used.
 */
#include "setup/setup.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/dirs.h"
#include "platform/error_mode.h"
#include "platform/global_mem.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/msgbox.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "platform/version.h"
#include "setup/dde_client.h"
#include "setup/setup_state.h"

using namespace win;
using setup_detail::state;

namespace {

// Serves as directory name, icon resource name and Program Manager item title as well as in
// messages, so a change affects all of them.
constexpr const char* PRODUCT = "Quimbalt";
constexpr size_t MESSAGE_BUFFER_SIZE = 1300;
// These ids must match the dialog templates. The first two also serve as EndDialog results.
constexpr int QUICK_INSTALL = 201;
constexpr int CUSTOM_INSTALL = 202;
constexpr int ICON_FRAME = 203;
constexpr int DIRECTORY_BOX = 107;
constexpr int GROUP_BOX = 109;

std::string windows_directory()
{
  // On success the call returns the length without the terminator; when the buffer is too small it
  // returns the size needed. A result of 301 or more therefore means there is no usable text, and
  // the caller gets an empty string.
  std::array<char, 301> folder{};
  if (GetWindowsDirectory(folder.data(), folder.size()) >= folder.size())
    folder[0] = '\0';
  return folder.data();
}

std::string default_directory()
{
  // A root directory already ends in a backslash, so it is dropped before one is added: "C:\"
  // gives "C:\Quimbalt" and "C:\WINDOWS" gives "C:\WINDOWS\Quimbalt".
  std::string folder = windows_directory();
  if (!folder.empty() && folder.back() == '\\')
    folder.pop_back();
  return folder + "\\" + PRODUCT;
}

void show_cursor_before()
{
  // The flag is separate because null is a valid earlier cursor, meaning that none was shown.
  if (state().cursor_remembered)
    SetCursor(state().cursor_before);
}

bool rectangles_meet(const RECT& a, const RECT& b)
{
  // Right and bottom edges are exclusive, so rectangles that only touch do not meet: 0 to 16 and
  // 16 to 32 give false.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The icon "QUIMBALT" at the place of the hidden frame, when that place is to be repainted.
INT_PTR draw_icon(HWND dialog)
{
  PAINTSTRUCT paint{};
  // BeginPaint marks the dialog as painted, so the pair must run even if no icon is drawn;
  // otherwise WM_PAINT would keep coming.
  const HDC hdc = BeginPaint(dialog, &paint);
  const HWND frame = GetDlgItem(dialog, ICON_FRAME);
  const HICON icon = LoadIcon(state().instance, PRODUCT);
  RECT r{};
  if (frame && icon && GetWindowRect(frame, &r)) {
    // The frame's rectangle is in screen coordinates, while DrawIcon and rcPaint use the dialog's
    // client coordinates.
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    const RECT in_client{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    if (rectangles_meet(in_client, paint.rcPaint))
      DrawIcon(hdc, in_client.left, in_client.top, icon);
  }
  EndPaint(dialog, &paint);
  return FALSE;
}

std::string dialog_text(HWND dialog, int id)
{
  // Holds 399 characters and the terminator. It starts zeroed, so a control that yields nothing
  // gives an empty string.
  std::array<char, setup_detail::TEXT_SIZE> text{};
  GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
  return text.data();
}

void accept_custom_choice(HWND dialog)
{
  std::string directory = dialog_text(dialog, DIRECTORY_BOX);
  // Stored before the directory is checked, and so kept even when the dialog stays open after a
  // refusal.
  state().group_name = dialog_text(dialog, GROUP_BOX);
  // One trailing backslash goes, so "C:\GAMES\" becomes "C:\GAMES". A bare "C:\" becomes "C:",
  // which the validation refuses because it wants more than the root.
  if (!directory.empty() && directory.back() == '\\')
    directory.pop_back();
  // Only a to z are raised; accented letters and other bytes stay as typed.
  for (char& c : directory)
    c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  state().chosen_directory = directory;
  // Only an accepted directory closes the dialog. After a refusal the user returns to the
  // directory box with the text still there.
  if (setup_validate_install_directory(directory.c_str())) {
    EndDialog(dialog, IDOK);
    return;
  }
  MessageBox(dialog, "Unable to use or create destination path.\n", "Error", MB_OK);
  SetFocus(GetDlgItem(dialog, DIRECTORY_BOX));
}

// Dialog 3, then dialog 1 after Custom Install until its OK; false after Cancel in dialog 3.
bool choose_directory_and_group()
{
  // Cancel in dialog 1 matches none of its tests, so the loop goes round and shows dialog 3 again.
  for (;;) {
    const INT_PTR start = DialogBoxParam(state().instance, MAKEINTRESOURCE(3), nullptr, QINSTALL_MH, 0);
    // -1 means the dialog could not be created. setup_abort does not return, so no later test sees
    // that value.
    if (start == -1)
      setup_abort();
    if (start == IDCANCEL)
      return false;
    // Set before dialog 1 opens because INSTALL_MH fills its box from it; Quick Install uses it
    // unchanged.
    state().chosen_directory = default_directory();
    if (start != CUSTOM_INSTALL)
      return true;
    const INT_PTR custom = DialogBoxParam(state().instance, MAKEINTRESOURCE(1), nullptr, INSTALL_MH, 0);
    if (custom == -1)
      setup_abort();
    if (custom == IDOK)
      return true;
  }
}

bool add_program_manager_item()
{
  SetCursor(state().hourglass);
  bool added = false;
  // The window class exists only for the length of this conversation. A failure at either step
  // just gives false, which changes the final message but does not stop the installation.
  if (setup_register_dde_client_class(state().instance)) {
    added = setup_add_program_manager_item(state().instance, state().group_name.c_str(),
                                           state().launcher_copy.c_str(), PRODUCT) == 1;
    setup_unregister_dde_client_class(state().instance);
  }
  show_cursor_before();
  return added;
}

void write_options()
{
  const std::string ini = windows_directory() + "\\Quimbalt.ini";
  // The drive letter is taken from the launcher's source path: a path starting with "D:" gives
  // "D:\". With no source recorded the letter is C.
  const std::string volume = std::string(1, state().launcher_source.empty() ? 'C' : state().launcher_source[0]) + ":\\";
  WritePrivateProfileString("Options", "Install Directory", state().chosen_directory.c_str(), ini.c_str());
  WritePrivateProfileString("Options", "Executable", "quimbalt\\Quimbalt.exe", ini.c_str());
  WritePrivateProfileString("Options", "CD ROM Volume", volume.c_str(), ini.c_str());
}

bool offer_to_run(bool added)
{
  // Borrows the shared message block, so the text lasts only until the next message is built
  // there. snprintf cuts off what does not fit.
  char* text = state().message_buffer.get();
  if (added)
    std::snprintf(text, MESSAGE_BUFFER_SIZE, "%s is installed.\nThe icon is in group %s.\nDo you want to run %s now?",
                  PRODUCT, state().group_name.c_str(), PRODUCT);
  else
    std::snprintf(text, MESSAGE_BUFFER_SIZE,
                  "%s is installed, but there was a problem adding the icon.\nDo you want to run %s now?", PRODUCT,
                  PRODUCT);
  return MessageBox(nullptr, text, "Success:", MB_YESNO | MB_TASKMODAL) == IDYES;
}

bool windows_95()
{
  // The low byte is the major version and the next one the minor. Version 3.95 arrives as 0x5F03
  // and passes, since 0x5F is 95; Windows 3.1 gives 0x0A03, minor 10, and fails.
  const DWORD version = GetVersion();
  return (version & 0xFF) == 3 && ((version >> 8) & 0xFF) >= 95;
}

} // namespace

namespace setup_detail {

SetupState& state()
{
  // Built on first use and destroyed at normal exit, which also frees a message buffer still held.
  static SetupState s;
  return s;
}

void* block_take(size_t bytes)
{
  // A moveable block is only a handle until it is locked. If the lock fails, the handle is freed
  // here, because the caller sees null and could not free it.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes));
  void* locked = block ? GlobalLock(block) : nullptr;
  if (block && !locked)
    GlobalFree(block);
  return locked;
}

void BlockRelease::operator()(void* bytes) const
{
  // The smart pointer keeps only the address, so the handle is found again from it. The lock is
  // undone before the block is freed.
  const HGLOBAL block = GlobalHandle(bytes);
  GlobalUnlock(block);
  GlobalFree(block);
}

void show_status_box()
{
  state().status_box = CreateDialogParam(state().instance, MAKEINTRESOURCE(2), nullptr, STATUS_MH, 0);
  // The box is only a display: without it the installation goes on.
  if (!state().status_box)
    return;
  setup_center_on_desktop(state().status_box);
  ShowWindow(state().status_box, SW_SHOW);
  // Paints at once instead of waiting for a message loop to deliver WM_PAINT.
  UpdateWindow(state().status_box);
}

void destroy_status_box()
{
  if (state().status_box)
    DestroyWindow(state().status_box);
  // Clearing the handle lets setup_abort call this whether or not a box is open.
  state().status_box = nullptr;
}

} // namespace setup_detail

void setup_center_on_desktop(HWND window)
{
  RECT desktop{};
  RECT r{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  GetWindowRect(window, &r);
  // The size is kept and only the position changes: a window 400 wide on a desktop 1024 wide goes
  // to (1024 - 400) / 2 = 312.
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  MoveWindow(window, (desktop.right - desktop.left - width) / 2, (desktop.bottom - desktop.top - height) / 2, width,
             height, FALSE);
}

void setup_abort()
{
  // std::exit does not unwind the callers, so the error mode, cursor, status box and copy buffer
  // are dealt with here first. The exit code is 0 for a failed installation too.
  SetErrorMode(0);
  show_cursor_before();
  setup_detail::destroy_status_box();
  state().copy_buffer.reset();
  std::exit(0);
}

void setup_report_error(const char* text, const char* detail)
{
  show_cursor_before();
  // Needs the block that setup_main allocates. That is why the failure to allocate it is reported
  // there with a fixed text instead.
  char* message = state().message_buffer.get();
  std::snprintf(message, MESSAGE_BUFFER_SIZE, "%s\n%s\n%s was not installed.", text, detail, PRODUCT);
  MessageBox(nullptr, message, "Installation Error:", MB_TASKMODAL);
  setup_abort();
}

INT_PTR QINSTALL_MH(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
  switch (message) {
  case WM_INITDIALOG:
    setup_center_on_desktop(dialog);
    return TRUE;
  case WM_COMMAND:
    // The button's id becomes the result of DialogBoxParam, which choose_directory_and_group
    // compares with the same constants.
    if (const int id = LOWORD(wParam); id == QUICK_INSTALL || id == CUSTOM_INSTALL || id == IDCANCEL) {
      EndDialog(dialog, id);
      return TRUE;
    }
    return FALSE;
  case WM_PAINT:
    return draw_icon(dialog);
  default:
    return FALSE;
  }
}

INT_PTR INSTALL_MH(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
  switch (message) {
  case WM_INITDIALOG:
    SetDlgItemText(dialog, DIRECTORY_BOX, state().chosen_directory.c_str());
    SetDlgItemText(dialog, GROUP_BOX, state().group_name.c_str());
    setup_center_on_desktop(dialog);
    return TRUE;
  case WM_COMMAND:
    // OK does not always close the dialog: accept_custom_choice ends it only when the directory
    // can be used.
    if (LOWORD(wParam) == IDOK) {
      accept_custom_choice(dialog);
      return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    }
    return FALSE;
  case WM_PAINT:
    return draw_icon(dialog);
  default:
    return FALSE;
  }
}

INT_PTR STATUS_MH(HWND, UINT message, WPARAM wParam, LPARAM)
{
  switch (message) {
  case WM_INITDIALOG:
    return TRUE;
  case WM_MOUSEMOVE:
    // Sets the hourglass again on each move over the box, since the window system may have changed
    // the cursor in between.
    SetCursor(state().hourglass);
    return TRUE;
  case WM_COMMAND:
    // Cancel counts as handled but closes nothing; the box stays until destroy_status_box.
    return LOWORD(wParam) == IDCANCEL;
  default:
    return FALSE;
  }
}

int setup_main(HINSTANCE instance, HINSTANCE, const char*, int)
{
  state().instance = instance;
  // Tested before the cursor, the buffers or a dialog are touched, since the other installer takes
  // over entirely.
  if (windows_95()) {
    std::array<char, setup_detail::TEXT_SIZE> installer{};
    setup_module_dir_path(installer.data(), installer.size(), "setupw95.exe");
    WinExec(installer.data(), SW_RESTORE);
    return 0;
  }
  state().hourglass = LoadCursor(nullptr, IDC_WAIT);
  state().cursor_before = SetCursor(state().hourglass);
  state().cursor_remembered = true;
  if (GetPreviousInstance("QUIMBALT_SETUP"))
    return 0;
  state().message_buffer.reset(static_cast<char*>(setup_detail::block_take(MESSAGE_BUFFER_SIZE)));
  if (!state().message_buffer) {
    MessageBox(nullptr, "Unable to get enough memory.", "Error:", MB_TASKMODAL);
    return 0;
  }
  if (!choose_directory_and_group())
    return 0;
  // While the launcher is copied, a drive that is not ready comes back as an error to the code
  // instead of a system message box. Normal handling returns right after.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  setup_copy_launcher();
  SetErrorMode(0);
  const bool added = add_program_manager_item();
  // Comes after the copy because it records the drive of the launcher's source path.
  write_options();
  if (offer_to_run(added))
    WinExec(state().launcher_copy.c_str(), SW_RESTORE);
  PostQuitMessage(0);
  state().copy_buffer.reset();
  return 0;
}
