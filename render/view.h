// The board scene: drawing and blitting the board and the Light Body.
#pragma once

// Draws one square (0..120) and puts it on the screen before returning.
void view_redraw_square(int square);
