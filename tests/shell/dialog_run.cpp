/*
 * Queues steps with then that open the program's dialogs by menu command, wait for them and answer
 * them. A step that returns false is tried again, so the waits follow the program's state and not
 * a fixed delay. dialog_opens stores the window it found in dialog, and the click and read helpers
 * and dialog_closes work on that handle, so they have to run after it. The two functions at the
 * end work on screen coordinates.
 */
#include "dialog_run.h"

#include <cstring>

#include "platform/controls/combobox.h"
#include "platform/ui_test.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "rules/flow.h"
#include "shell/frame.h"
#include "shell/play_mode.h"

using namespace win;

namespace {

std::string window_text(HWND window)
{
  // The size passed includes the terminator, so a longer text is cut to 255 characters.
  char text[256] = "";
  SendMessage(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

} // namespace

void DialogRun::title_left()
{
  then("the title", [] {
    // A key sent before the shell's loop runs could be lost, so the step waits for it.
    if (!shell_loop_started)
      return false;
    test::press_key(VK_ESCAPE);
    return true;
  });
  then("the title left", [] { return mainwin_play_mode == 0; });
}

void DialogRun::game_paused(const char* title)
{
  start_game(title);
  then("Esc pauses the game", [] {
    test::press_key(VK_ESCAPE);
    return true;
  });
  then("the game paused", [] { return state_is_paused() && mainwin_play_mode == 0; });
}

void DialogRun::choose(UINT command)
{
  then("menu command " + std::to_string(command), [command] {
    test::choose_menu_item(shell_main_window, command);
    return true;
  });
}

void DialogRun::dialog_opens(const std::string& caption)
{
  // The caption is captured by value because the step runs after this function has returned.
  then("the dialog \"" + caption + "\"", [this, caption] {
    const HWND active = GetActiveWindow();
    // The main window and message boxes can be active too. The caption tells the wanted dialog
    // from another one still open.
    if (!active || active == shell_main_window || test::message_box() || window_text(active) != caption)
      return false;
    dialog = active;
    return true;
  });
}

void DialogRun::dialog_closes()
{
  then("the dialog closes", [this] { return !IsWindow(dialog); });
}

void DialogRun::box_says(const std::string& text)
{
  then("the box \"" + text + "\"", [text] {
    const auto box = test::message_box();
    if (!box)
      return false;
    // A wrong text fails the test but the box is still answered, so the steps after it can go on.
    EXPECT_EQ(box->text, text);
    test::click_message_box_button(IDOK);
    return true;
  });
  // Waiting here keeps a following box_says from reading the same box twice.
  then("the box closes", [] { return !test::message_box(); });
}

void DialogRun::click_control(int id) const
{
  const RECT r = screen_rect(GetDlgItem(dialog, id));
  test::click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

void DialogRun::click_control_at(int id, int x, int y) const
{
  const RECT r = screen_rect(GetDlgItem(dialog, id));
  test::click({r.left + x, r.top + y});
}

std::string DialogRun::control_text(int id) const { return window_text(GetDlgItem(dialog, id)); }

bool DialogRun::control_visible(int id) const { return IsWindowVisible(GetDlgItem(dialog, id)) != 0; }

std::vector<std::string> DialogRun::combo_items(int id) const
{
  std::vector<std::string> texts;
  const HWND combo = GetDlgItem(dialog, id);
  for (LRESULT i = 0; i < SendMessage(combo, CB_GETCOUNT, 0, 0); ++i) {
    // CB_GETLBTEXTLEN leaves out the terminator: "First Light" gives 11, the buffer gets 12, and
    // the resize below brings it back to 11.
    std::string text(static_cast<size_t>(SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, '\0');
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    texts.push_back(std::move(text));
  }
  return texts;
}

RECT screen_rect(HWND control)
{
  RECT r{};
  GetWindowRect(control, &r);
  return r;
}

int pixels_of_colour(RECT area, COLORREF colour)
{
  int width = 0;
  int height = 0;
  const std::vector<uint8_t> pixels = test::screen(&width, &height);
  const auto palette = test::hardware_palette();
  int count = 0;
  // The area is clipped to the screen, and its right and bottom edges are exclusive, as in any
  // RECT.
  for (int y = std::max(0, static_cast<int>(area.top)); y < std::min(height, static_cast<int>(area.bottom)); ++y) {
    for (int x = std::max(0, static_cast<int>(area.left)); x < std::min(width, static_cast<int>(area.right)); ++x) {
      // The screen holds one palette index per pixel, row by row, so the colour compared is the
      // one the hardware palette gives at this moment.
      const PALETTEENTRY& e = palette[pixels[static_cast<size_t>(y * width + x)]];
      count += RGB(e.peRed, e.peGreen, e.peBlue) == colour ? 1 : 0;
    }
  }
  return count;
}
