// Play mode and steering: the state the main loop reads and the main window's input.
#pragma once

#include "platform/windef.h"
#include "rules/game_records.h"

// No steering direction.
inline constexpr int DIR_NONE = -1;

extern int mainwin_play_mode;
extern int mainwin_cursor_free;
extern win::POINT mainwin_centre;

void mainwin_leave_play_mode();
// The main loop's pull-back: a cursor outside the main window's rectangle goes back to the centre.
void mainwin_pull_back_cursor();
// Raise the cursor's display count until it shows; lower it until it hides.
void mainwin_show_cursor();
void mainwin_hide_cursor();

int mainwin_on_left_button_down();
int mainwin_on_left_button_up();
int mainwin_on_key_down(win::HWND window, win::UINT message, win::WPARAM key, win::LPARAM lParam);
win::LRESULT mainwin_on_key_up(win::HWND window, win::UINT message, win::WPARAM key, win::LPARAM lParam);
win::LRESULT mainwin_on_mouse_move(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

// The Direction of a virtual key by the bindings (and the keypad while a binding is its arrow).
int ui_key_to_direction(int key);
// Back to the state at program load (tests).
void play_mode_reset();
