#include "doubles.h"

#include "shell/score_board.h"

DoubleLog double_log;

void doubles_reset() { double_log = DoubleLog{}; }

void ui_update_score_time_score() { ++double_log.time_score_refreshes; }
void ui_update_score_life_force_level() { ++double_log.life_force_level_refreshes; }
