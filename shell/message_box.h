// The shell's message boxes.
#pragma once

// "Save current game?"; Yes saves under a chosen name. The box's result.
int ui_ask_save_game();
// "Selected game not available!". The box's result.
int ui_report_game_not_available();
