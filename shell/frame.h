// The application frame: start-up, the program's one message loop that also drives the
// game clock, shut-down, and the services every window procedure of the shell shares.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gdi/text.h"
#include "platform/user/messages.h"
#include "platform/windef.h"

inline constexpr char MAIN_CLASS[] = "BLDQUIMBALT";
inline constexpr char UNIQUE_MESSAGE_NAME[] = "QuimbaltUniqueMsgString";

extern win::HINSTANCE shell_instance;
extern win::HWND shell_main_window;
extern win::HACCEL shell_accelerators;
extern win::UINT shell_unique_message;
extern win::UINT shell_toolbar_message;
extern win::UINT shell_help_message;
extern int shell_app_active;
extern int shell_loop_started;

int WinMain(win::HINSTANCE instance, win::HINSTANCE previous, const char* command_line, int show);
// What the platform reports as WinMain's previous instance: in the 16-bit build a copy of the
// module "QUIMBALT" that runs already (a first copy claims the module); the 32-bit build none.
win::HINSTANCE shell_previous_instance();

int shell_register_messages();
int shell_register_classes(win::HINSTANCE instance);
win::HWND shell_create_main_window();
int shell_load_accelerators();
// 1 when an accelerator or a modeless pane took the message.
int shell_translate_message(win::MSG* msg);
int shell_run_exit_hooks();

// Non-zero when the message was handled; the caller then answers *result.
int shell_prefilter_window_message(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam,
                                   int reserved, win::LRESULT* result);
int shell_prefilter_dialog_message(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam,
                                   int pane_kind, int reserved, win::LRESULT* result);
int shell_post_help_message(win::HWND window);

// A control-colour message in this build's form: one of the WM_CTLCOLOR* messages, or in the
// 16-bit build WM_CTLCOLOR with its kind. Nothing for any other message.
struct ColourRequest {
  bool dialog = false;           // the dialog's own background
  win::HWND control = nullptr;   // else the control that asks
};
std::optional<ColourRequest> ui_colour_request(win::UINT message, win::LPARAM lParam);

win::HBRUSH ui_dialog_brush(win::HWND dialog, int pane_kind);
win::HBRUSH ui_control_brush(win::HWND control);
// Measures text in the window's device context; the outputs are written only when it succeeds.
void ui_text_extent(win::HWND window, const char* text, int* width, int* height);
int shell_zero_memory(void* block, int32_t bytes);
int shell_default_logfont(win::LOGFONT* font);

// Back to the state at program load, so that one process can run WinMain again (tests).
void shell_reset();
