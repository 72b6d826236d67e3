// Input: key messages and key names, mouse messages, activation and focus, the cursor.
#include "platform/user/cursor.h"
#include "ui_fixture.h"

using namespace win;

namespace {

// Checks how input from the host turns into window messages. A test injects keys, clicks, moves or
// focus changes, lets pump_messages work off the queue, and reads the log of what the windows
// received; a handler can step in while a message is being handled. Injected input reaches the log
// through the pump, while messages sent by calls such as ShowWindow, SetFocus and ReleaseCapture
// are there at once. Activation, focus and capture decide which window takes a message, so the
// order of the calls is part of each check.
class InputTest : public MainWindowTest {};

// The name a key list entry shows: cursor-block keys carry the extended flag.
std::string key_name(int vk)
{
  // A key message's lParam holds the scan code in bits 16 to 23 and the extended flag in bit 24;
  // GetKeyNameText reads the same layout.
  LONG lparam = static_cast<LONG>(MapVirtualKey(static_cast<UINT>(vk), MAPVK_VK_TO_VSC) << 16);
  // 33 to 46 runs from VK_PRIOR to VK_DELETE. These keys share scan codes with the keypad, and
  // without the flag VK_LEFT would be named "Num 4".
  if (vk >= 33 && vk <= 46)
    lparam |= 1 << 24;
  char name[19] = {};
  // The call returns the length of the name, so 0 means there is none.
  return GetKeyNameText(lparam, name, sizeof name) > 0 ? name : "";
}

// A mouse message as its window took it, in client coordinates.
struct Taken {
  HWND hwnd;
  UINT message;
  LONG x, y;
  bool operator==(const Taken&) const = default;
};

// GoogleTest finds this by argument type, so it has to stand in the namespace of Taken. Without it
// a failed comparison would not show messages and positions in readable form.
void PrintTo(const Taken& t, std::ostream* os)
{
  *os << t.hwnd << " 0x" << std::hex << t.message << std::dec << " (" << t.x << ", " << t.y << ")";
}

} // namespace

TEST_F(InputTest, KeysBecomeTheMessagesAndVirtualKeysOfAPcKeyboard)
{
  struct Case {
    int injected;
    bool num_lock;
    UINT message;
    int vk;
    int scan;
    bool extended;
  };
  // A few rows show where the injected key and the message differ. The right Alt key arrives as
  // VK_MENU, told from the left one by the extended flag. Keypad 8 without Num Lock becomes VK_UP
  // but, unlike the real arrow key, is not extended. F10 and Alt come as WM_SYSKEYDOWN.
  const Case cases[] = {
      {'A', true, WM_KEYDOWN, 'A', 0x1E, false},
      {'7', true, WM_KEYDOWN, '7', 0x08, false},
      {VK_UP, true, WM_KEYDOWN, VK_UP, 0x48, true},
      {VK_NUMPAD8, true, WM_KEYDOWN, VK_NUMPAD8, 0x48, false},
      {VK_NUMPAD8, false, WM_KEYDOWN, VK_UP, 0x48, false}, // the keypad without Num Lock
      {VK_NUMPAD4, false, WM_KEYDOWN, VK_LEFT, 0x4B, false},
      {VK_OEM_COMMA, true, WM_KEYDOWN, VK_OEM_COMMA, 0x33, false},
      {VK_RETURN, true, WM_KEYDOWN, VK_RETURN, 0x1C, false},
      {VK_ESCAPE, true, WM_KEYDOWN, VK_ESCAPE, 0x01, false},
      {VK_SPACE, true, WM_KEYDOWN, VK_SPACE, 0x39, false},
      {VK_F2, true, WM_KEYDOWN, VK_F2, 0x3C, false},
      {VK_F10, true, WM_SYSKEYDOWN, VK_F10, 0x44, false},
      {VK_RMENU, true, WM_SYSKEYDOWN, VK_MENU, 0x38, true},
      {VK_LCONTROL, true, WM_KEYDOWN, VK_CONTROL, 0x1D, false},
  };
  for (const Case& c : cases) {
    clear_log();
    test::key(c.injected, true, c.num_lock);
    // The release keeps the cases apart: a Ctrl or Alt still held would change the messages of the
    // next key.
    test::key(c.injected, false, c.num_lock);
    test::pump_messages();
    const std::vector<Logged> keys = logged({WM_KEYDOWN, WM_SYSKEYDOWN});
    ASSERT_EQ(keys.size(), 1u) << c.injected;
    EXPECT_EQ(keys[0].message, c.message) << c.injected;
    EXPECT_EQ(static_cast<int>(keys[0].wParam), c.vk) << c.injected;
    EXPECT_EQ((keys[0].lParam >> 16) & 0xFF, c.scan) << c.injected;
    EXPECT_EQ(((keys[0].lParam >> 24) & 1) != 0, c.extended) << c.injected;
  }
}

