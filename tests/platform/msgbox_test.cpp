// Message boxes: their own loop, the focus taken from the owner and given back, the answers, the
// colours their owner gives.
#include <algorithm>
#include <map>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/user/dialog.h"
#include "platform/user/msgbox.h"
#include "platform/user/paint.h"
#include "platform/user/resource.h"
#include "tests/host_screen.h"
#include "ui_fixture.h"

using namespace win;

namespace {

// Fixture for boxes over the main window. MessageBox does not return before it is answered, so the
// answer has to come from the idle hook that its loop calls.
class MessageBoxTest : public MainWindowTest {
protected:
  // Runs the box; while it waits, do is called once, then the box must have ended.
  int run(UINT type, std::function<void()> act, HWND owner_of_box = nullptr)
  {
    int calls = 0;
    // The first idle call acts, and a second one returns false, so a box that ignored its input
    // cannot hang the test.
    test::set_idle_hook([&] {
      if (calls++ > 0)
        return false;
      act();
      return true;
    });
    // A null owner is replaced by main here. Tests that need a box without an owner therefore call
    // MessageBox themselves.
    const int result = MessageBox(owner_of_box ? owner_of_box : main, "Save current game?", nullptr, type);
    test::set_idle_hook(nullptr);
    return result;
  }
};

} // namespace

