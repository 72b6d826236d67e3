// The high-score table of the current level set and the ranking of finished games.
// The table is stored whole in the high-score file, so its layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int SCORE_ROWS = 10;
inline constexpr int SCORE_NAME_FIELD = 20;
// A lost Quickening game is ranked with this many seconds.
inline constexpr int32_t UNFINISHED_SECONDS = 7200;

#pragma pack(push, 1)

struct HighScoreEntry {
  char name[SCORE_NAME_FIELD];
  int32_t value;  // seconds (Quickening, Longevity) or score in hundreds (Abundance)
  int16_t levels; // levels completed when the game was ranked
};

struct HighScoreTable {
  int16_t count;
  HighScoreEntry rows[SCORE_ROWS];
};

#pragma pack(pop)

static_assert(sizeof(HighScoreEntry) == 26);
static_assert(offsetof(HighScoreEntry, name) == 0);
static_assert(offsetof(HighScoreEntry, value) == 20);
static_assert(offsetof(HighScoreEntry, levels) == 24);

static_assert(sizeof(HighScoreTable) == 262);
static_assert(offsetof(HighScoreTable, count) == 0);
static_assert(offsetof(HighScoreTable, rows) == 2);
static_assert(sizeof(HighScoreTable::rows) == SCORE_ROWS * sizeof(HighScoreEntry));

// A row the table may hold: a terminated name and no negative result or level count.
// The high-score file is refused for any row in use that is not sound, so the ranking
// never stores one.
bool score_row_sound(const HighScoreEntry& row);

// Ranks a finished game; opens the entry dialog for the new row's name. A result that
// would not make a sound row is not ranked.
void game_score_insert(int32_t value, int16_t levels);

// Rows in use, 0..10 (a count read from a damaged file is taken within that range).
int game_score_count();
int game_score_edit_row();
const char* game_score_name(int row);
int32_t game_score_value(int row);
int game_score_levels(int row);
// Stores at most 19 characters as the name of the row being entered.
void game_score_set_name(const char* text);
void game_score_clear();

int game_get_record_times();
void game_toggle_record_times();

HighScoreTable* game_score_table();
int game_score_is_saved();
void game_score_mark_saved();
