#include "flow_doubles.h"
#include "rules/flow.h"
#include "rules/highscore.h"
#include "shell/board_window.h"
#include "shell/high_scores.h"
#include "shell/mainwin.h"
#include "shell/message_box.h"

void mainwin_enter_play_mode() { ++flow_log.play_mode_entries; }

int mainwin_steer_step(int expired)
{
  flow_log.steer_expired.push_back(expired);
  if (flow_log.steer)
    flow_log.steer();
  return flow_log.mouse_pending && expired ? 1 : 0;
}

void ui_close_score_board() { ++flow_log.score_board_closes; }
void ui_draw_continue_prompt() { ++flow_log.prompts; }
int ui_report_game_not_available() { return ++flow_log.not_available, 1; }

// The box takes the focus from the main window while it is open; Yes saves under a
// chosen name, as Save Game As does.
int ui_ask_save_game()
{
  ++flow_log.save_questions;
  game_pause(1);
  if (flow_log.answer_yes)
    game_save();
  game_resume(1);
  return flow_log.answer_yes ? 6 : 7;
}

int ui_open_high_scores_for_entry(int kind)
{
  flow_log.high_score_kinds.push_back(kind);
  flow_log.high_score_rows.push_back(game_score_edit_row());
  if (!flow_log.typed_name.empty())
    game_score_set_name(flow_log.typed_name.c_str());
  return 1;
}
