// Ranking of finished games into the table of the current level set.
#include "rules/highscore.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "files/levelset.h"
#include "rules/game_records.h"
#include "rules/highscore_impl.h"
#include "shell/high_scores.h"

namespace {

HighScoreTable score_table;
int score_table_saved = 1;
int score_edit_row = -1;
int record_winning_times = 1;

// The table comes from a file: never walk beyond its ten rows.
int rows_in_use() { return std::clamp<int>(score_table.count, 0, SCORE_ROWS); }

bool result_beats(const HighScoreEntry& row, int32_t v, int16_t levels, int mode)
{
  // An unfinished Quickening game ranks by the levels it reached.
  if (v == UNFINISHED_SECONDS && row.levels < levels)
    return true;
  if (mode == MODE_QUICKENING)
    return row.value == 0 || v < row.value;
  return v > row.value || (v == row.value && row.levels < levels);
}

// The row a result takes, its name empty until the dialog stores one.
HighScoreEntry result_row(int32_t v, int16_t levels)
{
  HighScoreEntry row{};
  row.value = v;
  row.levels = levels;
  return row;
}

// Puts the result into the first row it beats and moves the rows below down by one;
// the last row drops out of a full table. Returns the row taken, or -1.
int take_row(int32_t v, int16_t levels, int mode)
{
  const int n = rows_in_use();
  int taken = -1;
  HighScoreEntry held{};
  for (int i = 0; i < n; ++i) {
    HighScoreEntry& row = score_table.rows[i];
    if (taken >= 0) {
      std::swap(row, held);
    } else if (result_beats(row, v, levels, mode)) {
      held = row;
      row = result_row(v, levels);
      taken = i;
    }
  }
  return taken;
}

} // namespace

bool score_row_sound(const HighScoreEntry& row)
{
  return std::memchr(row.name, '\0', sizeof row.name) != nullptr && row.value >= 0 && row.levels >= 0;
}

void game_score_insert(int32_t value, int16_t levels)
{
  if (value == 0 || !record_winning_times || !score_row_sound(result_row(value, levels)))
    return;
  score_table.count = static_cast<int16_t>(rows_in_use());
  if (score_table.count < SCORE_ROWS) {
    // A new last row that every result beats.
    score_table.rows[score_table.count].value = 0;
    ++score_table.count;
  }
  const int mode = levelset_play_mode();
  const int row = take_row(value, levels, mode);
  if (row < 0)
    return;
  score_table_saved = 0;
  score_edit_row = row;
  ui_open_high_scores_for_entry(mode);
  score_edit_row = -1;
}

int game_score_count() { return rows_in_use(); }
int game_score_edit_row() { return score_edit_row; }
const char* game_score_name(int row) { return score_table.rows[row].name; }
int32_t game_score_value(int row) { return score_table.rows[row].value; }
int game_score_levels(int row) { return score_table.rows[row].levels; }

void game_score_set_name(const char* text)
{
  if (score_edit_row < 0 || score_edit_row >= SCORE_ROWS)
    return;
  char* name = score_table.rows[score_edit_row].name;
  const size_t n = strnlen(text, SCORE_NAME_FIELD - 1);
  std::memcpy(name, text, n);
  name[n] = '\0';
}

void game_score_clear()
{
  score_table.count = 0;
  score_table.rows[0].value = 0;
  score_table_saved = 0;
}

int game_get_record_times() { return record_winning_times; }
void game_toggle_record_times() { record_winning_times = 1 - record_winning_times; }

int game_score_table_size() { return sizeof(HighScoreTable); }
HighScoreTable* game_score_table() { return &score_table; }
int game_score_is_saved() { return score_table_saved; }
void game_score_mark_saved() { score_table_saved = 1; }
