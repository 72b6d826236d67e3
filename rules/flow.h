// Level progression and the game states.
#pragma once

// Sets up the next level, bonus level or sub level (sub = 1: continue with the
// next record as a sub level), or ends the game as won.
void game_next_level(int sub);

// Starts the selected level set from its first level.
void game_start();
// Pauses for the player (0) or for the loss of the focus (nonzero); ranks a pending result.
void game_pause(int focus);
// Resumes a game paused the same way; any other state stays as it is.
void game_resume(int focus);
// Asks "Save current game?" when the Save Game Alert option is on and a game with unsaved
// changes is running or paused.
void game_save_alert();
// Saves a game paused by the player.
void game_save();
// Loads a saved game and resumes it.
void game_restore();
// The text drawn over the lose picture: the level's losing message, else a random lose
// affirmation. Picked once per loss, so every repaint shows the same text.
const char* game_level_message();
// Nonzero while the level's bonus round can still be reached.
int game_bonus_possible();
// 1 in Abundance when the points of the level reach its bonus threshold with its last life force.
int game_bonus_assured();

int game_has_unsaved_changes();
int game_has_file();
int game_is_selected();
void game_mark_selected();
int game_get_show_status();
void game_set_show_status(int on);
int game_get_save_alert();
void game_set_save_alert(int on);

// The flow's flags and options as at program load, for tests.
void game_flow_reset();
