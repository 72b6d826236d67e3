// The score board pane as the status window makes and forgets it.
#pragma once

#include <string>

#include "platform/windef.h"

// Makes the score board in the status window, by the board surface window's width;
// null when it could not be made (reported).
win::HWND ui_create_score_board(win::HWND status_window);
// The status window is gone, and the pane with it.
void ui_score_board_forget();

// The score board's texts for the rules' values as they stand (controls 108, 114, 109, 115).
struct ScoreTexts {
  std::string life_forces;
  std::string level;
  std::string timer;
  std::string score;
};
ScoreTexts score_board_texts();
