// The shell's message boxes.
#pragma once

#include "platform/windef.h"

// A message box owned by owner with string id, a blank and name appended when name is
// not null, the caption "Quimbalt" and flags; its result, or 0 when the string cannot be loaded.
int ui_message_box(win::HWND owner, int id, const char* name, win::UINT flags);

// "Save current game?"; Yes saves under a chosen name. The box's result.
int ui_ask_save_game();
// "Selected game not available!". The box's result.
int ui_report_game_not_available();
