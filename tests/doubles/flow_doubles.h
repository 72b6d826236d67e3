// What the doubles of the files, renderer, shell and sound record and answer around the
// level flow and the clock, for suites that play whole games headless.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/levelset.h"
#include "files/savegame.h"
#include "rules/game_records.h"

struct FlowLog {
  // Files. levelset_reload copies these records into the level arrays.
  std::vector<LevelRecord> game_levels;
  std::vector<LevelRecord> bonus_levels;
  LevelsetResult reload_result = LEVELSET_OK;
  int reloads = 0;
  std::string title = "Proving Ground";
  std::string win_loop = "!93RHYT.WAV";
  std::string lose_loop = "!200RHYT.WAV";
  std::vector<std::string> selected_titles;  // catalog_select
  std::optional<GameState> saved_game;       // written by savegame_write, served by savegame_read
  SavegameResult save_result = SAVEGAME_OK;  // savegame_write's answer
  int saves = 0;
  int affirmations = 0;                      // picks so far; each pick is a new text

  // Renderer. A roll started by cube_start_roll ends in view_tick after the roll period.
  int32_t roll_period_ms = 200;
  int32_t roll_left_ms = 0;
  int roll_direction = -1;
  size_t rolls_seen = 0;
  int view_ticks = 0;
  int new_boards = 0;
  int window_clears = 0;
  std::vector<int> views;
  std::vector<std::pair<int, int>> cube_places;  // square, orientation
  int calibration_requests = 0;
  int16_t roll_frames_flat = 11;
  int16_t roll_frames_textured = 13;
  std::vector<std::pair<int16_t, int16_t>> roll_frames_set;
  int win_pictures = 0;
  std::vector<std::string> lose_picture_texts;  // the level text drawn over each lose picture
  int titles_shown = 0;
  int cycling_on = 0;
  int64_t cycling_ms = 0;                        // dt handed to the palette while the clock stood

  // Shell.
  std::function<void()> steer;                   // what the player does on a steering step
  std::vector<int> steer_expired;                // the expired flag of each steering step
  bool mouse_pending = false;                    // a mouse direction waits: taken when expired
  int play_mode_entries = 0;
  std::vector<std::string> messages;             // mainwin_draw_message
  int prompts = 0;
  int score_board_closes = 0;
  int not_available = 0;
  int save_questions = 0;
  bool answer_yes = false;                       // the answer to "Save current game?"
  std::vector<int> high_score_kinds;             // ui_open_high_scores_for_entry
  std::vector<int> high_score_rows;              // the row open for typing each time
  std::string typed_name;                        // what the player types into it

  // Sound.
  std::vector<std::string> loops;
  int stop_all = 0;
  int cd_stops = 0;
  std::vector<std::pair<int, int32_t>> cd_plays;  // track, offset
  int32_t cd_track_ms = 600000;
  int cd_seconds_left = -1;
  int32_t cd_played_ms = -1;
};

extern FlowLog flow_log;

void flow_doubles_reset();
