// The score board pane of the status window. This version makes no status window yet,
// so no score board exists and the refreshes the rules ask for have nothing to rewrite.
#include "shell/score_board.h"

void ui_update_score_time_score() {}
void ui_update_score_life_force_level() {}
