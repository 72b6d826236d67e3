// Menus and accelerators: WM_INITMENU before every command, greyed items, check marks, and the
// menu bar under a window that covers the strip.
#include "game_menu.h"
#include "platform/gdi/dc.h"
#include "platform/user/paint.h"
#include "ui_fixture.h"

using namespace win;

namespace {

// Halves round down, so {10, 20, 50, 40} as left, top, right and bottom gives (30, 30). In a
// rectangle that is not empty the point is inside and can be clicked.
POINT centre_of(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Fixture with a main window that carries menu resource 2, plus the accelerator table of the same
// number. The tests feed input through the test helpers, let run_loop() handle it, and then
// compare the logged messages.
class MenuTest : public UiTest {
protected:
  void SetUp() override
  {
    UiTest::SetUp();
    ASSERT_TRUE(game_menu::register_resources());
    menu = LoadMenu(nullptr, MAKEINTRESOURCE(2));
    accelerators = LoadAccelerators(nullptr, MAKEINTRESOURCE(2));
    main = make_main(menu);
    // Messages left over from creating the window are handled first and then wiped from the log,
    // so a test counts only what its own input causes.
    run_loop();
    clear_log();
  }

  // The program's loop: accelerators first, then the window procedures.
  void run_loop()
  {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // A translated key has already been sent on as WM_INITMENU and perhaps WM_COMMAND.
      // Dispatching it too would also give the window a WM_KEYDOWN for it.
      if (TranslateAccelerator(main, accelerators, &msg))
        continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  // Each WM_INITMENU as 0, each command as its id.
  std::vector<int> menu_traffic() const
  {
    // Only the low word of wParam is the command id; for an accelerator the high word is 1. With
    // LOWORD, F2 and a click on the item both come out as 4000.
    std::vector<int> traffic;
    for (const Logged& l : logged({WM_INITMENU, WM_COMMAND}))
      traffic.push_back(l.message == WM_INITMENU ? 0 : LOWORD(l.wParam));
    return traffic;
  }

  // Lets a modal loop that waits for more input end with Esc presses.
  void close_menus_when_idle()
  {
    // The counter lives in the closure, hence mutable. Calls with presses at 0 to 4 each press
    // Esc, five in all, and the sixth returns false, so a menu that will not close cannot keep the
    // test waiting forever.
    test::set_idle_hook([presses = 0]() mutable {
      if (presses++ > 4)
        return false;
      test::press_key(VK_ESCAPE);
      return true;
    });
  }

  HMENU menu = nullptr;
  HACCEL accelerators = nullptr;
  HWND main = nullptr;
};

} // namespace

TEST_F(MenuTest, EveryWayToACommandSendsWmInitMenuFirstAndAGreyedItemSendsNothing)
{
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<int> traffic;
  };
  // The 0 in front of each command is the WM_INITMENU that must precede it. A lone 0 means that
  // the menu was announced but the item was greyed, so no command followed.
  const std::vector<Case> cases = {
      {"mouse", [&] { test::choose_menu_item(main, 4000); }, {0, 4000}},
      {"mouse, sub-popup", [&] { test::choose_menu_item(main, 4008); }, {0, 4008}},
      {"accelerator", [] { test::press_key(VK_F2); }, {0, 4000}},
      {"accelerator with Ctrl",
       [] {
         test::key(VK_CONTROL, true);
         test::press_key(VK_F4);
         test::key(VK_CONTROL, false);
       },
       {0, 4006}},
      {"accelerator of a greyed item", [] { test::press_key(VK_F5); }, {0}},
      {"mouse on a greyed item", [&] { test::choose_menu_item(main, 4001); }, {0}},
      {"Alt and a mnemonic",
       [] {
         // Alt is held only for G, which opens the popup. N then picks the item as a bare letter,
         // because the menu has the keyboard by that time.
         test::key(VK_MENU, true);
         test::press_key('G');
         test::key(VK_MENU, false);
         test::press_key('N');
       },
       {0, 4000}},
      {"F10, Down, Enter",
       [] {
         // Down opens the popup with its first item already selected, so Enter gives 4000 without
         // another arrow key.
         test::press_key(VK_F10);
         test::press_key(VK_DOWN);
         test::press_key(VK_RETURN);
       },
       {0, 4000}},
      {"Alt alone, Right twice, Down, Down, Enter",
       [] {
         test::press_key(VK_MENU);
         test::press_key(VK_RIGHT);
         test::press_key(VK_RIGHT);
         test::press_key(VK_DOWN);
         test::press_key(VK_DOWN);
         test::press_key(VK_RETURN);
       },
       {0, 4020}}, // the second Down passes the separator
      {"Alt, a mnemonic, Right into the sub-popup, Enter",
       [] {
         test::press_key(VK_MENU);
         test::press_key('O');
         test::press_key(VK_RIGHT);
         test::press_key(VK_RETURN);
       },
       {0, 4007}},
      {"Esc closes the popup, then the menu",
       [] {
         // F10 causes the first 0. After both Esc presses the menu is closed, so F2 is an
         // accelerator again and brings a WM_INITMENU of its own, then 4000.
         test::press_key(VK_F10);
         test::press_key(VK_DOWN);
         test::press_key(VK_ESCAPE);
         test::press_key(VK_ESCAPE);
         test::press_key(VK_F2);
       },
       {0, 0, 4000}},
  };
  for (const Case& c : cases) {
    clear_log();
    // Installed anew for each case, so its count of presses starts at zero. It must be there
    // before run_loop(), as the input may start a menu loop that would otherwise wait for more.
    close_menus_when_idle();
    c.act();
    run_loop();
    test::set_idle_hook(nullptr);
    EXPECT_EQ(menu_traffic(), c.traffic) << c.name;
  }
}

TEST_F(MenuTest, WmInitMenuCanGreyTheItemThatAnAcceleratorWouldChoose)
{
  // The greying happens while WM_INITMENU is being handled, so F2 gives no command only if the
  // item's state is looked up after that message. Returning nullopt leaves the message to its
  // normal handling.
  handler = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_INITMENU)
      EnableMenuItem(reinterpret_cast<HMENU>(wParam), 4000, MF_GRAYED);
    return std::nullopt;
  };
  test::press_key(VK_F2);
  run_loop();
  EXPECT_EQ(menu_traffic(), (std::vector<int>{0}));
  // Keys that no entry knows go on to the window.
  clear_log();
  // The menu is not even announced for such a key: no WM_INITMENU, and exactly one WM_KEYDOWN for
  // the window.
  test::press_key(VK_F6);
  run_loop();
  EXPECT_TRUE(menu_traffic().empty());
  EXPECT_EQ(logged({WM_KEYDOWN}).size(), 1u);
}

