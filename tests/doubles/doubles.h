// What the doubles of other modules were asked to do, for the headless suites.
#pragma once

struct DoubleLog {
  int play_mode = 0;            // answered by levelset_play_mode
  int time_score_refreshes = 0; // ui_update_score_time_score calls
  int life_force_level_refreshes = 0;
};

extern DoubleLog double_log;

// Back to a fresh log.
void doubles_reset();
