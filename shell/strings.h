// The string table of the resource script: the program's messages and labels.
#pragma once

#include <optional>
#include <string_view>

// Numbers the texts that string_table_find looks up. The table's rows must stand in ascending
// order of these values, so a new id decides where its row goes. An id added here without a row
// still compiles, but the lookup returns nothing for it.
enum StringId : int {
  IDS_LIFE_FORCE = 48,
  IDS_LEVEL = 49,
  IDS_CHALLENGE = 50,
  IDS_TIMER = 51,
  IDS_ELAPSED_TIME = 52,
  IDS_CONTINUE_PROMPT = 53,
  IDS_SAVE_CURRENT_GAME = 54,
  IDS_SAVED_GAME_FILTER = 55,
  // 56 is skipped, as is 65 further down; neither has a row.
  IDS_NO_EXPERIENCE_SELECTED = 57,
  IDS_GAME_NOT_AVAILABLE = 58,
  IDS_EXTENSION_NOT_ALLOWED = 59,
  IDS_FILE_OPEN_FAILED = 60,
  IDS_FILE_SAVE_FAILED = 61,
  IDS_DISPLAY_HINT = 62,
  IDS_DISPLAY_HINT_CAPTION = 63,
  IDS_PLAY_GAME = 64,
  IDS_CANNOT_READ_TITLE = 66,
  IDS_CANNOT_READ_TEXTURE = 67,
  IDS_OUT_OF_MEMORY = 68,
  IDS_APP_TITLE = 69,
  IDS_REPLAY_GAME = 70,
  IDS_SCORE = 71,
  IDS_KEY_IN_USE = 72,
  IDS_SELECT_NEW_GAME = 73,
  IDS_BEST_TIMES_TITLE = 74,
  IDS_RECORD_BEST_TIMES = 75,
  IDS_CLEAR_TIMES = 76,
  IDS_HIGH_SCORES_TITLE = 77,
  IDS_RECORD_HIGH_SCORES = 78,
  IDS_CLEAR_SCORES = 79,
  IDS_HIGH_SCORE_LEVEL = 80,
  // Used in place of IDS_SCORE when the score is 0.
  IDS_SCORE_NONE = 81,
  IDS_TRANSCENDING = 82,
  IDS_ASCENDING = 83,
  IDS_WIN_AFFIRMATION_1 = 84,
  IDS_WIN_AFFIRMATION_2 = 85,
  IDS_LOSE_AFFIRMATION_1 = 86,
  IDS_LOSE_AFFIRMATION_2 = 87,
  IDS_BONUS_LEVEL = 88,
  // Appended to IDS_LEVEL, whose trailing blank separates the two.
  IDS_LEVEL_TOTAL = 89,
  IDS_QUICKENING = 90,
  IDS_LONGEVITY = 91,
  BLD_CannotRun = 4000,
  BLD_CannotCreate = 4001,
  BLD_CannotLoadMenu = 4002,
  BLD_CannotLoadIcon = 4003,
  BLD_CannotLoadBitmap = 4004,
  BLD_CannotCreateWindow = 4005,
};

// The text of a string id; nothing when the table holds no such id.
std::optional<std::string_view> string_table_find(int id);
