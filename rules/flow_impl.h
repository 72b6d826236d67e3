// Flags of the level flow that its modules share, not saved with the game.
#pragma once

extern int unsaved_changes;  // changed since the last save or restore
extern int game_file_known;  // saved or restored in this run, so Save can reuse the name
extern int game_selected;    // a level set is selected
extern int score_pending;    // a finished game waits to be ranked at the next pause
extern int show_game_status; // option Show Game Status
extern int save_game_alert;  // option Save Game Alert