TEST_F(InputTest, ModifiersShowInTheKeyStateAndInTheCharactersTyped)
{
  bool ctrl_down_at_arrow = false;
  handler = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    // The state is read while the arrow's message is handled. By then the release of Ctrl is
    // already queued, so this holds only if GetKeyState follows the messages taken and not the
    // keys' latest state. A negative value means down.
    if (message == WM_KEYDOWN && wParam == VK_LEFT)
      ctrl_down_at_arrow = GetKeyState(VK_CONTROL) < 0;
    return std::nullopt;
  };
  test::key(VK_CONTROL, true);
  test::press_key(VK_LEFT);
  test::key(VK_CONTROL, false);
  test::press_key('A');
  test::key(VK_SHIFT, true);
  test::press_key('A');
  test::press_key('1');
  test::key(VK_SHIFT, false);
  test::press_key(VK_RETURN);
  test::key(VK_MENU, true);
  test::press_key('G');
  test::key(VK_MENU, false);
  test::pump_messages();
  EXPECT_TRUE(ctrl_down_at_arrow);
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
  std::string typed;
  for (const Logged& l : logged({WM_CHAR, WM_SYSCHAR}))
    typed += l.message == WM_SYSCHAR ? '#' : static_cast<char>(l.wParam);
  // One character for each key that types: plain a, A and ! with Shift, the carriage return of
  // Enter, and # standing for the WM_SYSCHAR of Alt+G. Ctrl+Left adds none.
  EXPECT_EQ(typed, "aA!\r#");
  EXPECT_EQ(logged({WM_SYSCHAR}).at(0).wParam, static_cast<WPARAM>('g'));

  // A key held down repeats with its previous state set.
  clear_log();
  test::key(VK_RIGHT, true);
  test::key(VK_RIGHT, true);
  test::key(VK_RIGHT, false);
  test::pump_messages();
  const std::vector<Logged> downs = logged({WM_KEYDOWN});
  ASSERT_EQ(downs.size(), 2u);
  // Bit 30 tells whether the key was already down before this message, which separates a first
  // press from a repeat.
  EXPECT_FALSE(downs[0].lParam & (1 << 30));
  EXPECT_TRUE(downs[1].lParam & (1 << 30));
}

TEST_F(InputTest, TheKeysOfferedForSteeringHaveNamesAndTheirCharactersKeys)
{
  for (int vk = 'A'; vk <= 'Z'; ++vk)
    EXPECT_EQ(key_name(vk), std::string(1, static_cast<char>(vk)));
  for (int vk = '0'; vk <= '9'; ++vk)
    EXPECT_EQ(key_name(vk), std::string(1, static_cast<char>(vk)));
  // Character entries find the first virtual key from 128 up that types the character.
  for (const char ch : std::string(",./;'[]")) {
    int found = 0;
    // The search stops at the first match, so a character that several keys type gives the lowest
    // of them.
    for (int vk = 128; vk < 256 && !found; ++vk) {
      if (MapVirtualKey(static_cast<UINT>(vk), MAPVK_VK_TO_CHAR) == static_cast<UINT>(ch))
        found = vk;
    }
    EXPECT_NE(found, 0) << ch;
    EXPECT_EQ(key_name(found), std::string(1, ch));
  }
  const std::pair<int, const char*> cursor_block[] = {{VK_LEFT, "Left"},   {VK_RIGHT, "Right"},      {VK_UP, "Up"},
                                                      {VK_DOWN, "Down"},   {VK_INSERT, "Insert"},    {VK_DELETE, "Delete"},
                                                      {VK_HOME, "Home"},   {VK_END, "End"},          {VK_PRIOR, "Page Up"},
                                                      {VK_NEXT, "Page Down"}};
  for (const auto& [vk, name] : cursor_block)
    EXPECT_EQ(key_name(vk), name);
  // Without the extended flag the same scan code is the keypad's key.
  const LONG left_scan = static_cast<LONG>(MapVirtualKey(VK_LEFT, MAPVK_VK_TO_VSC) << 16);
  char name[19];
  GetKeyNameText(left_scan, name, sizeof name);
  EXPECT_STREQ(name, "Num 4");
  EXPECT_EQ(MapVirtualKey(0x1E, MAPVK_VSC_TO_VK), static_cast<UINT>('A'));
  EXPECT_EQ(MapVirtualKey(0, MAPVK_VK_TO_VSC), 0u) << "no key has the virtual key 0";
  // The size of 3 includes the terminating zero, so "Left" is cut to "Le" and the length returned
  // is 2.
  EXPECT_EQ(GetKeyNameText(left_scan | (1 << 24), name, 3), 2) << "cut to the buffer";
}

