// The main window: its procedure and default procedure, its size at creation, painting,
// the texts drawn over the scene, and the menu's greying and check marks.
#include "shell/main_window_impl.h"

#include <cstring>
#include <type_traits>

#include "files/placement.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "render/game_palette.h"
#include "render/gdrv_display.h"
#include "render/view.h"
#include "rules/clock.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "shell/dispatch.h"
#include "shell/frame.h"
#include "shell/mainwin.h"
#include "shell/play_mode.h"
#include "shell/quick_play.h"
#include "shell/quick_play_buttons_impl.h"
#include "sound/sound.h"
#include "win16/flavour.h"

using namespace win;

// Handles the main window's messages in two stages: BLDMainWndProc reacts to focus, activation,
// commands and menus, and BLD_MainDefProc sizes and paints the window and passes keys and mouse
// on. A message may go through both, as WM_SETFOCUS does. WM_CREATE stores the handle that the
// drawing, focus and menu functions use, so they need a created window. While
// mainwin_skip_first_paint is set, a paint only tells the view its rectangle, clears the flag and
// leaves the scene undrawn.
int mainwin_skip_first_paint = 1;

namespace {

// Taken from WM_CREATE and not from the result of CreateWindow, so it is already valid while the
// window is being created.
HWND main_handle = nullptr;

constexpr int MIN_TRACK_WIDTH = 213;
constexpr int MIN_TRACK_HEIGHT = 160;
constexpr int SCENE_WIDTH = 640;
constexpr int SCENE_HEIGHT = 480;

int rect_width(const RECT& r) { return r.right - r.left; }
int rect_height(const RECT& r) { return r.bottom - r.top; }

// The placement at exit: the maximized state, or the window's rectangle; nothing for a
// minimized window or a failed read.
void save_placement(HWND window)
{
  std::conditional_t<BUILD_16, WINDOWPLACEMENT16, WINDOWPLACEMENT> wp{};
  wp.length = sizeof wp;
  if (!GetWindowPlacement(window, &wp) || IsIconic(window))
    return;
  WindowPlacement placement{};
  if (IsZoomed(window)) {
    // A maximized window is stored as this marker in the right field, without its rectangle.
    placement.right = PLACEMENT_MAXIMIZED;
  } else {
    RECT r{};
    GetWindowRect(window, &r);
    placement = {r.left, r.top, r.right, r.bottom};
  }
  placement_write(placement);
}

void on_destroy(HWND window)
{
  // A window destroyed before the message loop has started saves nothing and posts no quit
  // message.
  if (!shell_loop_started)
    return;
  save_placement(window);
  game_save_alert();
  PostQuitMessage(0);
}

LRESULT on_activate_app(HWND window, WPARAM wParam)
{
  // WM_ACTIVATEAPP carries 0 when another application takes over. The return steps below run only
  // after such a loss, not for an activation while the flag is already set.
  if (LOWORD(wParam) == 0) {
    shell_app_active = 0;
    mainwin_leave_play_mode();
    InvalidateRect(window, nullptr, TRUE);
  } else if (!shell_app_active) {
    shell_app_active = 1;
    palette_restore();
    InvalidateRect(window, nullptr, TRUE);
    // Paints at once, so the window is redrawn before clock_start_prompt runs.
    UpdateWindow(window);
    clock_start_prompt(0);
  }
  return 0;
}

// A click that activates the game from elsewhere is swallowed, so it does not toggle play mode.
LRESULT on_mouse_activate()
{
  // GetFocus answers null when the focus is in another program, and the click is then swallowed.
  HWND top = GetFocus();
  if (!top)
    return MA_ACTIVATEANDEAT;
  // Climbs from the focused control to its outermost parent, so a focus on a child of the main
  // window still counts as being in the game and lets the click through.
  while (const HWND up = GetParent(top))
    top = up;
  return top == mainwin_handle() ? MA_ACTIVATE : MA_ACTIVATEANDEAT;
}

void enable_item(HMENU menu, UINT id, bool enabled) { EnableMenuItem(menu, id, enabled ? MF_ENABLED : MF_GRAYED); }

// The 16-bit build only greys: a game running when the menu opens runs on.
void on_init_menu(HWND window)
{
  if constexpr (!BUILD_16)
    mainwin_leave_play_mode();
  const HMENU menu = GetMenu(window);
  // Read after play mode has been left, so the items reflect the state which that call leaves
  // behind.
  const bool paused = state_is_paused() != 0;
  enable_item(menu, IDM_ReplayGame, game_is_selected() != 0);
  enable_item(menu, IDM_ResumeGame, paused);
  enable_item(menu, IDM_SaveGame, paused && game_has_unsaved_changes() && game_has_file());
  enable_item(menu, IDM_SaveGameAs, paused);
}

void check_item(HMENU menu, UINT id, bool checked) { CheckMenuItem(menu, id, checked ? MF_CHECKED : MF_UNCHECKED); }

} // namespace

