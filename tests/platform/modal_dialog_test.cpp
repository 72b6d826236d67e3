// Modal dialogs: the loop over a disabled owner, the dialog manager's keyboard, and handlers that
// end, destroy or nest their dialog.
#include "tests/platform/controls_fixture.h"

using namespace win;
using namespace controls_fixture;

namespace {

// Fixture that drives a modal dialog from inside its own loop. DialogBoxParam does not return
// until the dialog ends, so a test hands over steps that run whenever that loop goes idle.
class ModalDialogTest : public ControlsTest {
protected:
  // Runs the dialog; each time its loop finds no input the next step runs, and after the last
  // one the dialog must have ended.
  INT_PTR run(std::vector<std::function<void(HWND)>> steps, LPARAM param = 0, const char* name = "EVERY_CONTROL")
  {
    size_t next = 0;
    test::set_idle_hook([&] {
      if (next >= steps.size())
        return false;
      // The index moves on before the step runs, so a loop nested inside a step would continue
      // with the following one. The step gets the dialog that last received WM_INITDIALOG, which
      // is the inner one when dialogs are nested.
      steps[next++](current);
      return true;
    });
    const INT_PTR result = DialogBoxParam(nullptr, name, main, proc, param);
    // The hook refers to locals of this function and must be gone before it returns.
    test::set_idle_hook(nullptr);
    return result;
  }

  void SetUp() override
  {
    ControlsTest::SetUp();
    current = nullptr;
    on_init = nullptr;
    on_message = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
      if (message == WM_INITDIALOG) {
        // DialogBoxParam gives no handle while it runs, so the handle is picked up here. It is
        // kept after the dialog ends, which lets tests check that the window no longer exists.
        current = hwnd;
        init_param = lParam;
        if (on_init)
          on_init(hwnd);
      }
      (void)wParam;
      return 0;
    };
  }

  static int focus_id() { return GetDlgCtrlID(GetFocus()); }

  static void alt(int key)
  {
    // The letter has to arrive while Alt is down to count as Alt+letter. Releasing Alt afterwards
    // keeps the next key from being taken as an Alt combination.
    test::key(VK_MENU, true);
    test::press_key(key);
    test::key(VK_MENU, false);
  }

  static void shift_tab()
  {
    test::key(VK_SHIFT, true);
    test::press_key(VK_TAB);
    test::key(VK_SHIFT, false);
  }

  HWND current = nullptr;
  LPARAM init_param = 0;
  // Starts as true, so the test that expects false also fails if its step never ran.
  bool owner_enabled_while_open = true;
  std::function<void(HWND)> on_init;
};

} // namespace

TEST_F(ModalDialogTest, TheOwnerIsDisabledWhileTheDialogRunsAndGetsTheFocusBack)
{
  std::vector<int> focus;
  // Focus and owner state are read before Esc is pressed, while the dialog is certainly open. 1234
  // travels as the dialog's parameter and must come back as the lParam of WM_INITDIALOG.
  const INT_PTR result = run({[&](HWND) {
                               focus.push_back(focus_id());
                               owner_enabled_while_open = IsWindowEnabled(main);
                               test::press_key(VK_ESCAPE);
                             }},
                             1234);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(init_param, 1234);
  EXPECT_FALSE(owner_enabled_while_open);
  EXPECT_EQ(focus, std::vector<int>{ID_EDIT}) << "WM_INITDIALOG answered TRUE: the first tab stop has the focus";
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(GetFocus(), main);
  EXPECT_FALSE(IsWindow(current));
}

