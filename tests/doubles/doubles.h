// What the doubles of other modules were asked to do, for the headless suites.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct EffectCall {
  int event;
  int variant;
  bool operator==(const EffectCall&) const = default;
};

struct DoubleLog {
  int play_mode = 0;            // answered by levelset_play_mode
  int time_score_refreshes = 0; // ui_update_score_time_score calls
  int life_force_level_refreshes = 0;
  int rolling = 0;              // answered by cube_is_rolling
  std::vector<int> rolls;       // cube_start_roll directions
  std::vector<int> redraws;     // view_redraw_square squares
  std::vector<EffectCall> effects; // sound_play_effect calls
  std::vector<int> next_levels; // game_next_level arguments
  std::vector<std::vector<uint8_t>> colour_maps; // palette_set_from_cmap maps, 768 bytes each

  // The options' owners, with their values at program start.
  int sound_mode = -1;
  int colour_animation = 1;
  int textured_cube = 1;
  int32_t mouse_sensitivity = 10;
  int play_mode_filter = 0;
  int quick_play = 0;
  std::array<int, 4> cube_keys{37, 39, 38, 40}; // by Direction
};

extern DoubleLog double_log;

// Back to a fresh log.
void doubles_reset();
