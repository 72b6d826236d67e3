// The board scene: drawing and blitting the board and the Light Body.
#pragma once

#include <cstdint>

// Draws one square (0..120) and puts it on the screen before returning.
void view_redraw_square(int square);

// One tick of dt ms (0 or more): a roll step, a pending frame, colour cycling; always 1.
// The end of a roll reports the landing to board_place_cube.
int view_tick(int32_t dt);
// Rebuilds the board for a new level or a restored game and enters board mode.
void view_new_board();
// Fills the board surface window and the main client area black.
void view_clear_windows();
// Makes board view i the current one.
void view_set_current_view(int i);
// The title picture, shown at start-up.
void view_show_title();
// A random win picture, or the level set's lose picture with the level text over it.
void art_show_win_picture();
void art_show_lose_picture();
// Colour cycling of the game palette: switched on, and its 55 ms timer.
void palette_cycling_on();
void palette_cycle_timer(int32_t dt);