TEST_F(ModalDialogTest, TheWholeDialogWorksByKeyboardAlone)
{
  std::vector<int> tab_order;
  std::vector<int> back_order;
  // Makes a step that appends the id of the focused control. The inner lambda refers to the
  // caller's vector itself, so it stays valid after record has returned, as long as that vector
  // lives.
  const auto record = [](std::vector<int>& into) { return [&into](HWND) { into.push_back(focus_id()); }; };
  std::vector<std::function<void(HWND)>> steps;
  // Tab goes round the tab stops in template order, Shift+Tab back.
  for (int i = 0; i < 8; ++i) {
    // Recording and pressing are separate steps because a pressed key is only handled once the
    // loop runs again. Eight rounds note the edit up to OK, and the eighth Tab leaves the focus on
    // Cancel, from where Shift+Tab gives 1, ID_RECORD, ID_ALPHA.
    steps.push_back(record(tab_order));
    steps.push_back([](HWND) { test::press_key(VK_TAB); });
  }
  for (int i = 0; i < 3; ++i) {
    steps.push_back([](HWND) { shift_tab(); });
    steps.push_back(record(back_order));
  }
  std::string typed;
  int radio_after_arrow = 0;
  // LB_ERR and CB_ERR are -1, so -2 tells a step that never ran from a list without a selection.
  int list_after_arrow = -2;
  int combo_after_arrow = -2;
  int focus_after_label_mnemonic = 0;
  UINT record_after_mnemonic = 0;
  UINT beta_after_bare_mnemonic = 0;
  WORD default_while_cancel_focused = 0;
  steps.insert(steps.end(), {
      // Alt+N, the label's mnemonic, gives the focus to the edit after it; letters type there.
      [](HWND) { alt('N'); },
      [&](HWND) { focus_after_label_mnemonic = focus_id(); test::press_key('Q'); test::press_key('M'); },
      [&](HWND d) {
        // Read one step after the typing, when the edit has handled both letters. The keys are
        // pressed without Shift, so Q and M arrive as "qm". The Tab moves on to the list for the
        // next step.
        char text[16];
        GetDlgItemText(d, ID_EDIT, text, sizeof text);
        typed = text;
        test::press_key(VK_TAB);
      },
      [](HWND) { test::press_key(VK_DOWN); },
      [&](HWND d) {
        // Nothing was selected in the list, so the first Down lands on entry 0. The combo box is
        // tried in the same way, with the focus set directly instead of by Tab.
        list_after_arrow = static_cast<int>(SendDlgItemMessage(d, ID_LIST, LB_GETCURSEL, 0, 0));
        SetFocus(GetDlgItem(d, ID_COMBO));
        test::press_key(VK_DOWN);
      },
      [&](HWND d) {
        combo_after_arrow = static_cast<int>(SendDlgItemMessage(d, ID_COMBO, CB_GETCURSEL, 0, 0));
        SetFocus(GetDlgItem(d, ID_ALPHA));
        test::press_key(VK_DOWN);
      },
      // An arrow within the radio group moves the focus and the check mark.
      [&](HWND) {
        radio_after_arrow = focus_id();
        alt('R');
      },
      [&](HWND d) {
        record_after_mnemonic = IsDlgButtonChecked(d, ID_RECORD);
        // The arrow had already checked ID_BETA. Clicking ID_ALPHA takes that mark away again, so
        // the B that follows has something to change and its check proves that the bare letter
        // worked.
        SendDlgItemMessage(d, ID_ALPHA, BM_CLICK, 0, 0);
        test::press_key('B');
      },
      [&](HWND d) {
        beta_after_bare_mnemonic = IsDlgButtonChecked(d, ID_BETA);
        SetFocus(GetDlgItem(d, 2));
        // DM_GETDEFID answers with the id in the low word and the DC_HASDEFID flag in the high
        // word, hence LOWORD. Afterwards the focus leaves Cancel, because Enter on a push button
        // would press that one and not the default.
        default_while_cancel_focused = LOWORD(static_cast<uintptr_t>(SendMessage(d, DM_GETDEFID, 0, 0)));
        SetFocus(GetDlgItem(d, ID_ALPHA));
        test::press_key(VK_RETURN);
      },
  });
  // Filled during WM_INITDIALOG, before the first step. Without entries the arrow keys would have
  // nothing to select.
  on_init = [](HWND d) {
    for (const char* text : {"one", "two", "three"}) {
      SendDlgItemMessage(d, ID_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      SendDlgItemMessage(d, ID_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
  };
  const INT_PTR result = run(steps);
  EXPECT_EQ(result, IDOK) << "Enter on a radio button presses the default button";
  EXPECT_EQ(tab_order, (std::vector<int>{ID_EDIT, ID_LIST, ID_DRAWN_LIST, ID_COMBO, ID_BAR, ID_ALPHA, ID_RECORD, 1}));
  EXPECT_EQ(back_order, (std::vector<int>{1, ID_RECORD, ID_ALPHA})) << "from Cancel back";
  EXPECT_EQ(focus_after_label_mnemonic, ID_EDIT);
  EXPECT_EQ(typed, "qm");
  EXPECT_EQ(list_after_arrow, 0);
  EXPECT_EQ(combo_after_arrow, 0);
  EXPECT_EQ(radio_after_arrow, ID_BETA);
  EXPECT_EQ(record_after_mnemonic, BST_CHECKED);
  EXPECT_EQ(beta_after_bare_mnemonic, BST_CHECKED) << "no edit has the focus: a bare letter is a mnemonic";
  EXPECT_EQ(default_while_cancel_focused, 1) << "DM_GETDEFID keeps the template's default button";
}

TEST_F(ModalDialogTest, EnterPressesTheDefaultButtonAndTheSystemMenusCloseCancels)
{
  struct Case {
    const char* how;
    std::function<void(HWND)> act;
    INT_PTR result;
  };
  // Each case opens a new dialog, so the DM_SETDEFID of one does not carry over to the next. With
  // Cancel focused, Enter presses Cancel even though OK is the template's default.
  const Case cases[] = {
      {"Enter in the edit", [](HWND) { test::press_key(VK_RETURN); }, IDOK},
      {"Enter on Cancel", [](HWND d) { SetFocus(GetDlgItem(d, 2)); test::press_key(VK_RETURN); }, IDCANCEL},
      {"Enter after DM_SETDEFID", [](HWND d) { SendMessage(d, DM_SETDEFID, 2, 0); test::press_key(VK_RETURN); }, IDCANCEL},
      {"Escape", [](HWND) { test::press_key(VK_ESCAPE); }, IDCANCEL},
      {"the system menu's Close", [](HWND d) { PostMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
      {"a click on OK", [](HWND d) { test::click(at(d, 1)); }, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    EXPECT_EQ(run({c.act}), c.result);
  }
}

TEST_F(ModalDialogTest, AMessageBoxShownAfterADialogTakesItsAnswers)
{
  EXPECT_EQ(run({[](HWND) { test::press_key(VK_ESCAPE); }}), IDCANCEL);
  // Only the first idle call presses Esc. If the box did not take that key, the second call
  // returns false instead of feeding it more.
  int calls = 0;
  test::set_idle_hook([&] {
    if (calls++ > 0)
      return false;
    test::press_key(VK_ESCAPE);
    return true;
  });
  EXPECT_EQ(MessageBox(main, "Save current game?", nullptr, MB_OKCANCEL), IDCANCEL);
  test::set_idle_hook(nullptr);
}

TEST_F(ModalDialogTest, HandlersThatEndDestroyOrNestTheirDialogTouchNoFreedRecord)
{
  // Posted and not sent, so the handler runs inside the dialog procedure, called from the dialog's
  // own loop. That is where ending or destroying the dialog has to be survived.
  constexpr UINT ACT = WM_USER + 5;
  struct Case {
    const char* what;
    std::function<void(HWND)> handler;
    INT_PTR result;
  };
  INT_PTR inner = 0;
  // EndDialog only notes the result and the loop stops later, so a second call replaces 7 with 8.
  // Destroying without EndDialog gives -1, while a result noted before the destruction, here 5, is
  // kept.
  const Case cases[] = {
      {"EndDialog twice", [](HWND d) { EndDialog(d, 7); EndDialog(d, 8); }, 8},
      {"destroyed by its handler", [](HWND d) { DestroyWindow(d); }, -1},
      {"ended, then destroyed", [](HWND d) { EndDialog(d, 5); DestroyWindow(d); }, 5},
      {"a modal dialog inside another",
       [&](HWND d) {
         on_init = nullptr;
         // This call blocks inside the outer dialog's handler until the inner one ends. Its owner
         // d is disabled for that time and must be enabled again on return.
         inner = DialogBoxParam(nullptr, "EVERY_CONTROL", d, proc, 0);
         EXPECT_TRUE(IsWindowEnabled(d));
         EndDialog(d, 3);
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The wrapper below refers to this copy and to the current case, and both end with the round.
    // That is why on_message is put back at the end of each round.
    const auto outer = on_message;
    on_message = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
      if (message == ACT) {
        c.handler(hwnd);
        return TRUE;
      }
      return outer(hwnd, message, wParam, lParam);
    };
    // The inner dialog of the last case is cancelled by the second step.
    EXPECT_EQ(run({[&](HWND d) { PostMessage(d, ACT, 0, 0); }, [](HWND) { test::press_key(VK_ESCAPE); }}), c.result);
    on_message = outer;
    EXPECT_TRUE(IsWindowEnabled(main));
  }
  EXPECT_EQ(inner, IDCANCEL);
  // Ended inside WM_INITDIALOG: the dialog never shows.
  on_init = [](HWND d) { EndDialog(d, 9); };
  // With no steps, the first idle call would already return false. The result 9 has to come from
  // the EndDialog in on_init alone.
  EXPECT_EQ(run({}), 9);
}

TEST_F(ModalDialogTest, OpeningAndClosingAThousandTimesLeavesNothingBehind)
{
  // The dialog ends itself through a posted command, so no idle hook is needed. Posting lets
  // WM_INITDIALOG finish first; the command is then handled in the modal loop.
  on_init = [](HWND d) {
    SendDlgItemMessage(d, ID_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
    PostMessage(d, WM_COMMAND, IDOK, 0);
  };
  HWND last = nullptr;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(DialogBoxParam(nullptr, "EVERY_CONTROL", main, proc, 0), IDOK);
    EXPECT_FALSE(IsWindow(current));
    last = current;
  }
  EXPECT_NE(last, nullptr);
  // After the last round the owner must have no child window left over from any of the dialogs.
  EXPECT_EQ(GetWindow(main, GW_CHILD), nullptr);
}

TEST_F(ModalDialogTest, AnOwnerlessDialogWithoutAHostWindowBecomesOne)
{
  DestroyWindow(main);
  // run() passes main as the owner, so clearing it makes the dialog ownerless and leaves no
  // destroyed handle in use.
  main = nullptr;
  bool keys_reach_it = false;
  RECT desk{};
  GetWindowRect(GetDesktopWindow(), &desk);
  RECT at{};
  const INT_PTR result = run({[&](HWND d) {
                                GetWindowRect(d, &at);
                                test::press_key(VK_TAB);
                              },
                              [&](HWND d) {
                                // The dialog opens with the focus on the edit, and one Tab takes
                                // it to the list. Finding it there shows that the key from the
                                // first step was handled.
                                keys_reach_it = GetFocus() == GetDlgItem(d, ID_LIST);
                                test::press_key(VK_RETURN);
                              }});
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(keys_reach_it) << "keys reach it";
  // Centred on the desktop, as Windows places a dialog without an owner.
  EXPECT_NEAR((at.left + at.right) / 2, (desk.left + desk.right) / 2, 1);
  // One pixel of slack covers the halving of odd sizes, which rounds down: a 301 high dialog on a
  // 600 high desktop goes to 149, and its middle comes out as 299 instead of 300.
  EXPECT_NEAR((at.top + at.bottom) / 2, (desk.top + desk.bottom) / 2, 1);
}

TEST_F(ModalDialogTest, ADialogLargerThanTheHostWindowGrowsItAndIsNotCut)
{
  static constexpr std::array<DialogItemTemplate, 1> ok = {{{"button", 1, "OK", CONTROL | BS_DEFPUSHBUTTON | WS_TABSTOP, 250, 180, 40, 14}}};
  // The size is in dialog units, horizontally a quarter of the average character width. With
  // characters 8 wide, 300 units make 600 pixels, the least width expected below.
  ASSERT_TRUE(RegisterDialogResource("LARGE", {"Large", FRAME, 300, 200, nullptr, 0, ok}));
  RECT dialog{};
  RECT host{};
  // Both rectangles are read in the same step, while the dialog is open. Afterwards the dialog's
  // handle could no longer be asked.
  const INT_PTR result = run({[&](HWND d) {
                                GetWindowRect(d, &dialog);
                                GetWindowRect(main, &host);
                                test::press_key(VK_RETURN);
                              }},
                             0, "LARGE");
  EXPECT_EQ(result, IDOK);
  EXPECT_GE(dialog.right - dialog.left, 600);
  EXPECT_LE(host.left, dialog.left);
  EXPECT_LE(host.top, dialog.top);
  EXPECT_GE(host.right, dialog.right);
  EXPECT_GE(host.bottom, dialog.bottom);
}

// A dialog without an owner while a host window exists is drawn inside that host window: the
// host grows to hold it, also when its procedure moves it (centred on the desktop) or it is
// larger than the host.
TEST_F(ModalDialogTest, AnOwnerlessDialogOverAHostWindowIsNeverCut)
{
  static constexpr std::array<DialogItemTemplate, 1> ok = {{{"button", 1, "OK", CONTROL | BS_DEFPUSHBUTTON | WS_TABSTOP, 250, 180, 40, 14}}};
  ASSERT_TRUE(RegisterDialogResource("LARGE", {"Large", FRAME, 300, 200, nullptr, 0, ok}));
  RECT desk{};
  GetWindowRect(GetDesktopWindow(), &desk);
  struct Case {
    const char* what;
    const char* name;
    bool centre_on_desktop;
  };
  const Case cases[] = {
      {"larger than the host", "LARGE", false},
      {"moved to the desktop's centre", "EVERY_CONTROL", true},
      {"larger and moved", "LARGE", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case may have made the host grow, so each one starts again from 300 by 200.
    SetWindowPos(main, nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    on_init = [&](HWND d) {
      if (!c.centre_on_desktop)
        return;
      RECT r{};
      GetWindowRect(d, &r);
      const LONG w = r.right - r.left;
      const LONG h = r.bottom - r.top;
      // Centres by the desktop's right and bottom, taking its origin as 0, 0: a dialog 600 wide on
      // a desktop 1000 wide goes to x = 200. SWP_NOSIZE makes the two zeros for the size count for
      // nothing.
      SetWindowPos(d, nullptr, (desk.right - w) / 2, (desk.bottom - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    };
    RECT dialog{};
    RECT host{};
    bool looked = false;
    // run() would pass main as the owner, so this test sets its own hook and calls DialogBoxParam
    // with nullptr. Only the first idle call measures and presses Esc, so the rectangles show the
    // dialog before it closes.
    test::set_idle_hook([&] {
      if (!looked) {
        GetWindowRect(current, &dialog);
        GetWindowRect(main, &host);
        test::press_key(VK_ESCAPE);
      }
      looked = true;
      return true;
    });
    EXPECT_EQ(DialogBoxParam(nullptr, c.name, nullptr, proc, 0), IDCANCEL);
    test::set_idle_hook(nullptr);
    EXPECT_LE(host.left, dialog.left);
    EXPECT_LE(host.top, dialog.top);
    EXPECT_GE(host.right, dialog.right);
    EXPECT_GE(host.bottom, dialog.bottom);
  }
}
