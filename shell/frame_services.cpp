// What the frame's start-up and every window procedure of the shell share: registered
// messages, window classes, the accelerators, the pre-filters, colour hooks and text
// measuring.
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/user/cursor.h"
#include "platform/user/menu.h"
#include "platform/user/paint.h"
#include "platform/user/pane.h"
#include "platform/user/window.h"
#include "shell/board_window.h"
#include "shell/surface_impl.h"
#include "shell/frame.h"
#include "shell/key_bindings_impl.h"
#include "shell/main_window_impl.h"
#include "shell/mainwin.h"
#include "shell/play_mode.h"
#include "shell/quick_play_buttons_impl.h"
#include "shell/resources_impl.h"
#include "shell/status_window_impl.h"
#include "win16/flavour.h"

using namespace win;

namespace {

// The start-up and exit hooks of the generated modules: they do nothing.
int shell_startup_hook() { return 1; }
int shell_main_exit_hook() { return 1; }
int shell_main_exit_hook_fwd() { return shell_main_exit_hook(); }

// Control ids of the legend texts "Easy", "Hardest" and "Harder", which carry brushes.
constexpr int LEGEND_FIRST_ID = 129;
constexpr int LEGEND_LAST_ID = 131;

} // namespace

int shell_register_messages()
{
  // Windows gives the same number to each program that registers the same string, so a sender that
  // also registers PANE_KIND_QUERY agrees on this message. A failed registration leaves 0, which
  // shell_prefilter_dialog_message checks for.
  shell_toolbar_message = RegisterWindowMessage(PANE_KIND_QUERY);
  shell_help_message = RegisterWindowMessage("BLDHelpMessage");
  return 1;
}

int shell_register_main_class(HINSTANCE instance)
{
  WNDCLASS wc{};
  // CS_DBLCLKS turns the second press of a quick pair into WM_LBUTTONDBLCLK, which the main
  // window's procedures leave to DefWindowProc. That press therefore does not reach
  // mainwin_on_left_button_down.
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = BLDMainWndProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(instance, ICON_QUIMBALT);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // Erasing with the hollow brush paints nothing, so invalidating the window does not wipe the
  // scene before it is redrawn.
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
  wc.lpszMenuName = MAKEINTRESOURCE(IDR_QMBALT);
  wc.lpszClassName = MAIN_CLASS;
  return RegisterClass(&wc) != 0;
}

int shell_register_main_class_fwd(HINSTANCE instance) { return shell_register_main_class(instance); }

// A failure to register the resources ends with 0 before a window class is registered. After that
// the result speaks for the main class alone; what the score and overcoat registrations return is
// not looked at.
int shell_register_classes(HINSTANCE instance)
{
  if (!shell_register_resources())
    return 0;
  const int main_registered = shell_register_main_class_fwd(instance);
  ui_register_score_class_fwd(instance);
  shell_startup_hook();
  shell_startup_hook();
  ui_register_overcoat_class_fwd(instance);
  return main_registered;
}

// The class must be registered and shell_instance set first. The style lacks WS_VISIBLE, so the
// window starts hidden. The 382 by 382 size is provisional: mainwin_on_create resizes and centres
// the window before CreateWindow returns.
HWND shell_create_main_window_fwd()
{
  return CreateWindow(MAIN_CLASS, "Quimbalt", WS_OVERLAPPEDWINDOW, 139, 59, 382, 382, nullptr, nullptr,
                      shell_instance, nullptr);
}

HWND shell_create_main_window() { return shell_create_main_window_fwd(); }

// Returns 1 even when no table was loaded; shell_translate_message tests the handle and then goes
// on without accelerators.
int shell_load_accelerators()
{
  shell_accelerators = LoadAccelerators(shell_instance, MAKEINTRESOURCE(IDR_QMBALT));
  return 1;
}

// A result of 1 means the message has been used up and must not be dispatched again. Accelerators
// come before the panes, and their commands go to the main window whichever window the key was
// meant for.
int shell_translate_message(MSG* msg)
{
  if (shell_accelerators && TranslateAccelerator(shell_main_window, shell_accelerators, msg))
    return 1;
  return PaneTranslateMessage(msg) ? 1 : 0;
}

int shell_run_exit_hooks()
{
  shell_main_exit_hook_fwd();
  ui_score_exit_hook_fwd();
  shell_main_exit_hook();
  shell_main_exit_hook();
  ui_overcoat_exit_hook_fwd();
  return 1;
}

// The shared filter's grey colouring and help mode are switched off, so it handles nothing.
int shell_prefilter_window_message(HWND, UINT, WPARAM, LPARAM, int, LRESULT*) { return 0; }

