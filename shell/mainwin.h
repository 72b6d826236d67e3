// The main window: play mode, steering and the message text over the scene.
#pragma once

// Hides and parks the cursor, opens the board surface window and resumes a game paused
// by the player.
void mainwin_enter_play_mode();
// Draws a text centred over the scene.
void mainwin_draw_message(const char* text);
// The level's text over the lose picture: mainwin_draw_message(game_level_message()).
void mainwin_draw_level_text();
// Fills the main client area black.
void mainwin_clear();
// Applies the held key or a pending mouse direction (a mouse step only when expired is 1
// or its direction changed); 1 when a mouse step was taken.
int mainwin_steer_step(int expired);
