/*
 * Turns a path search into script steps that play the game. On each pass a step first tests its
 * goal; if that is not met, it asks a Steerer for a direction and hands it to a key press or a
 * mouse move. The public functions differ only in the goal and the input they combine.
 */
#include "steering.h"

#include <memory>

#include "platform/ui_test.h"
#include "platform/user/input.h"
#include "render/cube.h"
#include "rules/game_records.h"
#include "shell/play_mode.h"
#include "shell/steering.h"
#include "tests/rules/path_search.h"

using namespace win;

namespace {

// Both tables are indexed by the path search's direction, so they must keep the order left, right,
// up, down.
constexpr int ARROWS[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
constexpr POINT UNIT[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// A roll is asked for only when none runs and the last request has been answered.
struct Steerer {
  int last_square = -1;
  uint32_t asked_at = 0;

  // The direction to take now, or -1.
  int next(uint32_t now)
  {
    if (!state_is_running() || !mainwin_play_mode || cube_is_rolling())
      return -1;
    // A request made at 5000 is repeated from 5300 on if the cube is still on the same square; a
    // change of square ends the wait at once.
    if (asked_at != 0 && game_state.cube_square == last_square && now - asked_at < 300)
      return -1;
    const PathStep way = path_to_life_force();
    if (way.direction < 0)
      return -1;
    last_square = game_state.cube_square;
    asked_at = now;
    return way.direction;
  }
};

Step steer_until(std::function<bool(int start_levels)> done, std::function<void(int)> roll)
{
  // Held by shared pointers because the returned lambda is const and may be copied; copies then
  // share one state.
  auto steerer = std::make_shared<Steerer>();
  auto start = std::make_shared<int>(-1);
  return [=] {
    // The starting count is taken on the first call, when the game runs, not when the script is
    // built.
    if (*start < 0)
      *start = game_state.levels_completed;
    if (done(*start))
      return true;
    const int d = steerer->next(ShellRun::now());
    if (d >= 0)
      roll(d);
    return false;
  };
}

void roll_by_key(int d) { test::press_key(ARROWS[d]); }

void roll_by_mouse(int d)
{
  // A move must exceed the sensitivity to count, so the reach goes 5 pixels beyond it: 15 for a
  // sensitivity of 10.
  const int reach = mainwin_get_mouse_sensitivity() + 5;
  test::move_mouse({mainwin_centre.x + UNIT[d].x * reach, mainwin_centre.y + UNIT[d].y * reach});
}

bool one_more_level(int start) { return game_state.levels_completed > start; }

bool game_ended(int) { return game_state.state == STATE_IDLE; }

} // namespace

Step win_level_by_keys() { return steer_until(one_more_level, roll_by_key); }
Step win_level_by_mouse() { return steer_until(one_more_level, roll_by_mouse); }

Step finish_level_by_keys()
{
  return steer_until([](int start) { return one_more_level(start) || game_ended(start); }, roll_by_key);
}

Step win_game_by_keys() { return steer_until(game_ended, roll_by_key); }
