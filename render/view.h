// The board scene: drawing and blitting the board and the Light Body, the
// pictures shown without the board, and the board views the camera takes.
#pragma once

#include <cstdint>

#include "platform/windef.h"

// Buffers, art, textures, display tests, default board views and geometry for a
// frame of width x height (640 x 480); 0, or 1 after showing its own message.
int view_init(int width, int height);
// Frees the textures, the buffers and the picture reader's buffers.
void view_shutdown();
// Draws one square (0..120) and puts it on the screen before returning.
void view_redraw_square(int square);

// One tick of dt ms (0 or more): a roll step, a pending frame, colour cycling; always 1.
// The end of a roll reports the landing to board_place_cube.
int view_tick(int32_t dt);
// Repaints the scene: the picture, or the board after synchronising the art.
void view_paint();
// Rebuilds the board for a new level or a restored game and enters board mode.
void view_new_board();
// A new main client rectangle; top_inset is the height of the caption and menu above
// it. Only a change of size moves the scene and fits the camera again.
void view_set_window_rect(const win::RECT& client_rect, int top_inset);
// Copies the whole scene into the board surface window, when there is one.
void view_blit_board_window();
// Fills the board surface window and the main client area black.
void view_clear_windows();
// Where the scene's top row lies in the main client area.
int view_get_origin_y();

// Makes board view i the current one; an index outside the table selects view 0.
void view_set_current_view(int i);
int view_get_current_view();
// Makes view i current, counts it in, and shows the board in it.
void view_select_view(int i);
int view_get_auto_fit();
void view_toggle_auto_fit();
// The viewing transform of the current view.
void camera_set_from_view();
// Fits the current view's distance to the window and centres the board in the frame.
void camera_auto_fit();

// The title picture, shown at start-up.
void view_show_title();
// Shows a picture of the art folder without the board.
void art_show_picture(const char* name);
// A random win picture, or the level set's lose picture with the level text over it.
void art_show_win_picture();
void art_show_lose_picture();
// Colour cycling of the game palette: switched on, and its 55 ms timer.
void palette_cycling_on();
void palette_cycle_timer(int32_t dt);
