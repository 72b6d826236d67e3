// The status window (class "BLD_qm_score"), owned by the board surface window.
#include "shell/status_window_impl.h"

#include "platform/gdi/dc.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/paint.h"
#include "platform/user/pane.h"
#include "platform/user/window.h"
#include "shell/board_window.h"
#include "shell/dispatch.h"
#include "shell/frame.h"
#include "shell/main_window_impl.h"
#include "shell/popup_window_impl.h"
#include "shell/score_board_pane.h"
#include "shell/surface_impl.h"

using namespace win;

namespace {

// Shows a small popup that carries the score board and follows the board surface window.
// ui_show_score_window checks the menu option and the board's width, then creates the popup, whose
// WM_CREATE makes the score board and centres the window. Focus and size changes are passed on to
// the panes, and commands are offered to shell_dispatch_command first. The class must be
// registered before the first window is shown. ui_close_score_board destroys the window and
// forgets the handles; status_window_reset only forgets them.
constexpr char SCORE_CLASS[] = "BLD_qm_score";
constexpr int MIN_BOARD_WIDTH = 240;

HWND ui_status_window = nullptr;

int ui_score_exit_hook() { return 1; }

// A score board that could not be made does not stop the window: returning 0 lets creation go on,
// where -1 would cancel it.
int ui_score_window_on_create(HWND status)
{
  ui_create_score_board(status);
  const HWND board = GetParent(status);
  RECT b{};
  RECT s{};
  GetWindowRect(board, &b);
  GetWindowRect(status, &s);
  // For a board from x 100 to 740 and a status window 300 wide, x is 100 + (640 - 300) / 2 = 270.
  const int x = b.left + ((b.right - b.left) - (s.right - s.left)) / 2;
  SetWindowPos(status, HWND_TOP, x, b.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  return 0;
}

int ui_score_window_paint(HWND status)
{
  // Each repaint also brings the window back to the top, without taking the activation.
  SetWindowPos(status, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  PAINTSTRUCT ps{};
  // Nothing is drawn, but the pair marks the area as painted; without it WM_PAINT would keep
  // coming.
  BeginPaint(status, &ps);
  EndPaint(status, &ps);
  return 0;
}

LRESULT BLD_qm_scoreDefProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  if (shell_prefilter_window_message(window, message, wParam, lParam, 0, &result))
    return result;
  switch (message) {
  case WM_CREATE:
    return ui_score_window_on_create(window);
  case WM_MOVE:
    return 0;
  case WM_SETFOCUS:
    PaneFocus(window);
    return 0;
  case WM_SIZE:
    PaneLayout(window);
    return DefWindowProc(window, message, wParam, lParam);
  case WM_PAINT:
    return ui_score_window_paint(window);
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

LRESULT BLD_qm_scoreWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND && shell_dispatch_command(window, message, wParam, lParam))
    return 0;
  return BLD_qm_scoreDefProc(window, message, wParam, lParam);
}

HWND ui_create_score_window(HWND owner)
{
  POINT at{0, 0};
  // A popup is placed in screen coordinates, so the owner's client origin is converted. WM_CREATE
  // then moves the window to its centred place.
  ClientToScreen(owner, &at);
  return ui_create_popup(SCORE_CLASS, SCORE_WINDOW_NAME, WS_POPUP, at, {100, 30}, owner);
}

} // namespace

int ui_register_score_class(HINSTANCE instance)
{
  return ui_register_popup_class(instance, SCORE_CLASS, BLD_qm_scoreWndProc, HOLLOW_BRUSH);
}

int ui_register_score_class_fwd(HINSTANCE instance) { return ui_register_score_class(instance); }
int ui_score_exit_hook_fwd() { return ui_score_exit_hook(); }

HWND ui_show_score_window(HWND board_window)
{
  if (!(GetMenuState(GetMenu(mainwin_handle()), IDM_ShowGameStatus, MF_BYCOMMAND) & MF_CHECKED))
    return nullptr;
  RECT b{};
  GetWindowRect(board_window, &b);
  // A board 240 pixels wide still gets the window; at 239 it does not.
  if (b.right - b.left < MIN_BOARD_WIDTH)
    return nullptr;
  ui_status_window = ui_create_score_window(board_window);
  return ui_status_window;
}

void status_window_reset()
{
  ui_status_window = nullptr;
  ui_score_board_forget();
}

void ui_close_score_board()
{
  if (!ui_status_window)
    return;
  DestroyWindow(ui_status_window);
  ui_status_window = nullptr;
  ui_score_board_forget();
}
