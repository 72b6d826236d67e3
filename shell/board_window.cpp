// The board surface window over the main window's caption and menu strip, into which the
// renderer copies the part of the scene above the client area, and the continue prompt.
#include "shell/board_window.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "render/view.h"
#include "rules/game_records.h"
#include "rules/text.h"
#include "shell/dispatch.h"
#include "shell/frame.h"
#include "shell/main_window_impl.h"
#include "shell/popup_window_impl.h"
#include "shell/quick_play_buttons_impl.h"
#include "shell/status_window_impl.h"
#include "shell/strings.h"
#include "shell/surface_impl.h"

using namespace win;

namespace {

constexpr char OVERCOAT_CLASS[] = "BLD_overcoat";

// Set while WM_CREATE is handled, so it is valid before the creating call returns. The other
// functions take null to mean that no board window exists.
HWND ui_board_window = nullptr;

int ui_overcoat_exit_hook() { return 1; }

// The first window up the parent chain that is no child.
HWND top_level_of(HWND window)
{
  // Stops at the first window without WS_CHILD, or at null when the chain runs out.
  while (window && (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD))
    window = GetParent(window);
  return window;
}

// Between the side borders, from the window's top to the client area's top.
void cover_caption_and_menu(HWND overcoat)
{
  const HWND main = mainwin_handle();
  RECT outer{};
  GetWindowRect(main, &outer);
  RECT client{};
  GetClientRect(main, &client);
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  // The left border's width also serves as the top border's height. With the window at (100, 100)
  // and the client area at (104, 142) the border is 4, so the cover goes to (104, 104) and is 142
  // - 100 - 4 = 38 high.
  const int border = origin.x - outer.left;
  MoveWindow(overcoat, outer.left + border, outer.top + border, client.right - client.left,
             origin.y - outer.top - border, FALSE);
}

LRESULT BLD_overcoatDefProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  // The shared filter sees each message first and may answer it, including the two that are
  // dropped below.
  if (shell_prefilter_window_message(window, message, wParam, lParam, 0, &result))
    return result;
  if (message == WM_MOVE || message == WM_SETFOCUS)
    return 0;
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT BLD_overcoatWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE:
    // The handle is stored first, then the window takes its real place; the position and size
    // given at creation are only provisional.
    ui_board_window = window;
    cover_caption_and_menu(window);
    return 0;
  case WM_PAINT: {
    PAINTSTRUCT ps{};
    // This pair only marks the window as painted. The picture is drawn after it from the scene, so
    // it is not clipped to the damaged part.
    BeginPaint(window, &ps);
    EndPaint(window, &ps);
    view_blit_board_window();
    return 0;
  }
  case WM_DESTROY:
    // Clears the handle only if it still names this window, so the end of an older one cannot lose
    // a newer one.
    if (window == ui_board_window)
      ui_board_window = nullptr;
    break;
  case WM_COMMAND:
    // Menu commands go to the same dispatcher as elsewhere in the shell; those it refuses reach
    // the default procedure.
    if (shell_dispatch_command(window, message, wParam, lParam))
      return 0;
    break;
  default:
    break;
  }
  return BLD_overcoatDefProc(window, message, wParam, lParam);
}

HWND ui_create_overcoat_window(HWND owner)
{
  const HWND top = top_level_of(owner);
  // A popup is placed in screen coordinates, so the client point (10, 10) is converted first.
  POINT at{10, 10};
  ClientToScreen(top, &at);
  return ui_create_popup(OVERCOAT_CLASS, OVERCOAT_NAME, WS_POPUP | WS_CLIPSIBLINGS, at, {300, 230}, top);
}

} // namespace

int ui_register_overcoat_class(HINSTANCE instance)
{
  return ui_register_popup_class(instance, OVERCOAT_CLASS, BLD_overcoatWndProc, BLACK_BRUSH);
}

int ui_register_overcoat_class_fwd(HINSTANCE instance) { return ui_register_overcoat_class(instance); }
int ui_overcoat_exit_hook_fwd() { return ui_overcoat_exit_hook(); }

HWND ui_open_board_window(HWND owner)
{
  // A second call returns the existing window and leaves the buttons and score window alone.
  if (ui_board_window)
    return ui_board_window;
  ui_remove_quick_play_buttons();
  const bool game_active = state_is_active() != 0;
  const HWND board = ui_create_overcoat_window(owner);
  // The score window is opened only for an active game, and only when the board window was really
  // created.
  if (game_active && board)
    ui_show_score_window(board);
  mainwin_focus();
  return board;
}

void ui_close_board_window()
{
  // The score window goes first, as it was opened on top of the board window. The buttons removed
  // on opening come back last.
  ui_close_score_board();
  DestroyWindow(ui_board_window);
  ui_board_window = nullptr;
  ui_show_quick_play_buttons();
}

HWND ui_board_window_handle() { return ui_board_window; }

// Forgets the handle without destroying a window.
void board_window_reset() { ui_board_window = nullptr; }

void ui_clear_board_window()
{
  if (!ui_board_window)
    return;
  RECT r{};
  GetClientRect(ui_board_window, &r);
  const HDC dc = GetDC(ui_board_window);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(ui_board_window, dc);
}

void ui_draw_continue_prompt()
{
  if (!ui_board_window)
    return;
  RECT r{};
  GetClientRect(ui_board_window, &r);
  const HDC dc = GetDC(ui_board_window);
  // A transparent background leaves the picture visible around the letters. The old mode is put
  // back afterwards, while the text color is set to black, not to its earlier value.
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawText(dc, text_load_string(IDS_CONTINUE_PROMPT, 0), -1, &r, DT_CENTER | DT_WORDBREAK);
  SetBkMode(dc, old_mode);
  SetTextColor(dc, RGB(0, 0, 0));
  ReleaseDC(ui_board_window, dc);
}
