// The quick-play buttons beside the board.
#pragma once

// The Quick Play Buttons option: nonzero shows the buttons.
int ui_get_quick_play_option();
void ui_set_quick_play_option(int on);
