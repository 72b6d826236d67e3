// Select New Game through the real menu command and quick-play button, driven by injected input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/catalog.h"
#include "files/levelset.h"
#include "platform/controls/button.h"
#include "platform/controls/listbox.h"
#include "platform/ui_test.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "shell/dispatch.h"
#include "shell/frame.h"
#include "shell/select_game.h"
#include "dialog_run.h"

using namespace win;

namespace {

using Titles = std::vector<std::string>;

// Control ids of the dialog. Clicking SHOW_ALL sets the play mode filter to 3, clicking ABUNDANCE
// sets it to 1.
constexpr int LIST = 103;
constexpr int DESCRIPTION = 118;
constexpr int SHOW_ALL = 107;
constexpr int ABUNDANCE = 102;
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF RED = RGB(255, 0, 0);

// Reads the dialog's list through list box messages and its drawing through screen pixels, so the
// tests check what a player would see. The list's handle is looked up at each call, because a test
// may open the dialog more than once.
class SelectGameTest : public DialogRun {
protected:
  HWND list() const { return GetDlgItem(dialog, LIST); }

  // The titles in the order shown. LB_GETTEXT takes no buffer length, so a sample title must fit
  // 64 bytes with its terminator.
  Titles titles() const
  {
    Titles shown;
    const auto count = SendMessage(list(), LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[64] = "";
      SendMessage(list(), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      shown.emplace_back(text);
    }
    return shown;
  }

  // The index of the selected entry, or LB_ERR when nothing is selected.
  LRESULT selection() const { return SendMessage(list(), LB_GETCURSEL, 0, 0); }

  // The list box answers in its own client coordinates; both corners are converted, since clicks
  // and pixel counts work on the screen.
  RECT item_rect(int index) const
  {
    RECT r{};
    SendMessage(list(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT top_left{r.left, r.top};
    POINT bottom_right{r.right, r.bottom};
    ClientToScreen(list(), &top_left);
    ClientToScreen(list(), &bottom_right);
    return {top_left.x, top_left.y, bottom_right.x, bottom_right.y};
  }

  POINT item_centre(int index) const
  {
    const RECT r = item_rect(index);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  // Most of the item is the background; its text is drawn in the other colour.
  void expect_item_colours(int index, COLORREF background, COLORREF text) const
  {
    const RECT r = item_rect(index);
    // An item of 200 by 16 pixels has an area of 3200, so more than 1600 must have exactly the
    // background colour.
    const int area = (r.right - r.left) * (r.bottom - r.top);
    EXPECT_GT(pixels_of_colour(r, background), area / 2) << "item " << index;
    EXPECT_GT(pixels_of_colour(r, text), 0) << "item " << index;
  }
};

// Runs the program twice: the first run changes the filter and cancels, the second shows that the
// filter came back from the options file.
TEST_F(SelectGameTest, FilterRefillsTheListAndIsKeptAcrossCancelAndRestart)
{
  title_left();
  choose(IDM_SelectNewGame);
  dialog_opens("Select New Game");
  then("the Quickening sets, the first selected with its description", [this] {
    EXPECT_EQ(IsDlgButtonChecked(dialog, 101), BST_CHECKED);
    EXPECT_EQ(titles(), (Titles{"First Light", "Still Waters"}));
    EXPECT_EQ(selection(), 0);
    EXPECT_EQ(control_text(DESCRIPTION), catalog_description("First Light"));
    click_control(SHOW_ALL);
    return true;
  });
  then("Show All: by challenge, then by title", [this] {
    // The click made at the end of the step before takes effect on a later pass. Reading the list
    // before the filter has changed would see the old entries.
    if (ui_get_play_mode_filter() != 3)
      return false;
    // First Light and Small Wonders are Easy, Harvest Moon and Still Waters Harder, The Long
    // Breath Hardest; titles are in order within each challenge.
    EXPECT_EQ(titles(), (Titles{"First Light", "Small Wonders", "Harvest Moon", "Still Waters", "The Long Breath"}));
    test::click(item_centre(3));
    return true;
  });
  then("the description follows the selection", [this] {
    if (selection() != 3)
      return false;
    EXPECT_EQ(control_text(DESCRIPTION), catalog_description("Still Waters"));
    click_control(ABUNDANCE);
    return true;
  });
  then("Abundance refills the list and selects its first entry", [this] {
    if (ui_get_play_mode_filter() != 1)
      return false;
    EXPECT_EQ(titles(), (Titles{"Small Wonders", "Harvest Moon"}));
    // Entry 3 was selected before and the new list has only two, so the selection must start again
    // at 0.
    EXPECT_EQ(selection(), 0);
    EXPECT_EQ(control_text(DESCRIPTION), catalog_description("Small Wonders"));
    test::press_key(VK_ESCAPE);
    return true;
  });
  dialog_closes();
  then("Cancel changed nothing but the filter", [] {
    EXPECT_STREQ(catalog_current_title(), "First Light");
    EXPECT_EQ(ui_get_play_mode_filter(), 1);
    EXPECT_FALSE(state_is_running());
    return true;
  });
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
  EXPECT_NE(folders.options_ini().find("Play Mode Showing=1"), std::string::npos);

  // Clears the state held in the process but leaves the options file alone, so the next start can
  // learn the filter only from there.
  reset_program_state();
  title_left();
  choose(IDM_SelectNewGame);
  dialog_opens("Select New Game");
  then("the stored filter checks Abundance after a restart", [this] {
    EXPECT_EQ(IsDlgButtonChecked(dialog, ABUNDANCE), BST_CHECKED);
    EXPECT_EQ(titles(), (Titles{"Small Wonders", "Harvest Moon"}));
    click_control(IDCANCEL);
    return true;
  });
  dialog_closes();
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
}

TEST_F(SelectGameTest, ItemsAreColouredByChallengeAndSelection)
{
  // Filter 3 lists all five sets, which puts an Easy one at index 0, a Harder one at 2 and the
  // Hardest at 4.
  folders.write_options_ini("[Quimbalt Options]\nPlay Mode Showing=3\n");
  title_left();
  choose(IDM_SelectNewGame);
  dialog_opens("Select New Game");
  then("Easy selected: blue on black; Harder red and Hardest black on white", [this] {
    expect_item_colours(0, BLACK, BLUE);
    expect_item_colours(2, WHITE, RED);
    expect_item_colours(4, WHITE, BLACK);
    test::click(item_centre(4));
    return true;
  });
  then("Hardest selected: white on black; Easy unselected blue on white", [this] {
    if (selection() != 4)
      return false;
    // Hardest text is black when unselected and would vanish on the black selection bar, so it
    // turns white there.
    expect_item_colours(4, BLACK, WHITE);
    expect_item_colours(0, WHITE, BLUE);
    // Challenges outside 0 to 2 on the Harder entries.
    SendMessage(list(), LB_SETITEMDATA, 2, 3);
    SendMessage(list(), LB_SETITEMDATA, 3, -1);
    // Asks for the rows to be drawn again from the changed item data, which the next step then
    // looks at.
    InvalidateRect(list(), nullptr, TRUE);
    return true;
  });
  then("a challenge out of range is drawn as Easy", [this] {
    for (const int index : {2, 3}) {
      expect_item_colours(index, WHITE, BLUE);
      // The colour check above would still pass with some red left in the row; this shows that the
      // Harder colour is gone entirely.
      EXPECT_EQ(pixels_of_colour(item_rect(index), RED), 0) << "item " << index;
    }
    click_control(IDCANCEL);
    return true;
  });
  dialog_closes();
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
}

// The second quick-play button opens the dialog; an entry is played by a double click or by
// Enter on the selection.
class SelectGamePlayTest : public SelectGameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SelectGamePlayTest, PlaysTheChosenEntry)
{
  const bool double_click = GetParam();
  // With the alert off, leaving the running game brings up no question, so exit_by_ctrl_f4 below
  // needs no step to answer one.
  folders.write_options_ini("[Quimbalt Options]\nSave Game Alert=0\n");
  title_left();
  then("the quick-play button", [] {
    const HWND button = GetDlgItem(shell_main_window, QUICK_PLAY_SELECT);
    // Wait until the button exists and is visible, as a click before that would miss it.
    if (!button || !IsWindowVisible(button))
      return false;
    const RECT r = screen_rect(button);
    test::click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    return true;
  });
  dialog_opens("Select New Game");
  then("the second entry chosen", [this, double_click] {
    if (double_click) {
      // Index 1 differs from the entry selected on opening, so the test fails if the choice is
      // ignored and the default is played.
      test::double_click(item_centre(1));
    } else {
      test::click(item_centre(1));
      test::press_key(VK_RETURN);
    }
    return true;
  });
  dialog_closes();
  then("the chosen set runs", [] {
    if (!state_is_running())
      return false;
    EXPECT_STREQ(levelset_title(), "Still Waters");
    EXPECT_STREQ(catalog_current_title(), "Still Waters");
    return true;
  });
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
}

INSTANTIATE_TEST_SUITE_P(By, SelectGamePlayTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "DoubleClick" : "Enter"; });

TEST_F(SelectGameTest, PlayWithAnEmptyListKeepsTheDialog)
{
  title_left();
  then("a game of CD tracks, for which the catalogue lists nothing", [] {
    // Done as a step so that it happens after the title is left and before the dialog fills its
    // list.
    game_set_music_source(MUSIC_CD_TRACK);
    return true;
  });
  choose(IDM_SelectNewGame);
  dialog_opens("Select New Game");
  then("an empty list, no description; Play", [this] {
    EXPECT_TRUE(titles().empty());
    EXPECT_EQ(selection(), LB_ERR);
    EXPECT_EQ(control_text(DESCRIPTION), "");
    click_control(IDOK);
    return true;
  });
  box_says("No Game Experience selected!");
  then("the dialog stays open; Cancel", [this] {
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_FALSE(state_is_running());
    // The refused Play leaves the dialog open, so it has to be cancelled before the program can
    // quit.
    click_control(IDCANCEL);
    return true;
  });
  dialog_closes();
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
}

} // namespace