TEST_F(MessageBoxTest, TheBoxTakesTheFocusFromItsOwnerAndGivesItBack)
{
  const std::initializer_list<UINT> kinds = {WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS};
  std::vector<UINT> while_open;
  bool owner_enabled = true;
  std::optional<test::MessageBoxShown> shown;
  // All of this is looked at before Enter is pressed, since the owner is enabled and the box gone
  // by the time MessageBox returns.
  const int result = run(MB_OK | MB_ICONINFORMATION, [&] {
    while_open = logged_messages(main, kinds);
    owner_enabled = IsWindowEnabled(main);
    shown = test::message_box();
    test::press_key(VK_RETURN);
  });
  EXPECT_EQ(result, IDOK);
  // On opening, the owner loses the focus first and is deactivated after that. Closing runs the
  // other way round, activation and then focus.
  EXPECT_EQ(while_open, (std::vector<UINT>{WM_KILLFOCUS, WM_ACTIVATE}));
  EXPECT_EQ(LOWORD(logged({WM_ACTIVATE}).at(0).wParam), WA_INACTIVE);
  EXPECT_FALSE(owner_enabled);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->owner, main);
  EXPECT_EQ(shown->caption, "Error") << "no caption given: the default one";
  EXPECT_EQ(shown->text, "Save current game?");

  // The log was not cleared in between, so the two messages from the opening stand in front of the
  // two from the closing.
  EXPECT_EQ(logged_messages(main, kinds), (std::vector<UINT>{WM_KILLFOCUS, WM_ACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(GetFocus(), main);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_FALSE(test::message_box().has_value());
  EXPECT_FALSE(IsWindow(shown->box));
}

TEST_F(MessageBoxTest, KeysAndClicksGiveTheButtonsAnswers)
{
  struct Case {
    const char* name;
    UINT type;
    std::function<void()> act;
    int result;
  };
  // A box with only OK answers Esc with IDOK, and one with Cancel answers IDCANCEL. Yes/No has
  // neither button, so Esc must leave it open.
  const Case cases[] = {
      {"OK, Enter", MB_OK, [] { test::press_key(VK_RETURN); }, IDOK},
      {"OK, Esc", MB_OK | MB_ICONHAND, [] { test::press_key(VK_ESCAPE); }, IDOK},
      {"Yes/No, Enter on the first", MB_YESNO | MB_ICONQUESTION, [] { test::press_key(VK_RETURN); }, IDYES},
      {"Yes/No, second default", MB_YESNO | MB_DEFBUTTON2, [] { test::press_key(VK_RETURN); }, IDNO},
      {"Yes/No, its mnemonic", MB_YESNO, [] { test::press_key('N'); }, IDNO},
      {"Yes/No, Esc does nothing",
       MB_YESNO,
       [] {
         // If Esc closed the box, Y would come too late and the result would not be IDYES.
         test::press_key(VK_ESCAPE);
         test::press_key('Y');
       },
       IDYES},
      {"Yes/No, Right then Space",
       MB_YESNO,
       [] {
         // The focus starts on Yes; Right moves it to No, and Space presses the button that has
         // it.
         test::press_key(VK_RIGHT);
         test::press_key(VK_SPACE);
       },
       IDNO},
      {"Retry/Cancel, Esc", MB_RETRYCANCEL | MB_ICONEXCLAMATION, [] { test::press_key(VK_ESCAPE); }, IDCANCEL},
      {"Retry/Cancel, a click on Retry", MB_RETRYCANCEL, [] { test::click_message_box_button(IDRETRY); }, IDRETRY},
      {"Yes/No, a click on No", MB_YESNO, [] { test::click_message_box_button(IDNO); }, IDNO},
  };
  for (const Case& c : cases)
    EXPECT_EQ(run(c.type, c.act), c.result) << c.name;
}

TEST_F(MessageBoxTest, TheOwnerGetsNoInputWhileTheBoxIsOpen)
{
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  run(MB_OK, [&] {
    // The point lies 2 pixels inside the owner's client area. Enter then closes the box, and
    // neither the click nor the key may appear in the owner's log.
    test::click({origin.x + 2, origin.y + 2});
    test::press_key(VK_RETURN);
  });
  EXPECT_TRUE(logged_messages(main, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN}).empty());
}

TEST_F(MessageBoxTest, ASystemModalBoxWithoutOwnerDisablesEveryWindowAndTheHostsFocusReturnsToIt)
{
  // A second window is needed to show that the box disables more than just the main one. SW_SHOWNA
  // shows it without activating it.
  const HWND popup = make_popup(main, {150, 150, 250, 200});
  ShowWindow(popup, SW_SHOWNA);
  bool main_enabled = true;
  bool popup_enabled = true;
  HWND active_after_return = nullptr;
  int calls = 0;
  // The host loses and regains the focus in the first call, and the result is read in the second,
  // once the box's loop has run in between. Enter then closes the box.
  test::set_idle_hook([&] {
    switch (calls++) {
    case 0:
      main_enabled = IsWindowEnabled(main);
      popup_enabled = IsWindowEnabled(popup);
      test::host_focus(false);
      test::host_focus(true);
      return true;
    case 1:
      active_after_return = GetActiveWindow();
      test::press_key(VK_RETURN);
      return true;
    default:
      return false;
    }
  });
  // Cleared just before the box opens, so the two WM_ACTIVATEAPP counted below are the one for
  // losing the host's focus and the one for getting it back.
  clear_log();
  EXPECT_EQ(MessageBox(nullptr, "Cannot load string.", "Quimbalt", MB_SYSTEMMODAL | MB_ICONHAND), IDOK);
  test::set_idle_hook(nullptr);
  EXPECT_FALSE(main_enabled);
  EXPECT_FALSE(popup_enabled);
  EXPECT_NE(active_after_return, main);
  // The variable starts as null, so this also fails if the hook never reached its second call.
  EXPECT_NE(active_after_return, nullptr);
  EXPECT_EQ(logged_messages(main, {WM_ACTIVATEAPP}).size(), 2u);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_TRUE(IsWindowEnabled(popup));
}

TEST_F(MessageBoxTest, ABoxWithoutAnyWindowOpensItsOwn)
{
  DestroyWindow(main);
  std::optional<test::MessageBoxShown> shown;
  int calls = 0;
  test::set_idle_hook([&] {
    if (calls++ > 0)
      return false;
    shown = test::message_box();
    test::press_key(VK_ESCAPE);
    return true;
  });
  EXPECT_EQ(MessageBox(nullptr, "Unable to run Quimbalt.", "Error:", MB_RETRYCANCEL), IDCANCEL);
  test::set_idle_hook(nullptr);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->caption, "Error:");
  int w = 0;
  int h = 0;
  // The box was the only window. An empty frame therefore means that nothing is left on the screen
  // after it.
  EXPECT_TRUE(test::composed_frame(&w, &h).empty()) << "its window went with it";
}

