// Windows and the queue: creation and destruction order, geometry, show states, the queue's order.
#include <functional>
#include <string>

#include "ui_fixture.h"

#include "platform/user/paint.h"

using namespace win;

namespace {

// MF_END marks the last item of a level: the first one ends the menu bar, the second the File
// popup.
constexpr MenuTemplateItem small_menu[] = {
    {MF_POPUP | MF_END, 0, "&File"},
    {MF_END, 100, "E&xit"},
};

bool same(const RECT& a, const RECT& b)
{
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST_F(UiTest, CreationSendsItsMessagesInOrderAndTheMenuStripLiesAboveTheClientArea)
{
  // Registered in capitals and loaded in small letters, so the test also needs resource names to
  // match without regard to case.
  ASSERT_TRUE(RegisterMenuResource("SMALL", small_menu));
  const HWND hwnd = make_main(LoadMenu(nullptr, "small"));
  EXPECT_EQ(logged_messages(hwnd, {WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}),
            (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));

  RECT window{};
  RECT client{};
  ASSERT_TRUE(GetWindowRect(hwnd, &window));
  ASSERT_TRUE(GetClientRect(hwnd, &client));
  // Right and bottom are position plus size: 100 + 496 = 596 and 80 + 416 = 496.
  EXPECT_TRUE(same(window, {100, 80, 596, 496}));
  // The menu strip is whatever the client area lacks of the window's height of 416. The client
  // width is the full 496, so the window has no side borders, and the client origin lies exactly
  // one strip below the window's top.
  const LONG strip = 416 - client.bottom;
  EXPECT_GT(strip, 10);
  EXPECT_EQ(client.right, 496);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  EXPECT_EQ(origin.x, 100);
  EXPECT_EQ(origin.y, 80 + strip);

  // A child's position is in its parent's client coordinates.
  const HWND child = CreateWindow("TestWindow", "", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, hwnd, nullptr, nullptr, nullptr);
  RECT child_rect{};
  GetWindowRect(child, &child_rect);
  // The child's offset is added to the client origin (100, 80 + strip): left 100 + 10 = 110, top
  // 80 + strip + 20 = 100 + strip. Its size of 30 x 40 then gives the right and bottom edges.
  EXPECT_TRUE(same(child_rect, {110, 100 + strip, 140, 140 + strip}));
  EXPECT_EQ(GetParent(child), hwnd);
}

TEST_F(UiTest, AWindowThatRefusesItsCreationIsNotMade)
{
  // A window also goes when its procedure destroys it at any step of its creation.
  struct Case {
    UINT refusing_message;
    LRESULT answer;
    // WM_DESTROY is expected once creation has got past WM_NCCREATE. A window refused at
    // WM_NCCREATE goes without it.
    bool destroy_sent;
    bool destroys_itself;
  };
  // The first two cases refuse by their answer: 0 to WM_NCCREATE, -1 to WM_CREATE. The last three
  // answer 0, which would let creation go on, so there it is the DestroyWindow call alone that
  // makes CreateWindow fail.
  for (const Case c : {Case{WM_NCCREATE, 0, false, false}, Case{WM_CREATE, -1, true, false},
                       Case{WM_CREATE, 0, true, true}, Case{WM_SIZE, 0, true, true},
                       Case{WM_SHOWWINDOW, 0, true, true}}) {
    log.clear();
    // The handler captures the loop's case by reference, so it is set anew in each round.
    handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message != c.refusing_message)
        return std::nullopt;
      if (c.destroys_itself)
        DestroyWindow(hwnd);
      return c.answer;
    };
    // WS_VISIBLE makes creation show the window as well; the WM_SHOWWINDOW case depends on it.
    const HWND hwnd =
        CreateWindow("TestWindow", "x", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(hwnd, nullptr);
    // The count also shows that a window which destroyed itself during creation is not destroyed a
    // second time when CreateWindow gives up.
    EXPECT_EQ(logged({WM_DESTROY}).size(), c.destroy_sent ? 1u : 0u) << c.refusing_message;
  }
}

TEST_F(UiTest, DestroyingAWindowDestroysItsOwnedPopupsFirstThenItselfBeforeItsChildren)
{
  const HWND main = make_main();
  const HWND popup = make_popup(main, {120, 100, 220, 200});
  const HWND child = CreateWindow("TestWindow", "", WS_CHILD, 0, 0, 5, 5, main, nullptr, nullptr, nullptr);
  // Drops the creation messages, so that what follows holds only the results of DestroyWindow.
  log.clear();
  EXPECT_TRUE(DestroyWindow(main));
  // One call on the main window takes all three down. The owned popup goes first, and the main
  // window gets its WM_DESTROY while its child still exists.
  const std::vector<Logged> destroys = logged({WM_DESTROY});
  ASSERT_EQ(destroys.size(), 3u);
  EXPECT_EQ(destroys[0].hwnd, popup);
  EXPECT_EQ(destroys[1].hwnd, main);
  EXPECT_EQ(destroys[2].hwnd, child);
  // A handle that has been destroyed stays a harmless value: the calls here fail with FALSE, and
  // nothing is queued for it.
  for (HWND gone : {main, popup, child}) {
    EXPECT_FALSE(IsWindow(gone));
    RECT r{};
    EXPECT_FALSE(GetWindowRect(gone, &r));
    EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
  }
}

TEST_F(UiTest, TheQueueGivesPostedMessagesThenInputThenQuitThenPaint)
{
  const HWND hwnd = make_main();
  // Empties the queue of what creating and showing the window left there, its first paint
  // included, so the order below holds only what this test adds.
  test::pump_messages();
  // The paint, quit, key and posted messages are caused in nearly the reverse of the expected
  // order, so the result can come only from the queue's own ranking and not from the order of the
  // calls.
  InvalidateRect(hwnd, nullptr, FALSE);
  PostQuitMessage(3);
  test::press_key('A');
  PostMessage(hwnd, WM_USER + 1, 7, 8);
  // A message posted to no window is still found by the loop, whose filter window is null, and
  // keeps its place behind the one posted before it.
  PostMessage(nullptr, WM_USER + 2, 0, 0);

  MSG msg{};
  std::vector<UINT> order;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    order.push_back(msg.message);
    // WM_PAINT stands for an invalid area and is not used up by PM_REMOVE. Without validating the
    // window the loop would get it again and never end.
    if (msg.message == WM_PAINT)
      ValidateRect(msg.hwnd, nullptr);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_KEYDOWN, WM_KEYUP, WM_QUIT, WM_PAINT}));
}