LRESULT BLDMainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // The test against 0 keeps WM_NULL from matching while the message is not registered.
  if (!BUILD_16 && message == shell_unique_message && shell_unique_message != 0) {
    if (IsIconic(window))
      ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    return 0;
  }
  switch (message) {
  case WM_CREATE:
    break;
  case WM_DESTROY:
    on_destroy(window);
    break;
  case WM_SETFOCUS:
    gdrv_focus_gained();
    game_resume(1);
    break;
  case WM_KILLFOCUS:
    gdrv_focus_lost();
    game_pause(1);
    return 0;
  case WM_ACTIVATEAPP:
    return on_activate_app(window, wParam);
  case WM_MOUSEACTIVATE:
    return on_mouse_activate();
  case WM_GETMINMAXINFO: {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    // The limits apply to the whole window, frame included; the other fields keep the system's
    // values.
    info->ptMinTrackSize = {MIN_TRACK_WIDTH, MIN_TRACK_HEIGHT};
    return 0;
  }
  case WM_COMMAND:
    // The two quick play ids are looked at only when the dispatcher has not taken the command.
    if (shell_dispatch_command(window, message, wParam, lParam))
      return 0;
    if (LOWORD(wParam) == QUICK_PLAY_REPLAY)
      ui_cmd_replay_game(window);
    else if (LOWORD(wParam) == QUICK_PLAY_SELECT)
      ui_cmd_select_new_game(window);
    break;
  case WM_INITMENU:
    on_init_menu(window);
    return 0;
  case WM_PALETTECHANGED:
    // This message also reaches the window whose own palette change caused it, so repainting is
    // limited to the time when another application is active.
    if (!shell_app_active)
      InvalidateRect(window, nullptr, TRUE);
    return 0;
  default:
    break;
  }
  return BLD_MainDefProc(window, message, wParam, lParam);
}

