// The options the shell owns, for suites without the shell.
#include "doubles.h"

#include "shell/key_bindings.h"
#include "shell/quick_play.h"
#include "shell/select_game.h"
#include "shell/steering.h"

// The setters store values without range checks, and doubles_reset brings back the program-start
// values.
int32_t mainwin_get_mouse_sensitivity() { return double_log.mouse_sensitivity; }
void mainwin_set_mouse_sensitivity(int32_t pixels) { double_log.mouse_sensitivity = pixels; }
int ui_get_play_mode_filter() { return double_log.play_mode_filter; }
void ui_set_play_mode_filter(int filter) { double_log.play_mode_filter = filter; }
int ui_get_quick_play_option() { return double_log.quick_play; }
void ui_set_quick_play_option(int on) { double_log.quick_play = on; }

// Every direction outside 0 to 2 reads the last key, so -1 and 7 both give 40 by default.
int ui_get_cube_key(int direction) { return double_log.cube_keys[direction >= 0 && direction <= 2 ? direction : 3]; }

void ui_set_cube_key(int direction, int key)
{
  // Unlike the getter, an unknown direction is ignored here, so it cannot change the last key.
  if (direction >= 0 && direction <= 3)
    double_log.cube_keys[direction] = key;
}
