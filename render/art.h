// Pictures shown without the board: the title, win and lose pictures.
#pragma once

// The title picture, shown at start-up.
void view_show_title();
// A random win picture, or the level set's lose picture with the level text over it.
void art_show_win_picture();
void art_show_lose_picture();
