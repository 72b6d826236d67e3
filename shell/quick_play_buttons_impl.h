// The quick-play buttons at the bottom of the main client area.
#pragma once

// Makes the buttons when they should exist and do not; repaints them when they exist.
void ui_show_quick_play_buttons();
// Destroys both buttons; nothing when there are none.
void ui_remove_quick_play_buttons();

void quick_play_reset();