int shell_prefilter_dialog_message(HWND, UINT message, WPARAM, LPARAM lParam, int pane_kind, int, LRESULT* result)
{
  // The second test is needed because an unregistered message has the number 0, which is also
  // WM_NULL; without it a WM_NULL would be taken for the query.
  if (message != shell_toolbar_message || shell_toolbar_message == 0)
    return 0;
  // lParam carries the address of the int that receives the kind. With a null address the query is
  // still answered with 1.
  if (int* kind = reinterpret_cast<int*>(lParam))
    *kind = pane_kind;
  *result = 1;
  return 1;
}

int shell_post_help_message(HWND window)
{
  PostMessage(window, shell_help_message, 0, 0);
  return 0;
}

// Brings the two builds' colour messages into one form: either the dialog itself asks, or the
// control whose handle is returned. Other messages give nullopt.
std::optional<ColourRequest> ui_colour_request(UINT message, LPARAM lParam)
{
  if constexpr (BUILD_16) {
    if (message != WM_CTLCOLOR)
      return std::nullopt;
    if (CTLCOLOR_KIND(lParam) == CTLCOLOR_DLG)
      return ColourRequest{.dialog = true};
    return ColourRequest{.control = CTLCOLOR_CONTROL(lParam)};
  }
  if (message == WM_CTLCOLORDLG)
    return ColourRequest{.dialog = true};
  // The range runs from 0x0132 to 0x0138 and includes WM_CTLCOLORDLG, 0x0136, so the dialog test
  // above has to come first.
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
    return ColourRequest{.control = reinterpret_cast<HWND>(lParam)};
  return std::nullopt;
}

// The 16-bit build answers the stock brush of the kind's number: light grey for the modal
// dialogs (1), hollow for the score board (5).
HBRUSH ui_dialog_brush(HWND, int pane_kind)
{
  if constexpr (BUILD_16)
    return static_cast<HBRUSH>(GetStockObject(pane_kind));
  return pane_kind == PANE_KIND_FILL ? static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH)) : nullptr;
}

// In the 16-bit build every control that asks has a brush of its own.
HBRUSH ui_control_brush(HWND control)
{
  const auto id = GetWindowLongPtr(control, GWL_ID);
  if (!BUILD_16 && (id < LEGEND_FIRST_ID || id > LEGEND_LAST_ID))
    return nullptr;
  // A brush attached to the control itself wins over the one of its class; white is the last
  // resort.
  if (const HANDLE brush = GetProp(control, "BLDPROPHBRUSH"))
    return static_cast<HBRUSH>(brush);
  if (const auto class_brush = GetClassLongPtr(control, GCL_HBRBACKGROUND))
    return reinterpret_cast<HBRUSH>(class_brush);
  return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

// Either output pointer may be null. When measuring fails, the outputs keep what they held, so
// callers set them beforehand, as mainwin_on_create does with 0.
void ui_text_extent(HWND window, const char* text, int* width, int* height)
{
  const HDC dc = GetDC(window);
  const int length = static_cast<int>(std::strlen(text));
  SIZE size{};
  bool measured = false;
  if constexpr (BUILD_16) {
    const DWORD extent = GetTextExtent(dc, text, length);
    // The 16-bit call packs both sizes into one value: 0x00100008 is 8 wide and 16 high.
    size = {LOWORD(extent), HIWORD(extent)};
    measured = extent != 0;
  } else {
    measured = GetTextExtentPoint32(dc, text, length, &size) != 0;
  }
  if (measured) {
    if (width)
      *width = size.cx;
    if (height)
      *height = size.cy;
  }
  ReleaseDC(window, dc);
}

int shell_zero_memory(void* block, int32_t bytes)
{
  // The lower bound keeps a negative count from turning into a huge size_t.
  if (block && bytes >= 1)
    std::memset(block, 0, static_cast<size_t>(bytes));
  return 1;
}

void shell_reset()
{
  shell_instance = nullptr;
  shell_main_window = nullptr;
  shell_accelerators = nullptr;
  shell_unique_message = shell_toolbar_message = shell_help_message = 0;
  // Starting as active keeps the first WM_ACTIVATEAPP from running the return-to-game steps in
  // on_activate_app.
  shell_app_active = 1;
  shell_loop_started = 0;
  mainwin_reset();
  play_mode_reset();
  board_window_reset();
  status_window_reset();
  quick_play_reset();
  key_bindings_reset();
}

int shell_default_logfont(LOGFONT* font)
{
  *font = LOGFONT{};
  // A positive height asks for a character cell of 13 units; a negative one would leave out the
  // internal leading.
  font->lfHeight = 13;
  font->lfWeight = FW_NORMAL;
  std::strcpy(font->lfFaceName, "System");
  return 1;
}
