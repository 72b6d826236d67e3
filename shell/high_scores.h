// The high scores and best times dialog.
#pragma once

// Opens the dialog with the row being entered (game_score_edit_row) open for typing;
// kind is the level set's play mode. Returns the dialog's end code (1 OK, 2 Cancel, -1 not created).
int ui_open_high_scores_for_entry(int kind);
