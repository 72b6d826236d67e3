// What the 16-bit build's shell does differently, through the real WinMain; each test states
// what both builds do, so it runs in both flavours.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/ui_test.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/window.h"
#include "render/cube.h"
#include "rules/game_records.h"
#include "shell/dispatch.h"
#include "shell/frame.h"
#include "shell/play_mode.h"
#include "dialog_run.h"
#include "shell_run.h"
#include "win16/flavour.h"

using namespace win;

namespace {

constexpr COLORREF LIGHT_GREY = RGB(192, 192, 192);
constexpr COLORREF WHITE = RGB(255, 255, 255);

int pixels_in(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

// Runs on the Light Body's board, the main window away from the desktop's edges, over the
// screen's centre.
class BoardRun : public ShellRun {
protected:
  void SetUp() override
  {
    ShellRun::SetUp();
    std::ofstream(dir.host("Quimbalt.ini")) << "[Window]\nMaximized=0\nLeft=200\nTop=150\nRight=720\nBottom=610\n";
  }
  // The square next to the Light Body in the direction, when it lies on the board and is empty,
  // so a roll there always goes; else -1.
  static int empty_neighbour(int direction)
  {
    const int square = game_state.cube_square;
    int next = -1;
    if (direction == DIR_LEFT && square_column(square) > 0)
      next = square - 1;
    if (direction == DIR_UP && square >= BOARD_COLUMNS)
      next = square - BOARD_COLUMNS;
    return next >= 0 && game_state.board[next].kind == SQUARE_EMPTY ? next : -1;
  }
};

class CaptureSteeringTest : public BoardRun, public ::testing::WithParamInterface<int> {};

// The 16-bit build holds the capture in play mode, so a cursor left of or above the main window
// still steers, by coordinates that arrive negative; the 32-bit build never hears that movement
// and pulls the cursor back to the parking point.
TEST_P(CaptureSteeringTest, ACursorOutsideTheWindowLeftOrAboveSteersThatWayOnlyInThe16BitBuild)
{
  const int direction = GetParam();
  auto target = std::make_shared<int>(-1);
  auto start = std::make_shared<int>(-1);
  start_game();
  then("the cursor leaves the window", [=] {
    if (cube_is_rolling() || !state_is_running())
      return false;
    *start = game_state.cube_square;
    *target = empty_neighbour(direction);
    if (*target < 0)
      return false;
    RECT r{};
    GetWindowRect(shell_main_window, &r);
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    if constexpr (BUILD_16) {
      EXPECT_EQ(mainwin_centre.x, desktop.right / 2) << "parked at the screen's centre";
    }
    const POINT outside = direction == DIR_LEFT ? POINT{r.left - 20, mainwin_centre.y} : POINT{mainwin_centre.x, r.top - 20};
    EXPECT_GE(outside.x, desktop.left);
    EXPECT_GE(outside.y, desktop.top);
    test::move_mouse(outside);
    return true;
  });
  wait_ms(400);
  then("it rolled there, or stayed and has its cursor back", [=] {
    if constexpr (BUILD_16) {
      EXPECT_EQ(game_state.cube_square, *target);
    } else {
      EXPECT_EQ(game_state.cube_square, *start);
      const auto cursor = test::cursor().position;
      EXPECT_EQ(cursor.x, mainwin_centre.x);
      EXPECT_EQ(cursor.y, mainwin_centre.y);
    }
    return true;
  });
  exit_by_ctrl_f4(true);
  EXPECT_EQ(run(), 0);
}

INSTANTIATE_TEST_SUITE_P(Directions, CaptureSteeringTest, ::testing::Values(DIR_LEFT, DIR_UP),
                         [](const auto& info) { return info.param == DIR_LEFT ? "Left" : "Up"; });

class CaptureDragTest : public BoardRun {
protected:
  // A press, a drag to 20 pixels left of the main window and the release, queued behind one
  // another in one batch of the host's events: each message finds its window only after the one
  // before was handled.
  static void press_and_drag_out_to_the_left(POINT from)
  {
    RECT r{};
    GetWindowRect(shell_main_window, &r);
    test::move_mouse(from);
    test::mouse_button(0, true);
    test::move_mouse({r.left - 20, from.y});
    test::mouse_button(0, false);
  }
};

// A press that enters play mode takes the capture in the 16-bit build, so its drag out of the
// window to the left reaches the game and rolls the Light Body there; the press that leaves play
// mode lets go of the capture, and its drag steers nothing. The 32-bit build hears neither drag.
TEST_F(CaptureDragTest, ADragOutOfTheWindowSteersOnlyAfterThePressThatEnteredPlayModeInThe16BitBuild)
{
  auto start = std::make_shared<int>(-1);
  auto target = std::make_shared<int>(-1);
  start_game();
  then("Esc pauses the game", [] {
    if (cube_is_rolling())
      return false;
    test::press_key(VK_ESCAPE);
    return true;
  });
  then("a press in the window, dragged out of it to the left", [=] {
    if (mainwin_play_mode || !state_is_paused())
      return false;
    *start = game_state.cube_square;
    *target = empty_neighbour(DIR_LEFT);
    EXPECT_GE(*target, 0) << "the first level leaves the Light Body room to roll left";
    RECT r{};
    GetWindowRect(shell_main_window, &r);
    const POINT press{r.left + 20, (r.top + r.bottom) / 2};
    for (const int button : {QUICK_PLAY_REPLAY, QUICK_PLAY_SELECT}) {
      RECT b{};
      GetWindowRect(GetDlgItem(shell_main_window, button), &b);
      EXPECT_FALSE(press.x >= b.left && press.x < b.right && press.y >= b.top && press.y < b.bottom)
        << "the press falls on the main window itself";
    }
    press_and_drag_out_to_the_left(press);
    return true;
  });
  wait_ms(400);
  then("the game runs in play mode; the release kept the capture", [=] {
    EXPECT_EQ(mainwin_play_mode, 1);
    EXPECT_TRUE(state_is_running());
    EXPECT_EQ(GetCapture() == shell_main_window, BUILD_16);
    EXPECT_EQ(game_state.cube_square, BUILD_16 ? *target : *start);
    *start = game_state.cube_square;
    press_and_drag_out_to_the_left(test::cursor().position);
    return true;
  });
  wait_ms(400);
  then("the press left play mode and let go of the capture; the game waits where it was", [=] {
    EXPECT_EQ(mainwin_play_mode, 0);
    EXPECT_TRUE(state_is_paused());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(game_state.cube_square, *start);
    return true;
  });
  exit_by_ctrl_f4(true);
  EXPECT_EQ(run(), 0);
}

class BuildDialogTest : public DialogRun {};

// The 16-bit build gives the texts of the high-score table light grey brushes of their own,
// made when the dialog opens and deleted when it closes; the 32-bit build leaves them the
// system's colour. Either way the panels read light grey from the screen, never the white that
// a control without its brush falls back to.
TEST_F(BuildDialogTest, HighScorePanelsAreLightGrey)
{
  auto brush = std::make_shared<HANDLE>(nullptr);
  game_paused();
  choose(IDM_ShowHighScores);
  wait_ms(300);
  then("the dialog shows", [this, brush] {
    const HWND active = GetActiveWindow();
    if (!active || active == shell_main_window)
      return false;
    dialog = active;
    const HWND first_name = GetDlgItem(dialog, 181);
    *brush = GetProp(first_name, "BLDPROPHBRUSH");
    EXPECT_EQ(*brush != nullptr, BUILD_16);
    const RECT pane = screen_rect(first_name);
    EXPECT_EQ(pixels_of_colour(pane, WHITE), 0);
    EXPECT_GT(pixels_of_colour(pane, LIGHT_GREY), pixels_in(pane) / 2);
    test::press_key(VK_ESCAPE);
    return true;
  });
  dialog_closes();
  then("its brushes are gone with it", [brush] {
    if constexpr (BUILD_16) {
      EXPECT_FALSE(DeleteObject(static_cast<HGDIOBJ>(*brush))) << "deleted already";
    }
    return true;
  });
  exit_by_ctrl_f4(true);
  EXPECT_EQ(run(), 0);
}

// Help item 4019 reads and does what its build says: Help Topics with the search on
// "QUIMBA95.HLP", or Contents alone on "QUIMBALT.HLP".
TEST_F(BuildDialogTest, TheHelpItemOpensThisBuildsHelpFile)
{
  title_left();
  then("the help item", [] {
    char text[40] = "";
    GetMenuString(GetMenu(shell_main_window), IDM_Contents, text, sizeof text, MF_BYCOMMAND);
    EXPECT_EQ(IDM_Contents, 4019);
    EXPECT_STREQ(text, BUILD_16 ? "&Contents\tF1" : "&Help Topics\tF1");
    test::choose_menu_item(shell_main_window, IDM_Contents);
    return true;
  });
  then("the viewer", [] {
    const auto viewer = test::help_viewer();
    if (!viewer)
      return false;
    EXPECT_EQ(viewer->file, BUILD_16 ? "D:\\GAME\\QUIMBALT.HLP" : "D:\\GAME\\QUIMBA95.HLP");
    EXPECT_EQ(viewer->search_shown, !BUILD_16);
    EXPECT_TRUE(viewer->topic.empty()) << "the contents page";
    return true;
  });
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
}

} // namespace
