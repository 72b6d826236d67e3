/*
 * Clears the view, starts a music loop, draws the title and leaves the continue prompt to a timer.
 */
#include "render/art.h"
#include "rules/title.h"

#include "render/view.h"
#include "rules/clock.h"
#include "shell/mainwin.h"
#include "sound/rhythm_loops.h"

void game_show_title()
{
  mainwin_enter_play_mode();
  view_clear_windows();
  music_play_loop("!102RHYT.WAV");
  view_show_title();
  // The continue prompt appears after 5 seconds.
  clock_start_prompt(5000);
}
