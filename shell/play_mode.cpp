// Play mode: the cursor hidden and parked at the centre, the board surface window over the
// strip, the accelerators bypassed; and steering by the keys and the mouse.
#include "shell/play_mode.h"

#include <cstdlib>

#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "render/cube.h"
#include "rules/board.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "shell/dispatch.h"
#include "shell/key_bindings.h"
#include "shell/main_window_impl.h"
#include "shell/mainwin.h"
#include "shell/steering.h"
#include "shell/surface_impl.h"
#include "win16/flavour.h"

using namespace win;

int mainwin_play_mode = 0;
int mainwin_cursor_free = 0;
POINT mainwin_centre{};

namespace {

POINT saved_cursor{};
// Stays set while the key is held, so every steering step repeats it; the release of held_key
// clears it.
int key_direction = DIR_NONE;
// The key that last set key_direction. With two direction keys down, releasing the earlier one
// does not stop the movement of the later one.
int held_key = 0;
// The direction waiting for a mouse step; taking the step clears it, unlike key_direction.
int mouse_direction = DIR_NONE;
int last_direction = DIR_NONE;
int32_t mouse_sensitivity = 10;

constexpr int QUICK_KEY_NEW = 'N';
constexpr int QUICK_KEY_PLAY = 'P';
constexpr int QUICK_KEY_REPLAY = 'R';

// The top bit of GetKeyState's result tells whether the key is down; the low bit is only the
// toggle state.
bool key_held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

void toggle_play_mode()
{
  if (mainwin_play_mode)
    mainwin_leave_play_mode();
  else
    mainwin_enter_play_mode();
}

// A reversal cancels the pending direction; a movement past the sensitivity sets one.
int mouse_direction_after(int dx, int dy, int pending)
{
  // The longer axis decides, and a tie counts as vertical. With a sensitivity of 10, a movement of
  // (12, 3) gives right, while (10, 3) keeps the pending direction because the limit must be
  // exceeded. A reversal needs no such distance: one pixel left already cancels a pending right.
  if (std::abs(dy) < std::abs(dx)) {
    if ((dx > 0 && pending == DIR_LEFT) || (dx < 0 && pending == DIR_RIGHT))
      return DIR_NONE;
    if (std::abs(dx) > mouse_sensitivity)
      return dx < 0 ? DIR_LEFT : DIR_RIGHT;
    return pending;
  }
  if ((dy > 0 && pending == DIR_UP) || (dy < 0 && pending == DIR_DOWN))
    return DIR_NONE;
  if (std::abs(dy) > mouse_sensitivity)
    return dy < 0 ? DIR_UP : DIR_DOWN;
  return pending;
}

// The centre of the main window; in the 16-bit build the centre of the screen.
POINT parking_point()
{
  RECT r{};
  if constexpr (BUILD_16) {
    GetWindowRect(GetDesktopWindow(), &r);
    return {r.right / 2, r.bottom / 2};
  }
  GetWindowRect(mainwin_handle(), &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Client coordinates of a mouse message. Under the 16-bit build's capture a cursor left of or
// above the window gives negative ones, which arrive as signed 16-bit values.
POINT mouse_client_point(LPARAM lParam)
{
  if constexpr (BUILD_16)
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return {LOWORD(static_cast<uintptr_t>(lParam)), HIWORD(static_cast<uintptr_t>(lParam))};
}

} // namespace

void mainwin_show_cursor()
{
  // ShowCursor returns the new display count, and the cursor is visible from 0 upwards. From -3
  // the calls return -2, -1 and 0, and the loop ends. The count changes at least once even if the
  // cursor was already visible.
  while (ShowCursor(TRUE) < 0) {
  }
}

void mainwin_hide_cursor()
{
  while (ShowCursor(FALSE) >= 0) {
  }
}

void mainwin_enter_play_mode()
{
  // Read before the cursor is parked, so that leaving play mode can put it back where the player
  // had it.
  GetCursorPos(&saved_cursor);
  // The wait cursor covers the time game_resume takes. The previous shape is restored before the
  // display count is lowered.
  const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  game_resume(0);
  SetCursor(previous);
  mainwin_hide_cursor();
  ui_open_board_window(mainwin_handle());
  // Mouse movement is measured from this point, so it must be set before the cursor is parked
  // there and before the mode is switched on.
  mainwin_centre = parking_point();
  // The 16-bit build's capture brings it every movement, also outside the main window.
  if constexpr (BUILD_16)
    SetCapture(mainwin_handle());
  SetCursorPos(mainwin_centre.x, mainwin_centre.y);
  mouse_direction = DIR_NONE;
  last_direction = DIR_NONE;
  mainwin_play_mode = 1;
  key_direction = DIR_NONE;
}

void mainwin_leave_play_mode()
{
  // Stands before the test below, so the flag is cleared even when play mode is already off.
  if constexpr (!BUILD_16)
    mainwin_cursor_free = 0;
  // Makes a second call harmless: without it the cursor would jump to an old saved position, its
  // display count would rise again and the game would be paused once more.
  if (!mainwin_play_mode)
    return;
  SetCursorPos(saved_cursor.x, saved_cursor.y);
  if constexpr (BUILD_16)
    ReleaseCapture();
  mainwin_show_cursor();
  mainwin_play_mode = 0;
  game_pause(0);
  ui_close_board_window();
}

// The right and bottom coordinates count as inside.
void mainwin_pull_back_cursor()
{
  RECT r{};
  POINT p{};
  GetWindowRect(mainwin_handle(), &r);
  GetCursorPos(&p);
  if (p.x < r.left || p.x > r.right || p.y < r.top || p.y > r.bottom)
    SetCursorPos(mainwin_centre.x, mainwin_centre.y);
}

int mainwin_on_left_button_down()
{
  toggle_play_mode();
  return 0;
}

int mainwin_on_left_button_up() { return 0; }

int mainwin_on_key_down(HWND window, UINT, WPARAM wParam, LPARAM)
{
  const int key = static_cast<int>(wParam);
  // With Alt or Ctrl down no key steers, so a bound key falls through to the switch below.
  const int direction = key_held(VK_MENU) || key_held(VK_CONTROL) ? DIR_NONE : ui_key_to_direction(key);
  if (direction != DIR_NONE && (state_is_running() || state_is_paused())) {
    // A direction key pressed while the game is paused resumes it and steers with the same press.
    if (!mainwin_play_mode && state_is_paused())
      mainwin_enter_play_mode();
    // Must follow mainwin_enter_play_mode, which resets key_direction; set earlier, the key that
    // resumed the game would be lost.
    held_key = key;
    key_direction = direction;
    return 0;
  }
  // The letter keys work only while the buttons they stand for are on screen, and never during
  // play.
  const bool quick_keys = !mainwin_play_mode && ui_quick_play_buttons_shown();
  switch (key) {
  case VK_RETURN:
    toggle_play_mode();
    break;
  case VK_ESCAPE:
  case VK_SPACE:
    mainwin_leave_play_mode();
    break;
  case QUICK_KEY_NEW:
    if (quick_keys)
      ui_cmd_select_new_game(window);
    break;
  case QUICK_KEY_PLAY:
  case QUICK_KEY_REPLAY:
    if (quick_keys)
      ui_cmd_replay_game(window);
    break;
  default:
    break;
  }
  return 0;
}

LRESULT mainwin_on_key_up(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (static_cast<int>(wParam) == held_key)
    key_direction = DIR_NONE;
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT mainwin_on_mouse_move(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (mainwin_play_mode && state_is_running()) {
    POINT p = mouse_client_point(lParam);
    ClientToScreen(window, &p);
    // The cursor is not recentred until the direction changes, so small movements add up: two of 6
    // pixels make 12 and pass a sensitivity of 10.
    mouse_direction = mouse_direction_after(p.x - mainwin_centre.x, p.y - mainwin_centre.y, mouse_direction);
    if (mouse_direction != last_direction) {
      // The next direction is measured from the centre again. The message this move may cause has
      // no offset and keeps the pending direction.
      SetCursorPos(mainwin_centre.x, mainwin_centre.y);
      // A direction found while the cube is still rolling is dropped, not queued for the end of
      // the roll.
      if (cube_is_rolling())
        mouse_direction = DIR_NONE;
      last_direction = mouse_direction;
    }
  }
  return DefWindowProc(window, message, wParam, lParam);
}

int mainwin_steer_step(int expired)
{
  // A held key comes before the mouse and ignores expired. It returns 0, as only mouse steps are
  // reported to the caller.
  if (key_direction != DIR_NONE) {
    board_move_cube(key_direction);
    return 0;
  }
  if (mainwin_play_mode && mouse_direction != DIR_NONE && (expired == 1 || mouse_direction != last_direction)) {
    board_move_cube(mouse_direction);
    mouse_direction = DIR_NONE;
    return 1;
  }
  // Reached when no step was taken; after a mouse step it brings last_direction back to none, so
  // that the same direction counts as a change again.
  last_direction = mouse_direction;
  return 0;
}

int ui_key_to_direction(int key)
{
  struct Keypad {
    int arrow;
    int pad;
  };
  // Indexed by direction, so the rows must keep the order left, right, up, down.
  constexpr Keypad keypad[] = {{VK_LEFT, VK_NUMPAD4}, {VK_RIGHT, VK_NUMPAD6}, {VK_UP, VK_NUMPAD8}, {VK_DOWN, VK_NUMPAD2}};
  for (int d = DIR_LEFT; d <= DIR_DOWN; ++d) {
    // While left is bound to the left arrow, keypad 4 works too; bound to another key, keypad 4 no
    // longer means left. If two directions share a key, the lower direction wins.
    const int bound = ui_get_cube_key(d);
    if (key == bound || (bound == keypad[d].arrow && key == keypad[d].pad))
      return d;
  }
  return DIR_NONE;
}

int32_t mainwin_get_mouse_sensitivity() { return mouse_sensitivity; }
void mainwin_set_mouse_sensitivity(int32_t pixels) { mouse_sensitivity = pixels; }

// Only the variables change: the cursor's display count, the capture and the board window stay as
// they are.
void play_mode_reset()
{
  mainwin_play_mode = 0;
  mainwin_cursor_free = 0;
  mainwin_centre = {};
  saved_cursor = {};
  key_direction = DIR_NONE;
  held_key = 0;
  mouse_direction = DIR_NONE;
  last_direction = DIR_NONE;
  mouse_sensitivity = 10;
}
