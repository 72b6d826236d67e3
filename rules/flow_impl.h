// What the modules of the level flow share: the ends of a game, and flags that are not
// saved with the game.
#pragma once

// 1 when not in a bonus level and the game-level record after the current one is a sub level.
int game_next_is_sub_level();
void game_stop();
void game_win();
void game_lose();

extern int unsaved_changes;  // changed since the last save or restore
extern int game_file_known;  // saved or restored in this run, so Save can reuse the name
extern int game_selected;    // a level set is selected
extern int score_pending;    // a finished game waits to be ranked at the next pause
extern int show_game_status; // option Show Game Status
extern int save_game_alert;  // option Save Game Alert