TEST_F(InputTest, MouseMessagesCarryClientCoordinatesAndDoubleClicksNeedTheirTime)
{
  // A clock moved by hand makes the times between clicks exact, however slowly the test runs.
  test::use_manual_clock(1000);
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  test::click({origin.x + 30, origin.y + 40});
  test::pump_messages();
  // 200 is within the double-click time and the pointer moves by just one pixel, so the second
  // press becomes WM_LBUTTONDBLCLK. The 600 before the third press is too long, so that one is a
  // plain press again.
  test::advance_clock(200);
  test::click({origin.x + 31, origin.y + 41});
  test::pump_messages();
  test::advance_clock(600);
  test::click({origin.x + 31, origin.y + 41});
  test::pump_messages();
  const std::vector<Logged> clicks = logged({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
  ASSERT_EQ(clicks.size(), 3u);
  EXPECT_EQ(clicks[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(GET_X_LPARAM(clicks[0].lParam), 30);
  EXPECT_EQ(GET_Y_LPARAM(clicks[0].lParam), 40);
  EXPECT_TRUE(clicks[0].wParam & MK_LBUTTON);
  EXPECT_EQ(clicks[1].message, WM_LBUTTONDBLCLK);
  EXPECT_EQ(clicks[2].message, WM_LBUTTONDOWN);

  // The capture gets every mouse message, wherever the cursor is.
  clear_log();
  SetCapture(main);
  test::move_mouse({origin.x - 20, origin.y - 10});
  test::pump_messages();
  const std::vector<Logged> moves = logged({WM_MOUSEMOVE});
  ASSERT_EQ(moves.size(), 1u);
  // Left of the client area the coordinate is negative, so it must be read as signed; LOWORD would
  // give 65516 instead of -20.
  EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), -20);
  EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), -10);
  ReleaseCapture();
  // There is no pump before this check: the message is sent during ReleaseCapture.
  EXPECT_EQ(logged({WM_CAPTURECHANGED}).size(), 1u);
}

// The host delivers a fast drag in one batch: the press, the moves and the release are all queued
// before the press's handler runs. Each takes its window when it is taken.
TEST_F(InputTest, MouseMessagesQueuedBehindAPressGoWhereTheCaptureIsWhenTaken)
{
  test::use_manual_clock(1000);
  const HWND popup = make_popup(main, {150, 150, 250, 200});
  ShowWindow(popup, SW_SHOW);
  test::pump_messages();
  // The capture is taken inside the press's handler, when the later moves and the release are
  // already queued. Returning nullopt lets the message go on to its usual handling.
  handler = [popup](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == popup && message == WM_LBUTTONDOWN)
      SetCapture(popup);
    if (hwnd == popup && message == WM_LBUTTONUP)
      ReleaseCapture();
    return std::nullopt;
  };
  POINT popup_origin{0, 0};
  ClientToScreen(popup, &popup_origin);
  POINT main_origin{0, 0};
  ClientToScreen(main, &main_origin);
  // Brings the cursor over the popup beforehand, so that the log starts with the press and not
  // with a move.
  test::move_mouse({200, 175});
  test::pump_messages();
  clear_log();
  test::mouse_button(0, true);
  test::move_mouse({120, 130});
  test::mouse_button(0, false);
  test::move_mouse({125, 135}); // after the release: the window under the cursor again
  test::pump_messages();
  std::vector<Taken> taken;
  for (const Logged& l : logged({WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}))
    taken.push_back({l.hwnd, l.message, GET_X_LPARAM(l.lParam), GET_Y_LPARAM(l.lParam)});
  // (120, 130) lies outside the popup, which starts at 150, yet the move and the release go to it
  // because it has the capture. The release gives the capture up, so the last move goes to main,
  // the window under the cursor.
  const std::vector<Taken> expected = {
      {popup, WM_LBUTTONDOWN, 200 - popup_origin.x, 175 - popup_origin.y},
      {popup, WM_MOUSEMOVE, 120 - popup_origin.x, 130 - popup_origin.y},
      {popup, WM_LBUTTONUP, 120 - popup_origin.x, 130 - popup_origin.y},
      {main, WM_MOUSEMOVE, 125 - main_origin.x, 135 - main_origin.y},
  };
  EXPECT_EQ(taken, expected);
  EXPECT_LT(expected[1].x, 0) << "outside the popup";
  EXPECT_EQ(logged_messages(main, {WM_SETCURSOR}).size(), 1u) << "no cursor shape asked for under the capture";

  // A press whose handler disables its window: the second click queued behind it is not taken
  // by the disabled window.
  handler = [popup](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == popup && message == WM_LBUTTONDOWN)
      EnableWindow(popup, FALSE);
    return std::nullopt;
  };
  clear_log();
  test::advance_clock(1000); // no double click with the press above
  test::click({200, 175});
  test::click({210, 180});
  test::pump_messages();
  // The first press disables the popup, so even that click's own release is not delivered to it,
  // and neither is any part of the second click.
  EXPECT_EQ(logged_messages(popup, {WM_LBUTTONDOWN, WM_LBUTTONUP}), (std::vector<UINT>{WM_LBUTTONDOWN}));
}

