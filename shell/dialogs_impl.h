// The game's modal dialogs, each run from its template over the window that asked for it.
// An opener returns the dialog's end code: 1 OK or Play, 2 Cancel, -1 when the dialog cannot be
// created (which it reports). A template name of null means the dialog's own template.
#pragma once

#include "platform/windef.h"

int dialog_select_game(win::HWND owner, const char* template_name = nullptr);
int dialog_show_high_scores(win::HWND owner, const char* template_name = nullptr);
int dialog_mouse_sensitivity(win::HWND owner, const char* template_name = nullptr);
int dialog_keyboard_control(win::HWND owner, const char* template_name = nullptr);
int dialog_about(win::HWND owner, const char* template_name = nullptr);

// The high-score dialog in browse mode, as best times (kind 0) or high scores (kind 1).
int ui_cmd_show_best_times(win::HWND owner);
int ui_cmd_show_high_scores(win::HWND owner);
