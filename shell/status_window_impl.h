// The status window: a small popup centred on the board surface window's top edge that
// holds the score board.
#pragma once

#include "platform/windef.h"

// The status window with its score board, or null when the Show Game Status option is
// off, the board surface window is narrower than 240 pixels, or creation failed.
win::HWND ui_show_score_window(win::HWND board_window);

void status_window_reset();
