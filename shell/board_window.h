// The board surface window and the status window above it.
#pragma once

#include "platform/windef.h"

// The board surface window, or null when there is none.
win::HWND ui_board_window_handle();
// Fills the board surface window's client area black; nothing when there is none.
void ui_clear_board_window();

// Destroys the status window when there is one.
void ui_close_score_board();
// Draws "Click left mouse button or hit spacebar to continue...".
void ui_draw_continue_prompt();
