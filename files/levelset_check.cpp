/*
 * Judges title and level records field by field and answers 1 or 0 without changing them. Both
 * entry points work out groups of conditions first and join them at the end, sharing the helpers
 * for text fields. A text is searched for its NUL inside the field before it is read as a string.
 */
#include "files/levelset_check.h"

#include <cstring>
#include <string_view>

#include "render/board_views.h"

namespace {

bool timed_blocks_on(const LevelRecord& r) { return r.multiplying_on != 0 || r.global_on != 0 || r.clock_on != 0; }

bool valid_life_forces(const LevelRecord& r)
{
  // The count is tested first because it bounds the loop below; a count of 0 passes with no square
  // looked at.
  if (r.life_force_count < 0 || r.life_force_count > MAX_LIFE_FORCES)
    return false;
  for (int i = 0; i < r.life_force_count; ++i) {
    const int start = r.life_forces[i].start_square;
    if (start >= 0 && !square_on_board(start))  // a negative start is a random square
      return false;
  }
  return true;
}

bool terminated(const char* field, size_t size) { return std::memchr(field, '\0', size) != nullptr; }

bool plain_name(const char* field, size_t size)
{
  // The string_view below scans for a NUL without a limit, so a field lacking one must be turned
  // away first.
  if (!terminated(field, size))
    return false;
  const std::string_view name(field);
  // An empty name passes, while ".." is refused anywhere, even inside "A..B".
  return name.find_first_of("\\/:") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

} // namespace

int check_experience(const ExperienceRecord& r)
{
  const bool texts = terminated(r.title, TITLE_FIELD) && terminated(r.description, DESCRIPTION_FIELD);
  const bool names = plain_name(r.win_screen, NAME_FIELD) && plain_name(r.lose_screen, NAME_FIELD) &&
                     plain_name(r.win_loop, NAME_FIELD) && plain_name(r.lose_loop, NAME_FIELD) &&
                     plain_name(r.texture, NAME_FIELD);
  const bool mode = r.play_mode >= MODE_QUICKENING && r.play_mode <= MODE_LONGEVITY;
  const bool challenge = r.challenge >= 0 && r.challenge <= 2;
  return texts && names && mode && challenge ? 1 : 0;
}

int check_level(const LevelRecord& r, bool first)
{
  const bool names = plain_name(r.background, NAME_FIELD) && plain_name(r.palette, NAME_FIELD) &&
                     plain_name(r.rloop, NAME_FIELD) && terminated(r.spare_name, NAME_FIELD) &&
                     terminated(r.losing_message, sizeof r.losing_message);
  const bool squares = r.cube_start < BOARD_SQUARES && valid_life_forces(r);  // a negative start is random
  const bool view = r.board_view >= 0 && r.board_view < MAX_BOARD_VIEWS;
  // The carry-over removes (100 - carry_over) percent of the simple blocks, and the
  // timed blocks' minimum periods are scaled by the simple blocks' shortest period.
  const bool periods = r.carry_over >= 0 && r.carry_over <= 100 && (!timed_blocks_on(r) || r.simple_period_min >= 1);
  // A non-zero sub_level continues the record before it, which the first record of an array does
  // not have.
  const bool chain = !(first && r.sub_level != 0);
  return names && squares && view && periods && chain ? 1 : 0;
}
