// The shell's windows and boxes, recorded.
#include "doubles.h"
#include "flow_doubles.h"
#include "scene_doubles.h"
#include "shell/board_window.h"
#include "shell/mainwin.h"
#include "shell/message_box.h"
#include "shell/score_board.h"

// These doubles write to three logs, so a suite that wants a fresh start must reset double_log,
// flow_log and scene_log.
int ui_message_box(win::HWND, int id, const char*, win::UINT)
{
  scene_log.message_boxes.push_back(id);
  return 1;
}

// Message texts go to flow_log, in the order drawn; level texts and clears are only counted, in
// scene_log.
void mainwin_draw_message(const char* text) { flow_log.messages.emplace_back(text); }
void mainwin_draw_level_text() { ++scene_log.level_texts; }
void mainwin_clear() { ++scene_log.main_clears; }
win::HWND ui_board_window_handle() { return scene_log.board_window; }
void ui_clear_board_window() {}

void ui_update_score_time_score() { ++double_log.time_score_refreshes; }
void ui_update_score_life_force_level() { ++double_log.life_force_level_refreshes; }
