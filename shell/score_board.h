// The score board pane of the main window.
#pragma once

// Refresh the time and score texts.
void ui_update_score_time_score();
// Refresh the life-force and level texts.
void ui_update_score_life_force_level();
