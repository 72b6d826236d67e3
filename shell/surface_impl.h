// The board surface and status windows, as the shell's own modules use them.
#pragma once

#include "platform/windef.h"

// The board surface window over the owner's caption and menu strip, with the status
// window when a game is starting or running; it takes the quick-play buttons away.
win::HWND ui_open_board_window(win::HWND owner);
// Destroys the status and board surface windows, then lets the quick-play buttons show.
void ui_close_board_window();
// 1 when the quick-play buttons exist.
int ui_quick_play_buttons_shown();

int ui_register_overcoat_class_fwd(win::HINSTANCE instance);
int ui_overcoat_exit_hook_fwd();
int ui_register_score_class_fwd(win::HINSTANCE instance);
int ui_score_exit_hook_fwd();

void board_window_reset();

// The window names the creation failures report.
inline constexpr char OVERCOAT_NAME[] = "overcoat";
inline constexpr char SCORE_WINDOW_NAME[] = "qm_score";
