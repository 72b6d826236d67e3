// The game's own dialogs that this version does not have yet: each says so in a plain
// message box owned by the window that asked.
#pragma once

#include "platform/windef.h"

void dialog_select_game(win::HWND owner);
void ui_cmd_show_best_times(win::HWND owner);
void ui_cmd_show_high_scores(win::HWND owner);
void dialog_mouse_sensitivity(win::HWND owner);
void dialog_keyboard_control(win::HWND owner);
void dialog_about(win::HWND owner);
