// The Select New Game dialog.
#pragma once

// The Play Mode Showing option: the game list shows play mode 0, 1 or 2, or all with 3.
int ui_get_play_mode_filter();
void ui_set_play_mode_filter(int filter);