TEST_F(MenuTest, AMenuThatIsReplacedWhileOpenEndsTheTracking)
{
  constexpr UINT SWITCH_MENU = WM_USER + 1;
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != SWITCH_MENU)
      return std::nullopt;
    // SetMenu does not destroy the menu it replaces. The old handle is therefore read first and
    // destroyed only once the window has let go of it.
    const HMENU old = GetMenu(hwnd);
    SetMenu(hwnd, LoadMenu(nullptr, MAKEINTRESOURCE(2)));
    DestroyMenu(old);
    return 0;
  };
  const RECT bar = test::menu_bar_item_rect(main, 0);
  int idle_calls = 0;
  // The first idle call comes with the popup open and posts the switch, which the menu's own loop
  // then dispatches. The later steps run only if tracking goes on after that: a click that could
  // choose 4000, then Esc presses until the count reaches 6.
  test::set_idle_hook([&] {
    const std::optional<RECT> item = test::open_menu_item_rect(4000);
    switch (idle_calls++) {
    case 0:
      EXPECT_TRUE(item.has_value());
      PostMessage(main, SWITCH_MENU, 0, 0);
      return true;
    case 1:
      test::click(centre_of(*item));
      return true;
    default:
      test::press_key(VK_ESCAPE);
      return idle_calls < 6;
    }
  });
  test::click(centre_of(bar));
  run_loop();
  test::set_idle_hook(nullptr);
  // One call means that the loop never waited for input again after the switch. The traffic below
  // confirms that no command came out of the destroyed menu.
  EXPECT_EQ(idle_calls, 1) << "the loop ended when the menu went";
  EXPECT_EQ(menu_traffic(), (std::vector<int>{0}));
}