TEST_F(InputTest, LosingAndRegainingTheHostsFocusSendsWindowsOrder)
{
  ASSERT_EQ(GetFocus(), main);
  const std::initializer_list<UINT> kinds = {WM_ACTIVATE, WM_ACTIVATEAPP, WM_SETFOCUS, WM_KILLFOCUS};
  test::host_focus(false);
  test::pump_messages();
  // On the way out the window is deactivated before the program is, and the focus goes last. On
  // the way back WM_ACTIVATEAPP comes first and WM_SETFOCUS ends the sequence.
  EXPECT_EQ(logged_messages(main, kinds), (std::vector<UINT>{WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}));
  EXPECT_EQ(logged({WM_ACTIVATEAPP}).at(0).wParam, static_cast<WPARAM>(FALSE));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetActiveWindow(), nullptr);

  // Keys do not reach an inactive program.
  clear_log();
  test::press_key('A');
  test::pump_messages();
  EXPECT_TRUE(logged({WM_KEYDOWN}).empty());

  test::host_focus(true);
  test::pump_messages();
  EXPECT_EQ(logged_messages(main, kinds), (std::vector<UINT>{WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS}));
  EXPECT_EQ(logged({WM_ACTIVATEAPP}).at(0).wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(GetFocus(), main);
}

TEST_F(InputTest, TheClickThatActivatesTheProgramAsksWhetherToEatIt)
{
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  for (const LRESULT answer : {MA_ACTIVATEANDEAT, MA_ACTIVATE}) {
    test::host_focus(false);
    test::pump_messages();
    clear_log();
    // Starts as main, so the check for nullptr at the end also fails if the handler was never
    // asked.
    HWND focus_when_asked = main;
    handler = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message != WM_MOUSEACTIVATE)
        return std::nullopt;
      focus_when_asked = GetFocus();
      return answer;
    };
    // Focus and click are injected together and pumped once, as when a click on the window is what
    // activates the program.
    test::host_focus(true);
    test::click({origin.x + 5, origin.y + 5});
    test::pump_messages();
    // MA_ACTIVATEANDEAT removes the press only; the release is still delivered, so a window can
    // see a button go up that it never saw go down.
    EXPECT_EQ(logged_messages(main, {WM_MOUSEACTIVATE, WM_ACTIVATEAPP, WM_SETFOCUS, WM_LBUTTONDOWN, WM_LBUTTONUP}),
              answer == MA_ACTIVATE
                  ? (std::vector<UINT>{WM_MOUSEACTIVATE, WM_ACTIVATEAPP, WM_SETFOCUS, WM_LBUTTONDOWN, WM_LBUTTONUP})
                  : (std::vector<UINT>{WM_MOUSEACTIVATE, WM_ACTIVATEAPP, WM_SETFOCUS, WM_LBUTTONUP}));
    EXPECT_EQ(focus_when_asked, nullptr) << "no window of the program has the focus yet";
  }
}