TEST_F(UiTest, FilteredLoopsNeverSeeTheQuitMessage)
{
  const HWND hwnd = make_main();
  test::pump_messages();
  PostQuitMessage(0);
  PostMessage(hwnd, WM_USER, 0, 0);
  PostMessage(hwnd, WM_USER + 5, 0, 0);
  MSG msg{};
  // The range from WM_USER + 5 to WM_USER + 5 passes over the WM_USER posted earlier, which stays
  // queued for the next call.
  ASSERT_TRUE(PeekMessage(&msg, hwnd, WM_USER + 5, WM_USER + 5, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 5u);
  ASSERT_TRUE(PeekMessage(&msg, hwnd, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER);
  // The quit is pending all this time, yet a call filtered by window reports an empty queue. A
  // loop that filters by window must therefore not wait for WM_QUIT to end it.
  EXPECT_FALSE(PeekMessage(&msg, hwnd, 0, 0, PM_NOREMOVE));
  // Without a filter the quit comes through, and GetMessage says so by returning FALSE while still
  // filling in the message.
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(UiTest, RegisteredMessagesAndPropertiesIgnoreCase)
{
  const UINT id = RegisterWindowMessage("QuimbaltUniqueMsgString");
  // Registered messages are numbered from 0xC000 up, and 0 means failure, as for the empty name
  // below.
  EXPECT_GE(id, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage("QUIMBALTUNIQUEMSGSTRING"), id);
  EXPECT_NE(RegisterWindowMessage("BLDToolbarMessage"), id);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);

  const HWND hwnd = make_main();
  // Only the address of this local matters, as a value that can be recognised when the property is
  // read back.
  int brush = 0;
  ASSERT_TRUE(SetProp(hwnd, "BLDPROPHBRUSH", &brush));
  EXPECT_EQ(GetProp(hwnd, "bldprophbrush"), &brush);
  // RemoveProp hands back the stored value, here under a third spelling of the name, and the
  // property is gone afterwards.
  EXPECT_EQ(RemoveProp(hwnd, "BldPropHBrush"), &brush);
  EXPECT_EQ(GetProp(hwnd, "BLDPROPHBRUSH"), nullptr);
}

TEST_F(UiTest, RegisteredMessagesEndAt0xFFFF)
{
  const UINT first = RegisterWindowMessage("QuimbaltUniqueMsgString");
  UINT last = first;
  // The range 0xC000 to 0xFFFF holds 0x4000 numbers. The loop offers up to 0x4001 new names, so
  // the numbers run out even if the first name took 0xC000.
  for (int i = 0; i <= 0x4000; ++i) {
    const UINT id = RegisterWindowMessage(("name " + std::to_string(i)).c_str());
    if (id == 0)
      break;
    last = id;
  }
  EXPECT_EQ(last, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessage("one name more"), 0u);
  EXPECT_EQ(RegisterWindowMessage("quimbaltuniquemsgstring"), first) << "names already known keep their number";
  // Numbers are given out one after another: "name 0" got first + 1, so "name 7" got first + 8. A
  // full table still finds it, in capitals too.
  EXPECT_EQ(RegisterWindowMessage("NAME 7"), first + 8);
}

TEST_F(UiTest, MaximizedAndMinimizedStatesKeepTheRestoredRectangle)
{
  const HWND hwnd = make_main();
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);

  ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  RECT r{};
  GetWindowRect(hwnd, &r);
  EXPECT_TRUE(IsZoomed(hwnd));
  EXPECT_TRUE(same(r, desktop));
  WINDOWPLACEMENT wp{};
  ASSERT_TRUE(GetWindowPlacement(hwnd, &wp));
  EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
  // The normal position is kept relative to the desktop's corner, while GetWindowRect gives screen
  // coordinates, hence the subtraction.
  EXPECT_TRUE(same(wp.rcNormalPosition, {100 - desktop.left, 80 - desktop.top, 596 - desktop.left, 496 - desktop.top}));
  // The 22-byte record of the 16-bit interface says the same, and is refused without its length.
  WINDOWPLACEMENT16 narrow{};
  // The length is still zero here, so the call is refused; setting it to the size of the record
  // makes the same call work.
  EXPECT_FALSE(GetWindowPlacement(hwnd, &narrow));
  narrow.length = sizeof narrow;
  ASSERT_TRUE(GetWindowPlacement(hwnd, &narrow));
  EXPECT_EQ(narrow.showCmd, SW_SHOWMAXIMIZED);
  EXPECT_EQ(narrow.rcNormalPosition.left, 100 - desktop.left);
  EXPECT_EQ(narrow.rcNormalPosition.bottom, 496 - desktop.top);

  // Minimized from maximized, a restore gives the maximized window back; the next one the normal.
  ShowWindow(hwnd, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(hwnd));
  ShowWindow(hwnd, SW_RESTORE);
  EXPECT_TRUE(IsZoomed(hwnd));
  ShowWindow(hwnd, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(hwnd));
  GetWindowRect(hwnd, &r);
  EXPECT_TRUE(same(r, {100, 80, 596, 496}));

  // OpenIcon restores only a minimized window.
  EXPECT_FALSE(OpenIcon(hwnd));
  ShowWindow(hwnd, SW_MINIMIZE);
  EXPECT_TRUE(OpenIcon(hwnd));
  EXPECT_FALSE(IsIconic(hwnd));
  EXPECT_EQ(GetActiveWindow(), hwnd);

  // Placing a maximized window changes where it returns to, not where it is.
  ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  // The size given is 300 x 200 at (10, 20), so the later restore must give right 10 + 300 = 310
  // and bottom 20 + 200 = 220.
  SetWindowPos(hwnd, nullptr, 10, 20, 300, 200, SWP_NOZORDER);
  GetWindowRect(hwnd, &r);
  EXPECT_TRUE(same(r, desktop));
  ShowWindow(hwnd, SW_RESTORE);
  GetWindowRect(hwnd, &r);
  EXPECT_TRUE(same(r, {10, 20, 310, 220}));
}

// Restored by the window manager, a maximized window comes back to its normal rectangle: not to
// the one the window manager kept from when the layer gave it the desktop's size, nor moved by
// where the window manager put it while maximized.
TEST_F(UiTest, TheWindowManagersRestoreGivesTheNormalRectangleBack)
{
  const HWND hwnd = make_main();
  struct Case {
    const char* how;
    std::function<void()> maximize;
  };
  // Both cases use the same window: the second starts from the normal rectangle that the first
  // one's restore must have brought back.
  const Case cases[] = {
      {"by the program", [&] { ShowWindow(hwnd, SW_SHOWMAXIMIZED); }},
      {"by the window manager", [] { test::host_maximize_button(true, {0, 19, 800, 600}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    c.maximize();
    test::pump_messages();
    EXPECT_TRUE(IsZoomed(hwnd));
    // Cleared after maximizing, so that the WM_SIZE looked for at the end can come only from the
    // restore.
    clear_log();
    // The rectangle offered here measures 600 x 400 at (1, 20). It differs from the normal one in
    // place and size, so taking it over would show in the checks below.
    test::host_maximize_button(false, {1, 20, 601, 420});
    test::pump_messages();
    EXPECT_FALSE(IsZoomed(hwnd));
    RECT r{};
    GetWindowRect(hwnd, &r);
    EXPECT_TRUE(same(r, {100, 80, 596, 496})) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    int width = 0;
    int height = 0;
    // The size of the test screen must follow the window back as well: 596 - 100 = 496 and 496 -
    // 80 = 416.
    test::screen(&width, &height);
    EXPECT_EQ(width, 496);
    EXPECT_EQ(height, 416);
    EXPECT_FALSE(logged({WM_SIZE}).empty());
  }
}

// A window manager that puts its frame where the window was to go reports the window moved by the
// frame's borders: the window is put back where it was asked to be, and stays there for the layer.
// A move of another size is the player's and is taken.
TEST_F(UiTest, AFrameWhereTheWindowWasToGoMovesNothing)
{
  const HWND hwnd = make_main();
  test::pump_messages();
  test::set_frame_borders(1, 20);
  // This is the asked position plus the borders: 100 + 1 = 101 and 80 + 20 = 100. A shift of
  // exactly that size is not counted as a move.
  test::host_moved({101, 100});
  test::pump_messages();
  RECT r{};
  GetWindowRect(hwnd, &r);
  EXPECT_TRUE(same(r, {100, 80, 596, 496})) << r.left << "," << r.top;
  // Now the shift is 200 by 120, which the borders do not explain, so it is taken and the size
  // kept: 300 + 496 = 796 and 200 + 416 = 616.
  test::host_moved({300, 200});
  test::pump_messages();
  GetWindowRect(hwnd, &r);
  EXPECT_TRUE(same(r, {300, 200, 796, 616})) << r.left << "," << r.top;
  test::set_frame_borders(0, 0);
}

TEST_F(UiTest, ASizableWindowKeepsWithinItsTrackingLimits)
{
  handler = [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_GETMINMAXINFO)
      return std::nullopt;
    // Only the smallest size is written. The largest one stays as the layer filled it in before
    // sending the message.
    reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {213, 160};
    return 0;
  };
  const HWND hwnd = make_main();
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  // The upper limit left in place is 12 more than the desktop in each direction.
  const LONG max_width = desktop.right - desktop.left + 12;
  const LONG max_height = desktop.bottom - desktop.top + 12;
  struct Case {
    int width;
    int height;
    RECT expected;
  };
  // Width and height are limited separately. For -50 x 300 the width rises to 213, giving right 30
  // + 213 = 243, while the height stays, giving bottom 40 + 300 = 340. The call succeeds although
  // the size was changed.
  for (const Case c : {Case{0, 0, {30, 40, 243, 200}}, Case{-50, 300, {30, 40, 243, 340}},
                       Case{400, 300, {30, 40, 430, 340}},
                       Case{100000, 100000, {30, 40, 30 + max_width, 40 + max_height}}}) {
    EXPECT_TRUE(SetWindowPos(hwnd, nullptr, 30, 40, c.width, c.height, SWP_NOZORDER));
    test::pump_messages();
    RECT r{};
    GetWindowRect(hwnd, &r);
    EXPECT_TRUE(same(r, c.expected)) << c.width << " x " << c.height << " gave " << r.right - r.left << " x "
                                     << r.bottom - r.top;
  }
  // A popup has no such limits.
  const HWND popup = make_popup(hwnd, {50, 50, 60, 60});
  EXPECT_TRUE(SetWindowPos(popup, nullptr, 50, 50, 0, 0, SWP_NOZORDER));
  RECT r{};
  GetWindowRect(popup, &r);
  EXPECT_TRUE(same(r, {50, 50, 50, 50}));
}

TEST_F(UiTest, PaintingFollowsTheInvalidAreaAndWhatAWindowUncovers)
{
  const HWND main = make_main();
  test::pump_messages();
  const HWND popup = make_popup(main, {150, 150, 250, 200});
  // Shown without being activated, so the main window stays the active one.
  ShowWindow(popup, SW_SHOWNA);
  test::pump_messages();
  log.clear();

  // Hiding the popup uncovers part of the main client area: it is painted with erasing.
  ShowWindow(popup, SW_HIDE);
  RECT main_client{};
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  test::pump_messages();
  // WM_PAINT comes first because the erasing message is sent from inside the default paint
  // handling. Exactly two entries also mean that the hidden popup was not painted.
  const std::vector<Logged> paints = logged({WM_PAINT, WM_ERASEBKGND});
  ASSERT_EQ(paints.size(), 2u);
  EXPECT_EQ(paints[0].message, WM_PAINT);
  EXPECT_EQ(paints[0].hwnd, main);
  EXPECT_EQ(paints[1].message, WM_ERASEBKGND);

  // A paint that validates nothing comes again; BeginPaint ends it and erases only when asked.
  log.clear();
  // Takes over painting of the main window and keeps the rectangle BeginPaint reports, to compare
  // it with the part invalidated below.
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_PAINT || hwnd != main)
      return std::nullopt;
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    main_client = ps.rcPaint;
    EndPaint(hwnd, &ps);
    return 0;
  };
  const RECT part{5, 6, 50, 60};
  // FALSE asks for no erasing, so no WM_ERASEBKGND may follow, and the paint rectangle must be
  // this part and not the whole client area.
  InvalidateRect(main, &part, FALSE);
  test::pump_messages();
  EXPECT_EQ(logged({WM_PAINT}).size(), 1u);
  EXPECT_TRUE(logged({WM_ERASEBKGND}).empty());
  EXPECT_TRUE(same(main_client, part));
}

TEST_F(UiTest, TheHostsCloseBoxClosesAnEnabledWindowOnly)
{
  const HWND hwnd = make_main();
  test::pump_messages();
  // While disabled, the window must outlive a click on the close box.
  EnableWindow(hwnd, FALSE);
  test::host_close();
  test::pump_messages();
  EXPECT_TRUE(IsWindow(hwnd));
  EnableWindow(hwnd, TRUE);
  log.clear();
  test::host_close();
  test::pump_messages();
  EXPECT_FALSE(IsWindow(hwnd));
  std::vector<UINT> order;
  for (const Logged& l : logged({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}))
    order.push_back(l.message);
  // The click arrives as a system command; the default handling turns that into WM_CLOSE, and that
  // into the window's destruction. A program can step in at either message.
  EXPECT_EQ(order, (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
}

TEST_F(UiTest, RaisingAWindowThatIsOnTopAlreadyPaintsNothing)
{
  const HWND main = make_main();
  const HWND popup = make_popup(main, {150, 150, 250, 200});
  ShowWindow(popup, SW_SHOWNA);
  test::pump_messages();
  // With these flags the calls change nothing but the stacking order.
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  MSG msg{};
  // The status window keeps itself on top from its WM_PAINT: that must not paint it again.
  SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, flags);
  // Looks for a pending paint without dispatching it, so a repaint that was wrongly asked for
  // would show here.
  EXPECT_FALSE(PeekMessage(&msg, popup, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  // Coming up from under another window does repaint it.
  const HWND other = make_popup(main, {160, 160, 260, 210});
  ShowWindow(other, SW_SHOWNA);
  test::pump_messages();
  // The popups overlap from (160, 160) to (250, 200). Raising the first one uncovers that part,
  // which then needs painting.
  SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, flags);
  EXPECT_TRUE(PeekMessage(&msg, popup, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}