TEST_F(MessageBoxTest, BoxesAnswerAfterADialogHasBeenMade)
{
  const DialogTemplate pane{"", WS_POPUP, 40, 20, nullptr, 0, {}};
  ASSERT_TRUE(RegisterDialogResource("PANE", pane));
  // The dialog is modeless and destroyed at once, without a loop of its own. What counts is that
  // boxes opened later still take both a click and a key.
  const HWND dialog = CreateDialogParam(nullptr, "PANE", main, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  ASSERT_NE(dialog, nullptr);
  DestroyWindow(dialog);
  EXPECT_EQ(run(MB_YESNO, [] { test::click_message_box_button(IDNO); }), IDNO);
  EXPECT_EQ(run(MB_OK, [] { test::press_key(VK_RETURN); }), IDOK);
}

// The owner's answer to WM_CTLCOLORMSGBOX colours the box: its brush the background, the text
// colour the text and, in opaque mode, the background colour behind the text.
TEST_F(MessageBoxTest, TheOwnersControlColourAnswerPaintsTheBox)
{
  // Pixels of the composed frame are 0xRRGGBB, whereas a COLORREF holds red in its low byte.
  // RGB(255, 255, 0) is 0x00FFFF as a COLORREF and shows up in the frame as YELLOW.
  constexpr uint32_t NAVY = 0x000080;
  constexpr uint32_t YELLOW = 0xFFFF00;
  constexpr uint32_t RED = 0xFF0000;
  constexpr uint32_t FACE = 0xC0C0C0;
  struct Case {
    const char* what;
    bool answers;
    int mode;
    uint32_t face;
    bool red_behind_text;
  };
  // In the last case the handler notes the question but returns before it sets anything, so its
  // mode has no effect and the box must show the system's face colour.
  const Case cases[] = {
      {"transparent text on the owner's brush", true, TRANSPARENT, NAVY, false},
      {"opaque text on its background colour", true, OPAQUE, NAVY, true},
      {"the owner's default answer", false, OPAQUE, FACE, false},
  };
  // One brush serves all the cases. The handler only lends it to the box, so it is deleted after
  // the loop, when no box can paint with it any more.
  const HBRUSH navy = CreateSolidBrush(RGB(0, 0, 0x80));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<HDC, HWND>> asked;
    handler = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      if (hwnd != main || message != WM_CTLCOLORMSGBOX)
        return std::nullopt;
      // Noted before the answer is decided, so the third case also proves that the owner was
      // asked. wParam carries the device context and lParam the box.
      asked.emplace_back(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
      if (!c.answers)
        return std::nullopt;
      const auto hdc = reinterpret_cast<HDC>(wParam);
      SetTextColor(hdc, RGB(255, 255, 0));
      SetBkMode(hdc, c.mode);
      SetBkColor(hdc, RGB(255, 0, 0));
      return reinterpret_cast<LRESULT>(navy);
    };
    HWND box = nullptr;
    std::map<uint32_t, int> colours;
    run(MB_OK, [&] {
      box = test::message_box()->box;
      RECT host{};
      GetWindowRect(main, &host);
      RECT client{};
      GetClientRect(box, &client);
      POINT origin{0, 0};
      // Turns the box's client corner into screen coordinates; taking off the host's corner then
      // gives the place in the frame. With origin (120, 90), host (100, 50) and w = 640, client
      // pixel (2, 2) is row 42, column 22, so index 42 * 640 + 22 = 26902.
      ClientToScreen(box, &origin);
      int w = 0;
      int h = 0;
      const std::vector<uint32_t> frame = test::composed_frame(&w, &h);
      // The band above the button row: margin and text.
      for (LONG y = 2; y < client.bottom - 40; ++y)
        for (LONG x = 2; x < client.right - 2; ++x)
          colours[frame.at(static_cast<size_t>(origin.y + y - host.top) * w + (origin.x + x - host.left)) & 0xFFFFFF]++;
      test::press_key(VK_RETURN);
    });
    // The handler refers to variables of this round and must not outlive them.
    handler = nullptr;
    ASSERT_FALSE(asked.empty());
    EXPECT_NE(asked.front().first, nullptr) << "a device context of the box";
    EXPECT_EQ(asked.front().second, box);
    // The background covers more pixels than the text, so the most frequent colour is the face.
    // Red may turn up only in the opaque case, in the cells behind the letters.
    const auto most = std::max_element(colours.begin(), colours.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(most->first, c.face);
    EXPECT_EQ(colours.count(YELLOW) > 0, c.answers) << "the text in the owner's colour";
    EXPECT_EQ(colours.count(RED) > 0, c.red_behind_text);
  }
  DeleteObject(navy);
}

// Out of GDI memory: no device context can be had. A paint still ends (or it would come back
// forever), with no context and no erasing, and a box still shows in the system's colours and
// answers.
TEST_F(MessageBoxTest, WithoutDeviceContextsPaintsEndAndABoxStillAnswers)
{
  // Switched on only after the fixture has made its window. The two calls below make sure that the
  // failure is really in force before anything is concluded from it.
  test::set_device_context_creation_fails(true);
  EXPECT_EQ(GetDC(main), nullptr);
  EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);

  std::vector<HDC> painted_on;
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (hwnd != main || message != WM_PAINT)
      return std::nullopt;
    PAINTSTRUCT ps;
    // The handler does not stop at the null context but calls EndPaint as usual, which returns
    // false here.
    painted_on.push_back(BeginPaint(hwnd, &ps));
    EXPECT_EQ(ps.hdc, nullptr);
    EXPECT_FALSE(EndPaint(hwnd, &ps));
    return 0;
  };
  InvalidateRect(main, nullptr, TRUE);
  test::pump_messages();
  // Exactly one null entry: the window was painted once and WM_PAINT did not come back.
  // InvalidateRect asked for erasing, yet no WM_ERASEBKGND may follow, as that message needs a
  // context to erase on.
  EXPECT_EQ(painted_on, std::vector<HDC>{nullptr});
  EXPECT_TRUE(logged({WM_ERASEBKGND}).empty());
  handler = nullptr;

  std::optional<test::MessageBoxShown> shown;
  const int result = run(MB_OKCANCEL, [&] {
    shown = test::message_box();
    test::press_key(VK_ESCAPE);
  });
  EXPECT_EQ(result, IDCANCEL);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->text, "Save current game?");
  EXPECT_TRUE(logged({WM_CTLCOLORMSGBOX}).empty()) << "no context to ask the owner's colours on";

  // The switch is not tied to this test's variables, so it is turned off by hand. The GetDC after
  // it shows that contexts can be had again.
  test::set_device_context_creation_fails(false);
  const HDC hdc = GetDC(main);
  EXPECT_NE(hdc, nullptr);
  ReleaseDC(main, hdc);
}

