// The end of a game: the win and lose sequences and the level text of a lost game.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "files/affirm.h"
#include "files/levelset.h"
#include "platform/mm/time.h"
#include "render/art.h"
#include "render/view.h"
#include "rules/board.h"
#include "rules/clock.h"
#include "rules/clock_impl.h"
#include "rules/field_text.h"
#include "rules/flow.h"
#include "rules/flow_impl.h"
#include "rules/game_records.h"
#include "rules/highscore.h"
#include "rules/text.h"
#include "shell/mainwin.h"
#include "shell/score_board.h"
#include "sound/cd_audio.h"
#include "sound/rhythm_loops.h"
#include "sound/sound.h"

namespace {

constexpr uint32_t FILL_STEP_MS = 20;

// The level text of the current loss, picked once so that every repaint shows the same.
std::array<char, TEXT_SLOT_BYTES> level_text{};
bool level_text_picked = false;

// The rhythm loop after a game, unless the level set asks for none ("nosound.wav",
// exact); then the loop of the last level goes on.
void play_end_loop(const char* name)
{
  const auto loop = field_text<NAME_FIELD>(name);
  if (std::strcmp(loop.data(), "nosound.wav") == 0)
    return;
  music_stop_cd();
  music_play_loop(loop.data());
}

// Every empty square fills, one every 20 ms: solid in a bonus level, else a simple block
// of a random colour.
void fill_board()
{
  for (int s = 0; s < BOARD_SQUARES; ++s) {
    if (game_state.board[s].kind != SQUARE_EMPTY)
      continue;
    const uint32_t start = win::timeGetTime();
    if (game_state.in_bonus_level)
      game_state.board[s].kind = SQUARE_SOLID;
    else
      board_spawn_simple_block(s, -1);
    view_redraw_square(s);
    while (win::timeGetTime() - start < FILL_STEP_MS)
      clock_tick();
  }
}

void pick_level_text()
{
  const int index = game_state.level_index;
  std::string_view text;
  if (index >= 0 && index < game_level_count) {
    const char* message = game_levels[index].losing_message;
    text = std::string_view(message, strnlen(message, sizeof(LevelRecord::losing_message)));
  }
  if (text.empty())
    text = affirm_pick_lose();
  const size_t n = std::min(text.size(), level_text.size() - 1);
  std::memcpy(level_text.data(), text.data(), n);
  level_text[n] = '\0';
  level_text_picked = true;
}

} // namespace

void game_win()
{
  ui_update_score_life_force_level();
  game_stop();
  view_clear_windows();
  mainwin_draw_message(affirm_pick_win());
  play_end_loop(levelset_win_loop());
  art_show_win_picture();
  clock_start_prompt(5000);
  score_pending = 1;
}

void game_lose()
{
  GameState& g = game_state;
  clock_stop();
  sound_play_effect(SOUND_BOARD_FILL, -1);
  fill_board();
  game_stop();
  g.lost = 1;
  view_clear_windows();
  mainwin_draw_message(affirm_pick_lose());
  play_end_loop(levelset_lose_loop());
  level_text_picked = false;
  art_show_lose_picture();
  clock_start_prompt(5000);
  if (levelset_play_mode() == MODE_QUICKENING)
    g.elapsed_seconds = UNFINISHED_SECONDS;
  score_pending = 1;
}

const char* game_level_message()
{
  if (!level_text_picked)
    pick_level_text();
  return level_text.data();
}
