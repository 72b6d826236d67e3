// The board surface window and the status window above it.
#pragma once

// Destroys the status window when there is one.
void ui_close_score_board();
// Draws "Click left mouse button or hit spacebar to continue...".
void ui_draw_continue_prompt();
