// The quick-play buttons: sized from their labels, side by side when there is room, else
// one above the other, else with the short first label, else not at all.
#include "shell/quick_play_buttons_impl.h"

#include <algorithm>
#include <string>

#include "files/levelset.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "rules/text.h"
#include "shell/board_window.h"
#include "shell/dispatch.h"
#include "shell/frame.h"
#include "shell/main_window_impl.h"
#include "shell/quick_play.h"
#include "shell/strings.h"
#include "shell/surface_impl.h"

using namespace win;

namespace {

int quick_play_option = 1;
// Doubles as the sign that the pair exists: the show and shown functions test this handle alone.
HWND play_button = nullptr;
HWND select_button = nullptr;

std::string table_text(int id) { return text_load_string(id, 0); }

struct Measured {
  int width; // the text and four average characters
  int height;
};

// Padding comes from the label's own average character: 20 characters in 100 pixels give 100 + 400
// / 20 = 120. An empty label counts as one character, which avoids a division by zero.
Measured measure(HWND window, const std::string& label)
{
  int cx = 0;
  int cy = 0;
  ui_text_extent(window, label.c_str(), &cx, &cy);
  const int len = std::max<int>(1, static_cast<int>(label.size()));
  return {cx + (4 * cx) / len, cy};
}

HWND make_button(HWND parent, int id, const std::string& label, int x, int y, int w, int h)
{
  // For a child window the menu argument carries the control's identifier, which comes back in
  // WM_COMMAND when the button is pressed.
  return CreateWindow("button", label.c_str(), WS_CHILD | WS_VISIBLE, x, y, w, h, parent,
                      reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), shell_instance, nullptr);
}

void invalidate_buttons()
{
  InvalidateRect(play_button, nullptr, TRUE);
  InvalidateRect(select_button, nullptr, TRUE);
}

void create_buttons(HWND main)
{
  RECT client{};
  GetClientRect(main, &client);
  const int W = client.right - client.left;
  const int B = client.bottom;
  const int T = client.top;
  std::string first = table_text(game_is_selected() ? IDS_REPLAY_GAME : IDS_PLAY_GAME) + ": " + levelset_title();
  const std::string second = table_text(IDS_SELECT_NEW_GAME);
  const Measured m1 = measure(main, first);
  const Measured m2 = measure(main, second);
  int w1 = m1.width;
  const int w2 = m2.width;
  // One and three quarter text heights: text 16 pixels high gives a button of 28.
  const int h = (7 * m1.height) / 4;
  bool side_by_side = false;
  // The first label, which contains the level set's title, chooses the layout: up to half the
  // client width side by side, up to the full width stacked, beyond that the short label.
  if (2 * w1 <= W) {
    side_by_side = true;
  } else if (w1 > W) {
    if (w2 > W)
      return;
    first = table_text(IDS_PLAY_GAME);
    // The short label is not measured; both buttons take the width of the second one.
    w1 = w2;
  }
  const int w = std::max(w1, w2);
  // Leaves half a button height below the row: with a client height of 400 and h = 28, y is 358
  // and the button ends at 386.
  const int y = B - (3 * h) / 2 - T;
  if (side_by_side) {
    // The spare width is split in three, but the gap is at most one button height. For W = 640, w
    // = 200 and h = 28, a third is 80, so the gap is 28; x1 is 106, the second button starts at
    // 334 and 106 pixels remain at the right.
    const int gap = std::min((W - 2 * w) / 3, h);
    const int x1 = (W - 2 * w - gap) / 2;
    play_button = make_button(main, QUICK_PLAY_REPLAY, first, x1, y, w, h);
    select_button = make_button(main, QUICK_PLAY_SELECT, second, x1 + w + gap, y, w, h);
  } else {
    const int x = (W - w) / 2;
    // The second term keeps the lower button inside the client area when halving rounds: for B =
    // 400 and h = 29 the first gives 343, the second 342, and the pair ends exactly at 400.
    const int top = std::min(y - h / 2, B - 2 * h);
    play_button = make_button(main, QUICK_PLAY_REPLAY, first, x, top, w, h);
    select_button = make_button(main, QUICK_PLAY_SELECT, second, x, top + h, w, h);
  }
  // The buttons exist together or not at all.
  if (!play_button || !select_button)
    ui_remove_quick_play_buttons();
}

} // namespace

int ui_get_quick_play_option() { return quick_play_option; }
void ui_set_quick_play_option(int on) { quick_play_option = on; }

int ui_quick_play_buttons_shown() { return play_button ? 1 : 0; }

void ui_show_quick_play_buttons()
{
  if (!quick_play_option || play_button) {
    if (play_button)
      invalidate_buttons();
    return;
  }
  // No buttons are made while the board window exists or a game is paused; buttons already there
  // were handled above.
  if (ui_board_window_handle() || state_is_paused())
    return;
  create_buttons(mainwin_handle());
}

void quick_play_reset()
{
  quick_play_option = 1;
  // Only forgets the handles; the windows themselves are not destroyed.
  play_button = select_button = nullptr;
}

void ui_remove_quick_play_buttons()
{
  // Returns only when both are null, so a pair of which just one button could be created is still
  // cleaned up.
  if (!play_button && !select_button)
    return;
  DestroyWindow(play_button);
  DestroyWindow(select_button);
  // Cleared so that the next show call creates new buttons instead of repainting destroyed ones.
  play_button = nullptr;
  select_button = nullptr;
}
