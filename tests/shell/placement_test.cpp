// The main window's placement: read at start-up and kept on the desktop, saved at exit.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "platform/profile.h"
#include "platform/user/window.h"
#include "shell/frame.h"
#include "shell_run.h"

using namespace win;

namespace {

// Writes a window placement to the game's settings file, starts the game, compares where the main
// window lies, and after the exit reads back what was saved. Each case gives its rectangles as
// functions of the desktop, so the cases hold for whatever desktop size the tests run on. Two
// impossible rectangles serve as marks for "nothing stored" and "maximized", which window_section
// turns into file text.
struct PlacementCase {
  const char* name;
  // The stored rectangle for a desktop (nothing stored: right 0, left 1), and where the
  // window must then lie; maximized when expected is empty.
  std::function<RECT(const RECT& desktop)> stored;
  std::function<RECT(const RECT& desktop)> expected;
};

// The marks are tested by two fields together, because an ordinary rectangle may share one of
// them. With the desktop's left at 0, the window entirely to its left has left -400 and right 0,
// and is still written out as a rectangle.
std::string window_section(const RECT& r)
{
  if (r.left == 1 && r.right == 0)
    return "";
  if (r.right < 0 && r.left == 0)
    return "[Window]\nMaximized=1\n";
  std::ostringstream out;
  out << "[Window]\nMaximized=0\nLeft=" << r.left << "\nTop=" << r.top << "\nRight=" << r.right
      << "\nBottom=" << r.bottom << "\n";
  return out.str();
}

class PlacementTest : public ShellRun, public ::testing::WithParamInterface<PlacementCase> {
protected:
  static RECT desktop()
  {
    RECT d{};
    GetWindowRect(GetDesktopWindow(), &d);
    return d;
  }

  // The host's path to the file that stored() reads under its D:\GAME name.
  std::string ini() const { return dir.host("Quimbalt.ini").string(); }

  static int stored(const char* key)
  {
    // The default -12345 lets a missing key fail the comparison instead of passing for 0. The cast
    // brings back negative coordinates, such as a left of -30, from the unsigned result.
    return static_cast<int>(GetPrivateProfileInt("Window", key, -12345, "D:\\GAME\\Quimbalt.ini"));
  }
};

TEST_P(PlacementTest, StartsWhereTheStoredPlacementSaysWithinTheDesktop)
{
  const PlacementCase& c = GetParam();
  const RECT d = desktop();
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // the game starts.
  std::ofstream(ini()) << window_section(c.stored(d));
  const RECT expected = c.expected ? c.expected(d) : RECT{};
  const bool maximized = !c.expected;
  // Filled by the step while the window exists and read after run(), when it can no longer be
  // asked.
  auto seen = std::make_shared<RECT>();
  then("the window is placed", [expected, maximized, seen] {
    // Before the loop has started the window may not have its final place yet.
    if (!shell_loop_started)
      return false;
    EXPECT_EQ(IsZoomed(shell_main_window) != 0, maximized);
    GetWindowRect(shell_main_window, seen.get());
    if (!maximized) {
      EXPECT_EQ(seen->left, expected.left);
      EXPECT_EQ(seen->top, expected.top);
      EXPECT_EQ(seen->right, expected.right);
      EXPECT_EQ(seen->bottom, expected.bottom);
    }
    return true;
  });
  exit_by_ctrl_f4();
  ASSERT_EQ(run(), 0);
  // The exit stores what the window showed: the maximized state alone, or its rectangle.
  EXPECT_EQ(stored("Maximized"), maximized ? 1 : 0);
  // A maximized window has only its state compared, as no rectangle is expected for it.
  if (!maximized) {
    EXPECT_EQ(stored("Left"), seen->left);
    EXPECT_EQ(stored("Top"), seen->top);
    EXPECT_EQ(stored("Right"), seen->right);
    EXPECT_EQ(stored("Bottom"), seen->bottom);
  }
}

RECT none(const RECT&) { return {1, 0, 0, 0}; }
RECT stored_maximized(const RECT&) { return {0, 0, -1, 0}; }

// One pixel too wide or too high is enough to start maximized, as does a file with nothing stored.
// Past the right or bottom edge the window is moved back at its full size: on a desktop 1024 wide,
// 674 to 1074 becomes 624 to 1024. Hanging partly over the left or top edge is left alone.
INSTANTIATE_TEST_SUITE_P(
    Placements, PlacementTest,
    ::testing::Values(
        PlacementCase{"NoneStored", none, nullptr},
        PlacementCase{"Maximized", stored_maximized, nullptr},
        PlacementCase{"WiderThanTheDesktop", [](const RECT& d) { return RECT{d.left, 0, d.right + 1, 300}; }, nullptr},
        PlacementCase{"TallerThanTheDesktop", [](const RECT& d) { return RECT{0, d.top, 300, d.bottom + 1}; }, nullptr},
        PlacementCase{"FiftyPastTheRightEdge",
                      [](const RECT& d) { return RECT{d.right - 350, 40, d.right + 50, 340}; },
                      [](const RECT& d) { return RECT{d.right - 400, 40, d.right, 340}; }},
        PlacementCase{"PastTheBottomEdge", [](const RECT& d) { return RECT{20, d.bottom - 100, 420, d.bottom + 200}; },
                      [](const RECT& d) { return RECT{20, d.bottom - 300, 420, d.bottom}; }},
        PlacementCase{"LeftOfAndAboveTheDesktop", [](const RECT& d) { return RECT{d.left - 30, d.top - 20, d.left + 370, d.top + 330}; },
                      [](const RECT& d) { return RECT{d.left - 30, d.top - 20, d.left + 370, d.top + 330}; }},
        // Entirely left of or above the desktop it would be unreachable: it comes back to that edge.
        PlacementCase{"EntirelyLeftOfTheDesktop",
                      [](const RECT& d) { return RECT{d.left - 400, d.top + 40, d.left, d.top + 390}; },
                      [](const RECT& d) { return RECT{d.left, d.top + 40, d.left + 400, d.top + 390}; }},
        PlacementCase{"EntirelyAboveTheDesktop",
                      [](const RECT& d) { return RECT{d.left + 60, d.top - 900, d.left + 460, d.top - 550}; },
                      [](const RECT& d) { return RECT{d.left + 60, d.top, d.left + 460, d.top + 350}; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
