#include "rules/level_checks.h"

#include <algorithm>

#include "rules/board.h"

int record_life_force_count(const LevelRecord& record)
{
  return std::clamp<int>(record.life_force_count, 0, MAX_LIFE_FORCES);
}

bool record_has_life_forces(const LevelRecord& record) { return record_life_force_count(record) > 0; }

LevelRecord* bonus_record(int b) { return &bonus_levels[b >= 0 && b < bonus_level_count ? b : 0]; }

bool level_set_playable()
{
  for (int i = 0; i < game_level_count; ++i)
    if (game_levels[i].sub_level == 0 && record_has_life_forces(game_levels[i]))
      return true;
  return false;
}

bool restored_game_fits()
{
  const GameState& g = game_state;
  return level_set_playable() && g.level_index >= 0 && g.level_index < game_level_count &&
         square_on_board(g.cube_square) && (g.life_force_square == -1 || square_on_board(g.life_force_square)) &&
         g.orientation >= 0 && g.orientation < ORIENTATION_COUNT && g.life_force_total <= MAX_LIFE_FORCES &&
         g.life_forces_left >= 1 && g.life_forces_left <= g.life_force_total;
}
