/*
 * Returns the process-wide state of catalogue, rules, saved game and scores to its start values;
 * the score table is emptied before it is marked saved, so the mark applies to the empty table.
 */
#include "game_state_reset.h"

#include "files/catalog.h"
#include "files/savegame_impl.h"
#include "rules/board.h"
#include "rules/clock.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "rules/highscore.h"

void reset_game_state()
{
  catalog_free();
  game_state = GameState{};
  game_flow_reset();
  clock_reset();
  board_reset();
  savegame_path[0] = '\0';
  savegame_ask_name = file_dialog_used = 0;
  *game_score_table() = HighScoreTable{};
  game_score_mark_saved();
}
