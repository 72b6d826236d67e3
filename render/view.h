// The board scene's frames: start-up and shut-down, the tick, repaints and the
// copies to the windows.
#pragma once

#include <cstdint>

#include "platform/windef.h"

enum ViewInitResult : int {
  VIEW_INIT_OK = 0,
  VIEW_INIT_FAILED = 1,  // after showing its own message
};

// Buffers, art, textures, display tests, default board views and geometry for a
// frame of width x height (640 x 480).
[[nodiscard]] ViewInitResult view_init(int width, int height);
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