LRESULT BLD_MainDefProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  if (shell_prefilter_window_message(window, message, wParam, lParam, 0, &result))
    return result;
  switch (message) {
  case WM_CREATE:
    // The answer 0 lets creation go on; -1 would make CreateWindow fail.
    return mainwin_on_create(window);
  case WM_MOVE:
  case WM_SETFOCUS:
  case WM_LBUTTONUP:
    return 0;
  case WM_SIZE:
    return mainwin_on_size(window);
  case WM_PAINT:
    return mainwin_paint(window);
  case WM_KEYDOWN:
    return mainwin_on_key_down(window, message, wParam, lParam);
  case WM_KEYUP:
    return mainwin_on_key_up(window, message, wParam, lParam);
  case WM_MOUSEMOVE:
    return mainwin_on_mouse_move(window, message, wParam, lParam);
  case WM_LBUTTONDOWN:
    return mainwin_on_left_button_down();
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

// The client area becomes 496 wide and 376 plus the status band high, centred on the desktop.
int mainwin_on_create(HWND window)
{
  main_handle = window;
  RECT desktop{}, outer{}, client{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  int h = 0;
  ui_text_extent(window, "S", nullptr, &h);
  // The status band is two and a half text lines high: a text height of 16 gives 40.
  state_set_status_height(static_cast<int16_t>((5 * h) / 2));
  const int band = state_get_status_height();
  // Outer minus client size is what the frame takes up. If that is 8 across, the window becomes
  // 504 wide to leave 496 inside.
  const int width = 496 + (rect_width(outer) - rect_width(client));
  const int height = band + 376 + (rect_height(outer) - rect_height(client));
  MoveWindow(window, (rect_width(desktop) - width) / 2, (rect_height(desktop) - height) / 2, width, height, FALSE);
  return 0;
}

int mainwin_on_size(HWND window)
{
  // The buttons are taken away here and put back by mainwin_paint, which the invalidation brings
  // about.
  ui_remove_quick_play_buttons();
  InvalidateRect(window, nullptr, TRUE);
  return 0;
}

int mainwin_paint(HWND window)
{
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  PAINTSTRUCT ps{};
  const HDC dc = BeginPaint(window, &ps);
  // A client area larger than the scene has margins the scene does not cover, so it is blackened
  // first.
  if (client.right > SCENE_WIDTH || client.bottom > SCENE_HEIGHT)
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Ends the paint cycle before view_paint, so the scene is not drawn through this context, whose
  // output is clipped to the invalid region.
  EndPaint(window, &ps);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  // The second argument is the height of the frame, caption and menu above the client area: 101 -
  // 59 = 42. A window top above the screen counts as 0, so -4 with an origin of 38 gives 38.
  view_set_window_rect(client, origin.y - (outer.top < 0 ? 0 : outer.top));
  if (mainwin_skip_first_paint) {
    mainwin_skip_first_paint = 0;
    return 0;
  }
  view_paint();
  // The text and then the buttons come after view_paint, or the scene would cover them.
  if (game_is_lost())
    mainwin_draw_level_text();
  ui_show_quick_play_buttons();
  return 0;
}

// Draws directly and invalidates nothing, so the black stays just until the next painting.
void mainwin_clear()
{
  RECT client{};
  GetClientRect(main_handle, &client);
  const HDC dc = GetDC(main_handle);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(main_handle, dc);
}

void mainwin_draw_message(const char* text)
{
  RECT client{};
  GetClientRect(main_handle, &client);
  const HDC dc = GetDC(main_handle);
  RECT measure{client.left, client.top, client.right, client.top};
  // DT_CALCRECT draws nothing; it returns the height of the text when wrapped to the client width.
  const int h = DrawText(dc, text, -1, &measure, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
  // 240 is half the scene's height: with the view origin at 0, a text 32 high runs from 224 to
  // 256.
  const int top = view_get_origin_y() + 240 - h / 2;
  RECT r{client.left, top, client.right, top + h};
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawText(dc, text, -1, &r, DT_WORDBREAK | DT_CENTER);
  SetBkMode(dc, old_mode);
  SetTextColor(dc, RGB(0, 0, 0));
  ReleaseDC(main_handle, dc);
}

void mainwin_draw_level_text() { mainwin_draw_message(game_level_message()); }

void mainwin_check_menu_items()
{
  const HMENU menu = GetMenu(main_handle);
  const int mode = sound_get_mode();
  check_item(menu, IDM_ColorAnimation, palette_get_color_animation() != 0);
  check_item(menu, IDM_TexturedCube, cube_get_textured() != 0);
  check_item(menu, IDM_NoSound, mode == SOUND_NONE);
  check_item(menu, IDM_SoundEffects, mode == SOUND_EFFECTS);
  check_item(menu, IDM_Music, mode == SOUND_MUSIC);
  check_item(menu, IDM_ShowGameStatus, game_get_show_status() != 0);
  check_item(menu, IDM_SaveGameAlert, game_get_save_alert() != 0);
  check_item(menu, IDM_QuickPlayButtons, ui_get_quick_play_option() != 0);
}

HWND mainwin_handle() { return main_handle; }

void mainwin_focus() { SetFocus(main_handle); }

// Needs a created window: with a null handle InvalidateRect would repaint the windows of the whole
// desktop.
void mainwin_invalidate() { InvalidateRect(main_handle, nullptr, TRUE); }

void mainwin_reset()
{
  main_handle = nullptr;
  mainwin_skip_first_paint = 1;
}
