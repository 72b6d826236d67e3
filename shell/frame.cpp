// The application frame: single-instance check, start-up in its fixed order, the main
// loop and shut-down.
#include "shell/frame.h"

#include "files/paths.h"
#include "files/placement.h"
#include "platform/gdi/dc.h"
#include "platform/user/cursor.h"
#include "platform/user/menu.h"
#include "platform/user/msgbox.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "render/game_palette.h"
#include "render/gdrv_display.h"
#include "render/view.h"
#include "rules/clock.h"
#include "rules/startup.h"
#include "rules/text.h"
#include "rules/title.h"
#include "shell/board_window.h"
#include "shell/surface_impl.h"
#include "shell/main_window_impl.h"
#include "shell/mainwin.h"
#include "shell/play_mode.h"
#include "shell/ports_impl.h"
#include "shell/strings.h"
#include "sound/sound.h"
#include "win16/flavour.h"

using namespace win;

HINSTANCE shell_instance = nullptr;
HWND shell_main_window = nullptr;
HACCEL shell_accelerators = nullptr;
UINT shell_unique_message = 0;
UINT shell_toolbar_message = 0;
UINT shell_help_message = 0;
int shell_app_active = 1;
int shell_loop_started = 0;

namespace {

// Start-up step 1: true when another copy runs, which has been raised; this one then ends. The
// 32-bit build tells the first copy's main window to restore and raise itself; in the 16-bit
// build the platform reports the first copy as the previous instance, whose main window comes
// to the top, restored from an icon.
bool another_copy_raised(HINSTANCE previous)
{
  if constexpr (BUILD_16) {
    if (!previous)
      return false;
    if (const HWND other = FindWindow(MAIN_CLASS, nullptr)) {
      BringWindowToTop(other);
      if (IsIconic(other))
        OpenIcon(other);
    }
    return true;
  }
  shell_unique_message = RegisterWindowMessage(UNIQUE_MESSAGE_NAME);
  const HWND other = FindWindow(MAIN_CLASS, nullptr);
  if (!other)
    return false;
  SendMessage(other, shell_unique_message, 0, 0);
  return true;
}

// The saved placement, kept on the desktop: too large or maximized opens maximized;
// a rectangle past the right or bottom edge moves back by the excess.
void place_main_window(HWND window)
{
  WindowPlacement placement{};
  placement_read(placement);
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  const LONG width = placement.right - placement.left;
  const LONG height = placement.bottom - placement.top;
  if (placement.right < 0 || width > desktop.right - desktop.left || height > desktop.bottom - desktop.top) {
    ShowWindow(window, SW_SHOWMAXIMIZED);
    return;
  }
  RECT r{placement.left, placement.top, placement.right, placement.bottom};
  if (r.right > desktop.right) {
    r.left -= r.right - desktop.right;
    r.right = desktop.right;
  }
  if (r.bottom > desktop.bottom) {
    r.top -= r.bottom - desktop.bottom;
    r.bottom = desktop.bottom;
  }
  // A window entirely left of or above the desktop would be unreachable: it comes back to that edge.
  if (r.right <= desktop.left)
    r.left = desktop.left;
  if (r.bottom <= desktop.top)
    r.top = desktop.top;
  SetWindowPos(window, HWND_TOP, r.left, r.top, width, height, SWP_SHOWWINDOW);
}

void show_display_hint()
{
  mainwin_leave_play_mode();
  const char* text = text_load_string(IDS_DISPLAY_HINT, 0);
  const char* caption = text_load_string(IDS_DISPLAY_HINT_CAPTION, 1);
  MessageBox(shell_main_window, text, caption, MB_ICONINFORMATION);
}

// Start-up steps 10 to 22, once the main window exists; 0 when start-up failed and
// everything after the window's creation has been undone.
int start_game(HWND main)
{
  place_main_window(main);
  ui_open_board_window(main);
  view_clear_windows();
  if (view_init(640, 480) != VIEW_INIT_OK) {
    ui_close_board_window();
    gdrv_shutdown();
    DestroyWindow(main);
    return 0;
  }
  sound_init();
  if (game_startup() != STARTUP_OK) {
    ui_close_board_window();
    MessageBox(main, text_load_string(IDS_OUT_OF_MEMORY, 0), "", MB_ICONHAND);
    sound_shutdown();
    view_shutdown();
    gdrv_shutdown();
    DestroyWindow(main);
    return 0;
  }
  mainwin_check_menu_items();
  UpdateWindow(main);
  return 1;
}

int run_main_loop()
{
  MSG msg{};
  for (;;) {
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT)
        return static_cast<int>(msg.wParam);
      if (mainwin_play_mode || !shell_translate_message(&msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      } else {
        continue;
      }
    }
    // The 16-bit build holds the mouse capture in play mode instead.
    if (!BUILD_16 && mainwin_play_mode && !mainwin_cursor_free)
      mainwin_pull_back_cursor();
    if (shell_app_active)
      clock_tick();
  }
}

void shut_down()
{
  game_shutdown();
  sound_shutdown();
  view_shutdown();
  gdrv_shutdown();
  shell_run_exit_hooks();
}

} // namespace

HINSTANCE shell_previous_instance() { return BUILD_16 ? GetPreviousInstance("QUIMBALT") : nullptr; }

int WinMain(HINSTANCE instance, HINSTANCE previous, const char*, int)
{
  if (another_copy_raised(previous))
    return 0;
  shell_instance = instance;
  path_init();
  shell_install_ports();
  shell_register_messages();
  if (!previous && !shell_register_classes(instance))
    return 0;
  const HWND main = shell_create_main_window();
  if (!main)
    return 0;
  shell_main_window = main;
  gdrv_init(instance, main);
  const HCURSOR previous_cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  SetWindowText(main, text_load_string(IDS_APP_TITLE, 0));
  if (!start_game(main))
    return 0;
  shell_load_accelerators();
  SetCursor(previous_cursor);
  if constexpr (!BUILD_16)
    mainwin_cursor_free = 1;
  game_show_title();
  mainwin_show_cursor();
  if (!palette_can_animate())
    show_display_hint();
  shell_loop_started = 1;
  const int exit_code = run_main_loop();
  shut_down();
  return exit_code;
}