TEST_F(MenuTest, ItemsKeepTheirCheckMarksAndGreyingByCommandAndByPosition)
{
  EXPECT_EQ(GetMenuState(menu, 4007, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  // CheckMenuItem and EnableMenuItem return the state from before the call, so each of these lines
  // checks the old state and sets the new one. The GetMenuState after it reads the result.
  EXPECT_EQ(CheckMenuItem(menu, 4007, MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(CheckMenuItem(menu, 4009, MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(menu, 4009, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(EnableMenuItem(menu, 4001, MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(GetMenuState(menu, 4001, MF_BYCOMMAND), 0u);
  // An id that is not in the menu gives -1, seen here as an unsigned value. It has every flag bit
  // set, so it must be compared whole and not masked.
  EXPECT_EQ(GetMenuState(menu, 4999, MF_BYCOMMAND), 0xFFFFFFFFu);
  const HMENU options = GetSubMenu(menu, 1);
  // For an item that opens a popup the low byte holds the flags and the next byte the number of
  // items in that popup. Three items give 0x300, with MF_POPUP 0x310.
  EXPECT_EQ(GetMenuState(options, 0, MF_BYPOSITION), MF_POPUP | (3u << 8));
  EXPECT_EQ(GetMenuState(options, 2, MF_BYPOSITION), MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemCount(menu), 3);

  // A menu switched away and destroyed leaves the window without one.
  ASSERT_TRUE(SetMenu(main, nullptr));
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_EQ(GetMenu(main), nullptr);
  RECT client{};
  GetClientRect(main, &client);
  EXPECT_EQ(client.bottom, 416);
}

TEST_F(MenuTest, AWindowOverTheStripHidesTheMenuBarAndTakesItsClicks)
{
  RECT window{};
  GetWindowRect(main, &window);
  POINT client{0, 0};
  ClientToScreen(main, &client);
  ASSERT_TRUE(test::menu_bar_visible(main));
  int w = 0;
  int h = 0;
  // Samples one pixel of the strip, 3 rows above the client area and 5 columns from the right
  // edge, where a popup 100 wide at the left does not reach. The frame's first row is taken to be
  // the window's top; the mask drops the top byte.
  const auto strip_colour = [&] {
    const std::vector<uint32_t> frame = test::composed_frame(&w, &h);
    return frame[static_cast<size_t>(client.y - window.top - 3) * w + (w - 5)] & 0xFFFFFF;
  };
  EXPECT_EQ(strip_colour(), 0xC0C0C0u);

  // A popup over half the strip leaves part of the bar to be seen.
  const HWND half = make_popup(main, {window.left, window.top, window.left + 100, client.y});
  ShowWindow(half, SW_SHOWNA);
  EXPECT_TRUE(test::menu_bar_visible(main));
  DestroyWindow(half);

  const HWND cover = make_popup(main, {window.left, window.top, window.right, client.y});
  ShowWindow(cover, SW_SHOWNA);
  // The cover is painted directly, without waiting for WM_PAINT. RGB(255, 0, 0) is 0x0000FF as a
  // COLORREF, but the composed frame keeps red in the high byte, hence 0xFF0000 below.
  const HDC dc = GetDC(cover);
  RECT all{0, 0, window.right - window.left, client.y - window.top};
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &all, red);
  ReleaseDC(cover, dc);
  EXPECT_FALSE(test::menu_bar_visible(main));
  EXPECT_EQ(strip_colour(), 0xFF0000u);
  // Showing and painting the cover may have left messages behind. They are drained and forgotten
  // here, so the single WM_LBUTTONDOWN counted below can only come from the click.
  run_loop();
  clear_log();
  test::click(centre_of(test::menu_bar_item_rect(main, 0)));
  run_loop();
  EXPECT_TRUE(logged({WM_INITMENU}).empty());
  EXPECT_EQ(logged_messages(cover, {WM_LBUTTONDOWN}).size(), 1u);

  DestroyWindow(cover);
  EXPECT_TRUE(test::menu_bar_visible(main));
  EXPECT_EQ(strip_colour(), 0xC0C0C0u);
}
