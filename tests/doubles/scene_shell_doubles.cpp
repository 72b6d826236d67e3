// The shell's calls of the board scene, recorded.
#include "files/catalog.h"
#include "scene_doubles.h"
#include "shell/board_window.h"
#include "shell/mainwin.h"
#include "shell/message_box.h"

// Keeps only the string id. The answer 1 is IDOK, so the caller goes on at once as if OK had been
// pressed.
int ui_message_box(win::HWND, int id, const char*, win::UINT)
{
  scene_log.message_boxes.push_back(id);
  return 1;
}

void mainwin_draw_message(const char* text) { scene_log.messages.emplace_back(text); }
void mainwin_draw_level_text() { ++scene_log.level_texts; }
void mainwin_clear() { ++scene_log.main_clears; }
// Null until the suite sets board_window, and again after scene_doubles_reset.
win::HWND ui_board_window_handle() { return scene_log.board_window; }
void ui_clear_board_window() { ++scene_log.board_clears; }
const char* catalog_pick_win_picture() { return scene_log.win_picture.c_str(); }
