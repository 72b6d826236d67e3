// Steps that open the game's dialogs through the real menu commands and drive them as a
// player would, and read back what they show.
#pragma once

#include <string>
#include <vector>

#include "platform/windef.h"
#include "shell_run.h"

class DialogRun : public ShellRun {
protected:
  // The title left by Esc: the main window with its menu and no game running.
  void title_left();
  // The title left, a game of the title started, and paused with Esc.
  void game_paused(const char* title = "First Light");
  // Chooses the item of the main window's menu.
  void choose(win::UINT command);
  // Waits for the active window to be a dialog with this caption and keeps it in dialog.
  void dialog_opens(const std::string& caption);
  // Waits for the dialog to be gone.
  void dialog_closes();
  // Waits for a message box with this text and answers it with OK.
  void box_says(const std::string& text);

  // Input on a control of the dialog: a click at its centre (or at x, y of its window).
  void click_control(int id) const;
  void click_control_at(int id, int x, int y) const;
  std::string control_text(int id) const;
  bool control_visible(int id) const;
  // The items of a combo box of the dialog, in their order.
  std::vector<std::string> combo_items(int id) const;

  win::HWND dialog = nullptr;
};

// The control's window rectangle on the screen.
win::RECT screen_rect(win::HWND control);
// Pixels of the screen in a rectangle whose colour is exactly the colour.
int pixels_of_colour(win::RECT area, win::COLORREF colour);
