/*
 * Serves level sets, saved games and affirmations from flow_log instead of from disk. A reload
 * copies the suite's records into the level arrays and sets their counts, while a save and a later
 * read carry game_state through flow_log.saved_game.
 */
#include <algorithm>
#include <cstdio>

#include "doubles.h"
#include "files/affirm.h"
#include "files/catalog.h"
#include "files/levelset.h"
#include "files/savegame.h"
#include "flow_doubles.h"

namespace {

void fill_array(LevelRecord* array, const std::vector<LevelRecord>& records)
{
  // Blanks the whole array first, so no records of a longer set loaded earlier remain. The suite
  // may supply at most MAX_LEVEL_RECORDS.
  std::fill_n(array, MAX_LEVEL_RECORDS, LevelRecord{});
  std::copy(records.begin(), records.end(), array);
}

char affirmation[64];

const char* next_affirmation(const char* kind)
{
  // The running number is shared by both kinds: a lose and then a win give "lose affirmation 1"
  // and "win affirmation 2". The next pick overwrites the text.
  std::snprintf(affirmation, sizeof affirmation, "%s affirmation %d", kind, ++flow_log.affirmations);
  return affirmation;
}

} // namespace

LevelsetResult levelset_reload()
{
  ++flow_log.reloads;
  // A failed reload is counted but leaves the arrays and counts as they were.
  if (flow_log.reload_result != LEVELSET_OK)
    return flow_log.reload_result;
  fill_array(game_levels, flow_log.game_levels);
  fill_array(bonus_levels, flow_log.bonus_levels);
  game_set_level_count(static_cast<int32_t>(flow_log.game_levels.size()));
  game_set_bonus_count(static_cast<int32_t>(flow_log.bonus_levels.size()));
  return LEVELSET_OK;
}

const char* levelset_title() { return flow_log.title.c_str(); }
const char* levelset_win_loop() { return flow_log.win_loop.c_str(); }
const char* levelset_lose_loop() { return flow_log.lose_loop.c_str(); }
void catalog_select(const char* title) { flow_log.selected_titles.emplace_back(title); }

SavegameResult savegame_write()
{
  ++flow_log.saves;
  // A failed save keeps the game saved before it.
  if (flow_log.save_result == SAVEGAME_OK)
    flow_log.saved_game = game_state;
  return flow_log.save_result;
}

SavegameResult savegame_read()
{
  if (!flow_log.saved_game)
    return SAVEGAME_NOT_DONE;
  game_state = *flow_log.saved_game;
  return SAVEGAME_OK;
}

const char* affirm_pick_lose() { return next_affirmation("lose"); }
const char* affirm_pick_win() { return next_affirmation("win"); }