// A box over an ownerless window without a caption (a status box shown while a program works):
// the status box has the host's surface, too small for the box, so the box takes the surface
// while it is open and gives it back; its button must take the click, not what lies below.
TEST_F(MessageBoxTest, ABoxOverAnOwnerlessStatusBoxIsShownWholeAndTakesClicksOnItsButtons)
{
  DestroyWindow(main);
  main = nullptr;
  ASSERT_TRUE(RegisterDialogResource("STATUS", {"", WS_POPUP | WS_DLGFRAME, 147, 31, nullptr, 0, {}}));
  const HWND status = CreateDialogParam(nullptr, "STATUS", nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  ASSERT_NE(status, nullptr);
  ShowWindow(status, SW_SHOW);
  // Checked before any box opens; otherwise the same check after each box could not show that the
  // surface was given back.
  EXPECT_TRUE(screen_is_window(status));
  struct Case {
    UINT type;
    int button;
  };
  for (const Case c : {Case{MB_OK | MB_TASKMODAL, IDOK}, Case{MB_YESNO | MB_TASKMODAL, IDNO}, Case{MB_RETRYCANCEL, IDCANCEL}}) {
    int calls = 0;
    bool box_whole = false;
    test::set_idle_hook([&] {
      // calls is raised here, so it is 1 in the first round, which looks and clicks. Three more
      // idle calls are allowed to pass without input before the hook returns false.
      if (calls++ > 3)
        return false;
      if (calls == 1) {
        // The first half guards the second: with no box open there is nothing to read a handle
        // from. The check has to come before the click, which closes the box.
        box_whole = test::message_box() && screen_is_window(test::message_box()->box);
        test::click_message_box_button(c.button);
      }
      return true;
    });
    EXPECT_EQ(MessageBox(nullptr, "Unable to read from CD.", "Installation Error:", c.type), c.button) << c.type;
    test::set_idle_hook(nullptr);
    EXPECT_TRUE(box_whole) << c.type;
    // The ownerless box may have disabled the status box while it was open. Each round must leave
    // it enabled and on the screen, since the next one starts from there.
    EXPECT_TRUE(IsWindowEnabled(status));
    EXPECT_TRUE(screen_is_window(status)) << "the status box is seen again";
  }
  DestroyWindow(status);
}
