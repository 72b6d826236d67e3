// Dialogs from templates: the score board's panes of the game's resource script, dialog units,
// colours answered by the parent, and the calls on a dialog's controls.
#include <gtest/gtest.h>

#include <map>

#include "platform/controls/button.h"
#include "platform/controls/static.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/user/dialog.h"
#include "platform/user/pane.h"
#include "platform/user/resource.h"
#include "shell/dialog_templates.h"
#include "tests/platform/ui_fixture.h"

using namespace win;

namespace {

// Gives each test a main window, registered templates and an empty handler. Tests pass dialog_proc
// when they create a dialog and put their own behaviour in dialog_handler.
class DialogTest : public MainWindowTest {
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    ASSERT_TRUE(dialog_register_templates());
    dialog_handler = nullptr;
  }

  // Static because dialog_proc has no fixture object to reach. SetUp empties it, so a lambda
  // holding references into an earlier test's locals is not called by the next one.
  static inline std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> dialog_handler;
  static INT_PTR dialog_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
  {
    return dialog_handler ? dialog_handler(hwnd, message, wParam, lParam) : FALSE;
  }

  // The screen's hardware entry at a window's client point.
  static uint8_t pixel_at(HWND hwnd, POINT client)
  {
    // Goes from client to screen coordinates, then to an offset from the host window's corner,
    // which indexes the rows of the screen. With the host at (40, 30) and a width of 640, screen
    // point (50, 32) becomes (10, 2), index 2 * 640 + 10 = 1290. A point beyond the pixels makes
    // at() throw.
    ClientToScreen(hwnd, &client);
    int width = 0;
    int height = 0;
    const std::vector<uint8_t> pixels = test::screen(&width, &height);
    RECT host{};
    GetWindowRect(GetAncestorHost(), &host);
    const LONG x = client.x - host.left;
    const LONG y = client.y - host.top;
    return pixels.at(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
  }
  static HWND GetAncestorHost() { return host; }
  // The top-level window whose corner pixel_at measures from. A test must set it before reading
  // pixels.
  static inline HWND host = nullptr;
};

TEST_F(DialogTest, ScoreBoardPanesTakeTheirTemplatesSizeInSystemDialogUnits)
{
  host = main;
  struct Case {
    const char* name;
    int units_wide;
    int units_high;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {"SCBD_CLIENT_LONG", 320, 10, {113, 108, 114, 109, 115}},
      {"SCBD_CLIENT", 231, 19, {113, 108, 114, 109, 115}},
      {"SCBD_CLIENT_SHORT", 120, 19, {108, 114, 109, 115}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND pane = PaneCreate(nullptr, c.name, main, dialog_proc, 0);
    ASSERT_NE(pane, nullptr);
    RECT units{0, 0, c.units_wide, c.units_high};
    // The expected size is converted from dialog units through the pane itself, so the test does
    // not depend on the pixel size of the font.
    ASSERT_TRUE(MapDialogRect(pane, &units));
    RECT r{};
    GetWindowRect(pane, &r);
    EXPECT_EQ(r.right - r.left, units.right);
    EXPECT_EQ(r.bottom - r.top, units.bottom);
    // WS_BORDER is in the mask but not in the expected value, so the pane must be a visible child
    // and must also have no border.
    EXPECT_EQ(GetWindowLongPtr(pane, GWL_STYLE) & (WS_CHILD | WS_VISIBLE | WS_BORDER), WS_CHILD | WS_VISIBLE);
    for (int id : c.ids) {
      const HWND control = GetDlgItem(pane, id);
      ASSERT_NE(control, nullptr) << id;
      EXPECT_EQ(GetDlgCtrlID(control), id);
      EXPECT_EQ(GetWindowLongPtr(control, GWL_STYLE) & 0x0F, static_cast<LONG_PTR>(SS_CENTER));
    }
    // Control 113 belongs to the two templates with five ids. The short one lists four and must
    // not have it.
    EXPECT_EQ(GetDlgItem(pane, 113) != nullptr, c.ids.size() == 5);
    DestroyWindow(pane);
  }
}

TEST_F(DialogTest, ControlsPaintWithTheColoursTheirParentAnswers)
{
  host = main;
  const HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  dialog_handler = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
    // Only control 108 gets an answer. Control 114 receives FALSE and so shows the default colours
    // for comparison.
    if (message == WM_CTLCOLORSTATIC && GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == 108) {
      const auto hdc = reinterpret_cast<HDC>(wParam);
      SetTextColor(hdc, RGB(192, 192, 192));
      SetBkMode(hdc, TRANSPARENT);
      return reinterpret_cast<INT_PTR>(black);
    }
    return FALSE;
  };
  const HWND pane = PaneCreate(nullptr, "SCBD_CLIENT_LONG", main, dialog_proc, 0);
  ASSERT_NE(pane, nullptr);
  SetDlgItemText(pane, 108, "Life Force:  3");
  SetDlgItemText(pane, 114, "Level:   1 of  12");
  // The texts must be painted before the pixels are read.
  test::pump_messages();
  const HWND life = GetDlgItem(pane, 108);
  const HWND level = GetDlgItem(pane, 114);
  RECT r{};
  GetClientRect(life, &r);
  std::map<uint8_t, int> life_colours;
  std::map<uint8_t, int> level_colours;
  for (LONG y = 0; y < r.bottom; ++y) {
    for (LONG x = 0; x < r.right; ++x) {
      // Counts how often each palette entry occurs. Entry 0 is black and 7 light grey, and the
      // more frequent one is the background.
      life_colours[pixel_at(life, {x, y})]++;
      level_colours[pixel_at(level, {x, y})]++;
    }
  }
  // Black background and light grey text where the parent answered; black text on the
  // system's grey face where it left the default.
  EXPECT_GT(life_colours[0], life_colours[7]);
  EXPECT_GT(life_colours[7], 0);
  // Exactly two entries means that no pixel kept another colour, neither at the edges of the
  // letters nor in the background.
  EXPECT_EQ(life_colours.size(), 2u);
  EXPECT_GT(level_colours[7], level_colours[0]);
  EXPECT_GT(level_colours[0], 0);
  DestroyWindow(pane);
  DeleteObject(black);
}

TEST_F(DialogTest, UnknownTemplatesAndControlsAreRefused)
{
  // The modal call reports a missing template as -1, because 0 could be a dialog's own result. The
  // modeless one returns a null window.
  EXPECT_EQ(DialogBoxParam(nullptr, "NO_SUCH_DIALOG", main, dialog_proc, 0), -1);
  EXPECT_EQ(CreateDialogParam(nullptr, "NO_SUCH_DIALOG", main, dialog_proc, 0), nullptr);
  const HWND pane = PaneCreate(nullptr, "SCBD_CLIENT_SHORT", main, dialog_proc, 0);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(GetDlgItem(pane, 113), nullptr);
  EXPECT_FALSE(SetDlgItemText(pane, 113, "title"));
  EXPECT_EQ(SendDlgItemMessage(pane, 113, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), 0);
  // Starts with a text so that the empty string below proves the failed call wrote to the buffer.
  char buffer[8] = "unset";
  EXPECT_EQ(GetDlgItemText(pane, 113, buffer, sizeof buffer), 0u);
  EXPECT_STREQ(buffer, "");
  // Texts are cut at the caller's buffer.
  SetDlgItemText(pane, 108, "Life Force: 12");
  // Eight bytes hold seven characters and the terminator, and the count returned leaves the
  // terminator out.
  EXPECT_EQ(GetDlgItemText(pane, 108, buffer, sizeof buffer), 7u);
  EXPECT_STREQ(buffer, "Life Fo");
  DestroyWindow(pane);
}

TEST_F(DialogTest, DialogItemIntegersReadTheLeadingNumber)
{
  const HWND pane = PaneCreate(nullptr, "SCBD_CLIENT", main, dialog_proc, 0);
  ASSERT_NE(pane, nullptr);
  struct Case {
    const char* text;
    BOOL is_signed;
    BOOL translated;
    UINT value;
  };
  // Leading blanks and trailing words are accepted, but a minus sign only when signed. The large
  // numbers sit at the limits: 4294967295 is the largest unsigned value, 4294967296 is one too
  // many, and 2147483648 is one past the largest signed value.
  const Case cases[] = {
      {"42", FALSE, TRUE, 42},       {"  -7 lives", TRUE, TRUE, static_cast<UINT>(-7)},
      {"-7", FALSE, FALSE, 0},       {"none", TRUE, FALSE, 0},
      {"4294967295", FALSE, TRUE, 4294967295u}, {"4294967296", FALSE, FALSE, 0},
      {"2147483648", TRUE, FALSE, 0},
  };
  for (const Case& c : cases) {
    SetDlgItemText(pane, 109, c.text);
    // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the comparison.
    BOOL translated = -1;
    EXPECT_EQ(GetDlgItemInt(pane, 109, &translated, c.is_signed), c.value) << c.text;
    EXPECT_EQ(translated, c.translated) << c.text;
  }
  // The value travels as the unsigned 4294967284, and the TRUE flag is what makes it come out as
  // -12.
  SetDlgItemInt(pane, 109, static_cast<UINT>(-12), TRUE);
  char text[16];
  GetDlgItemText(pane, 109, text, sizeof text);
  EXPECT_STREQ(text, "-12");
  DestroyWindow(pane);
}

} // namespace