TEST_F(InputTest, AShownPopupTakesActivationAndSetFocusGivesItBack)
{
  const HWND popup = make_popup(main, {150, 150, 250, 200});
  ShowWindow(popup, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), popup);
  EXPECT_EQ(logged_messages(main, {WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS}),
            (std::vector<UINT>{WM_ACTIVATE, WM_KILLFOCUS}));
  clear_log();
  // Giving the focus to a window of another top-level window also activates that one, so no
  // separate activation call is needed.
  SetFocus(main);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(logged_messages(main, {WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS}),
            (std::vector<UINT>{WM_ACTIVATE, WM_SETFOCUS}));
  // Owned popups stay above their owner when it is activated: a click there goes to the popup.
  clear_log();
  // The point is inside both windows' reach but belongs to the popup, which spans 150 to 250 by
  // 150 to 200 on the screen.
  test::click({200, 175});
  test::pump_messages();
  EXPECT_EQ(logged_messages(popup, {WM_LBUTTONDOWN}).size(), 1u);
  EXPECT_TRUE(logged_messages(main, {WM_LBUTTONDOWN}).empty());
}

// Keys typed behind the key or click that moves the focus go to the new focus, as they would
// when typed one after another.
TEST_F(InputTest, KeysQueuedBehindAFocusChangeGoToTheNewFocus)
{
  const HWND popup = make_popup(main, {150, 150, 250, 200});
  SetFocus(main);
  handler = [popup](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    // Tab is handled only when it did not come to the popup itself, so the focus moves just once.
    if (message == WM_KEYDOWN && wParam == VK_TAB && hwnd != popup) {
      ShowWindow(popup, SW_SHOW);
      SetFocus(popup);
    }
    return std::nullopt;
  };
  clear_log();
  test::press_key(VK_TAB);
  test::press_key('A');
  test::pump_messages();
  // Main receives Tab and the popup receives A. Had the receiver been fixed when the keys were
  // injected, main would have received both.
  EXPECT_EQ(logged_messages(main, {WM_KEYDOWN}).size(), 1u);
  EXPECT_EQ(logged_messages(popup, {WM_KEYDOWN}).size(), 1u);
}

TEST_F(InputTest, TheCursorCountsItsShowsAndAHiddenCursorMovesExactly)
{
  EXPECT_TRUE(test::cursor().visible);
  // The count starts at 0 and the cursor shows while it is not negative. Two hides give -2, so one
  // show, to -1, is not enough; the second comes near the end of the test.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(FALSE), -2);
  EXPECT_FALSE(test::cursor().visible);
  EXPECT_TRUE(test::cursor().relative_mode) << "a hidden cursor of the active program";
  EXPECT_EQ(ShowCursor(TRUE), -1);
  EXPECT_FALSE(test::cursor().visible);

  // The virtual cursor moves by the mouse's movements and lands exactly where SetCursorPos puts it.
  ASSERT_TRUE(SetCursorPos(348, 288));
  POINT p{};
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 348);
  EXPECT_EQ(p.y, 288);
  test::pump_messages();
  EXPECT_EQ(logged({WM_MOUSEMOVE}).size(), 1u) << "moving the cursor makes a mouse move";
  clear_log();
  // From (348, 288) this is a movement of 10 to the right and 7 up, and the cursor must arrive
  // without any rounding.
  test::move_mouse({358, 281});
  test::pump_messages();
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 358);
  EXPECT_EQ(p.y, 281);
  const std::vector<Logged> moves = logged({WM_MOUSEMOVE});
  ASSERT_EQ(moves.size(), 1u);
  POINT client{358, 281};
  ScreenToClient(main, &client);
  EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), client.x);
  SetCursorPos(-50, 100000);
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 0) << "the cursor stays on the desktop";

  // The program's deactivation frees the mouse; a visible cursor leaves relative mode.
  test::host_focus(false);
  test::pump_messages();
  EXPECT_FALSE(test::cursor().relative_mode);
  test::host_focus(true);
  test::pump_messages();
  // The count is still -1, so the cursor is hidden again as soon as the program is active, and
  // relative mode returns by itself.
  EXPECT_TRUE(test::cursor().relative_mode);
  ShowCursor(TRUE);
  EXPECT_TRUE(test::cursor().visible);
  EXPECT_FALSE(test::cursor().relative_mode);

  // SetCursor returns the shape it replaces; the class cursor comes back when the mouse moves.
  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  EXPECT_EQ(SetCursor(wait), arrow);
  EXPECT_EQ(GetCursor(), wait);
  // The move makes the window be asked for its cursor again, which replaces the shape set by hand.
  test::move_mouse({200, 200});
  test::pump_messages();
  EXPECT_EQ(GetCursor(), arrow);
}
