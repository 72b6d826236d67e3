// The list box's and combo box's items, the edit control's text and selection, and client panes
// laid out by kind.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "platform/controls/control_impl.h"
#include "platform/user/pane.h"
#include "tests/platform/controls_fixture.h"

using namespace win;
using namespace controls_fixture;

namespace {

// Each test starts with a fresh EVERY_CONTROL dialog owned by the fixture's main window and drives
// its controls the way a program would, by messages or by simulated keys and clicks. Simulated
// input takes effect only once pump has run the message loop, so state is read after it.
// Notifications that the controls send collect in heard, which tests count or compare to see what
// the parent was told.
class ListEditTest : public ControlsTest {
protected:
  // The base fixture goes first because the dialog needs its main window and dialog procedure.
  void SetUp() override
  {
    ControlsTest::SetUp();
    dialog = CreateDialogParam(nullptr, "EVERY_CONTROL", main, proc, 0);
    ASSERT_NE(dialog, nullptr);
  }

  LRESULT list(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return SendDlgItemMessage(dialog, ID_LIST, message, wParam, lParam); }
  LRESULT add(const char* text) { return list(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
  // Turns a failed LB_GETTEXT into the string "LB_ERR", so that one string comparison covers both
  // outcomes. The message carries no buffer size, so item texts used here must stay under 64
  // characters.
  std::string text_at(WPARAM index)
  {
    char buffer[64] = "untouched";
    return list(LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer)) == LB_ERR ? "LB_ERR" : std::string(buffer);
  }

  HWND dialog = nullptr;
};

} // namespace

TEST_F(ListEditTest, ListBoxMessagesKeepItemsDataAndSelection)
{
  for (const char* text : {"beta", "alpha", "Gamma"})
    add(text);
  // The data goes on "alpha" and the selection on "Gamma", two different items, so the cases below
  // can tell whether each follows its own item when indexes shift.
  list(LB_SETITEMDATA, 1, 42);
  list(LB_SETCURSEL, 2);
  struct Case {
    const char* what;
    std::function<LRESULT()> call;
    LRESULT result;
  };
  // The cases form one running script, and each result depends on those before it. After the two
  // good inserts the list is first, beta, alpha, Gamma, delta, last: the selection went from 2 to
  // 3 and the data from 1 to 2. Deleting item 3 returns the 5 items left, which makes 5 the first
  // index out of range from then on. A case added or moved changes the numbers after it.
  const Case cases[] = {
      {"an unsorted list appends", [&] { return add("delta"); }, 3},
      {"insert before the selection", [&] { return list(LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("first")); }, 0},
      {"the selection moved with its item", [&] { return list(LB_GETCURSEL); }, 3},
      {"the data moved with its item", [&] { return list(LB_GETITEMDATA, 2); }, 42},
      {"insert at -1 appends", [&] { return list(LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("last")); }, 5},
      {"insert past the end", [&] { return list(LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")); }, LB_ERR},
      {"find exact ignores case", [&] { return list(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("GAMMA")); }, 3},
      {"find exact wraps after start", [&] { return list(LB_FINDSTRINGEXACT, 4, reinterpret_cast<LPARAM>("first")); }, 0},
      {"find exact of a prefix", [&] { return list(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("gam")); }, LB_ERR},
      {"text length", [&] { return list(LB_GETTEXTLEN, 3); }, 5},
      {"text length out of range", [&] { return list(LB_GETTEXTLEN, 6); }, LB_ERR},
      {"data out of range", [&] { return list(LB_GETITEMDATA, static_cast<WPARAM>(-1)); }, LB_ERR},
      {"set data out of range", [&] { return list(LB_SETITEMDATA, 6, 1); }, LB_ERR},
      {"delete the selected item", [&] { return list(LB_DELETESTRING, 3); }, 5},
      {"no selection left", [&] { return list(LB_GETCURSEL); }, LB_ERR},
      {"delete out of range", [&] { return list(LB_DELETESTRING, 5); }, LB_ERR},
      {"select out of range", [&] { return list(LB_SETCURSEL, 7); }, LB_ERR},
      {"count", [&] { return list(LB_GETCOUNT); }, 5},
      {"reset", [&] { return list(LB_RESETCONTENT); }, LB_OKAY},
      {"count after reset", [&] { return list(LB_GETCOUNT); }, 0},
  };
  // The calls are stored as lambdas and run only here, in table order.
  for (const Case& c : cases)
    EXPECT_EQ(c.call(), c.result) << c.what;
  EXPECT_EQ(text_at(0), "LB_ERR") << "the buffer is left alone";
}

TEST_F(ListEditTest, SortedListsAndCombosOrderTextsWithoutRegardToCase)
{
  // List and combo box get the same texts, so both are held to one expected order.
  static constexpr std::array<DialogItemTemplate, 2> sorted = {{
      {"listbox", 1, "", CONTROL | LBS_SORT | LBS_HASSTRINGS, 0, 0, 50, 50},
      {"combobox", 2, "", CONTROL | CBS_DROPDOWNLIST | CBS_SORT, 60, 0, 50, 50},
  }};
  ASSERT_TRUE(RegisterDialogResource("SORTED", {"", WS_POPUP, 120, 60, nullptr, 0, sorted}));
  const HWND d = CreateDialogParam(nullptr, "SORTED", main, proc, 0);
  ASSERT_NE(d, nullptr);
  for (const char* text : {"pear", "Apple", "banana", "apple"}) {
    SendDlgItemMessage(d, 1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendDlgItemMessage(d, 2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  // Texts that differ only in case keep the order they were added in: "Apple" came second and
  // "apple" fourth, so "Apple" stays first. A comparison that counted case would put "banana"
  // between neither of them but could swap the pair.
  const char* expected[] = {"Apple", "apple", "banana", "pear"};
  for (int i = 0; i < 4; ++i) {
    char a[16];
    char b[16];
    SendDlgItemMessage(d, 1, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(a));
    SendDlgItemMessage(d, 2, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(b));
    EXPECT_STREQ(a, expected[i]);
    EXPECT_STREQ(b, expected[i]);
  }
  // Four items have indexes 0 to 3, so 4 is the first bad one. It must be refused before the text
  // is copied, since the buffer passed is null.
  EXPECT_EQ(SendDlgItemMessage(d, 2, CB_GETLBTEXT, 4, 0), CB_ERR);
  EXPECT_EQ(SendDlgItemMessage(d, 2, CB_SETCURSEL, 9, 0), CB_ERR);
  EXPECT_EQ(SendDlgItemMessage(d, 2, CB_GETCURSEL, 0, 0), CB_ERR);
  DestroyWindow(d);
}

TEST_F(ListEditTest, ListDirAddsTheFilesOfThePattern)
{
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quimbalt_lbdir_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "sub");
  // Each stream is a temporary that closes at the end of its statement, so the files are on disk
  // before the list reads the folder.
  for (const char* name : {"b.QLV", "a.qlv", "notes.txt"})
    std::ofstream(folder / name) << "x";
  const std::string pattern = folder.string() + "/*.QLV";
  // LB_DIR returns the index of the last file added, not a count: two matches in an empty list
  // give 1. The match ignores case, so a.qlv is taken too, while notes.txt is not.
  EXPECT_EQ(list(LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(pattern.c_str())), 1);
  EXPECT_EQ(list(LB_GETCOUNT), 2);
  // The files were created in the opposite order and this list box does not sort, so the order of
  // names comes from LB_DIR.
  EXPECT_EQ(text_at(0), "a.qlv");
  EXPECT_EQ(text_at(1), "b.QLV");
  const std::string missing = (folder / "none" / "*.QLV").string();
  EXPECT_EQ(list(LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(missing.c_str())), LB_ERR);
  std::filesystem::remove_all(folder);
}

TEST_F(ListEditTest, TheEditKeepsItsLimitAndSelection)
{
  const HWND edit = GetDlgItem(dialog, ID_EDIT);
  ShowWindow(dialog, SW_SHOW);
  SendMessage(edit, EM_LIMITTEXT, 5, 0);
  SetFocus(edit);
  for (int key : {'A', 'B', 'C', 'D', 'E', 'F', 'G'})
    test::press_key(key);
  pump(dialog);
  char text[16];
  GetDlgItemText(dialog, ID_EDIT, text, sizeof text);
  EXPECT_STREQ(text, "abcde");
  // Seven keys against a limit of five leave two refused, and each refusal sends its own
  // EN_MAXTEXT.
  EXPECT_EQ(std::count_if(heard.begin(), heard.end(), [](const Heard& h) { return h.code == EN_MAXTEXT; }), 2);
  // Shift+Home selects back to the start; a letter replaces the selection.
  test::key(VK_LEFT, true);
  test::key(VK_LEFT, false);
  test::key(VK_SHIFT, true);
  test::press_key(VK_HOME);
  test::key(VK_SHIFT, false);
  pump(dialog);
  // EM_GETSEL packs the start in the low word and the end in the high word. Left moved the caret
  // from 5 to 4, so Shift+Home covers "abcd" and leaves out the "e".
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(0, 4)));
  // The letter replaces "abcd" and gives "xe"; End and Backspace then take off the "e".
  test::press_key('X');
  test::press_key(VK_END);
  test::press_key(VK_BACK);
  pump(dialog);
  GetDlgItemText(dialog, ID_EDIT, text, sizeof text);
  EXPECT_STREQ(text, "x");
  // Longer texts can be set than typed; EM_SETSEL with -1 runs to the end.
  SetWindowText(edit, "a longer name");
  SendMessage(edit, EM_SETSEL, 2, -1);
  // The text has 13 characters, well over the typing limit of 5 that is still set.
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(2, 13)));
  // A click puts the caret between the characters it falls between.
  SetWindowText(edit, "mm");
  RECT r{};
  GetClientRect(edit, &r);
  // Two pixels from the left edge lies before the middle of the first wide "m", so the caret goes
  // to 0 and the selection is empty.
  test::click(at(dialog, ID_EDIT, POINT{2, r.bottom / 2}));
  pump(dialog);
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), 0);
}

TEST_F(ListEditTest, TypingStopsAtTheBoxsEdgeOnlyInAnEditThatDoesNotScroll)
{
  ShowWindow(dialog, SW_SHOW);
  RECT box{};
  GetClientRect(GetDlgItem(dialog, ID_EDIT), &box);
  // No EM_LIMITTEXT is sent to these edits, so the style alone decides whether typing is cut short
  // by the box's width.
  for (const bool scrolls : {true, false}) {
    constexpr int ID_TYPED = 99;
    const HWND edit = CreateWindowEx(0, "edit", "", CONTROL | WS_BORDER | (scrolls ? ES_AUTOHSCROLL : 0), 0, 0, box.right,
                                     box.bottom, dialog, reinterpret_cast<HMENU>(ID_TYPED), nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    heard.clear();
    SetFocus(edit);
    for (int i = 0; i < 40; ++i)
      test::press_key('W');
    pump(dialog);
    char text[64];
    GetDlgItemText(dialog, ID_TYPED, text, sizeof text);
    const size_t typed = std::strlen(text);
    const auto full = std::count_if(heard.begin(), heard.end(), [](const Heard& h) { return h.code == EN_MAXTEXT; });
    if (scrolls) {
      EXPECT_EQ(typed, 40u);
      EXPECT_EQ(full, 0);
    } else {
      EXPECT_GT(typed, 0u);
      EXPECT_LT(typed, 40u);
      EXPECT_LE(detail::text_size(edit, text).cx, box.right - 10) << "the typed text fits inside the border and margins";
      // Every key either adds a letter or sends one notice, so the two add up to 40: if 9 letters
      // fit, 31 notices are due.
      EXPECT_EQ(full, static_cast<long>(40 - typed)) << "each refused letter says the box is full";
    }
    // The next round creates its edit under the same id, and GetDlgItemText looks it up by that
    // id.
    DestroyWindow(edit);
  }
}

TEST_F(ListEditTest, PanesAreLaidOutByKindAndTakeTheirDialogKeys)
{
  static constexpr std::array<DialogItemTemplate, 2> buttons = {{
      {"button", 1, "&One", CONTROL | BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 20, 10},
      {"button", 2, "&Two", CONTROL | BS_PUSHBUTTON | WS_TABSTOP, 22, 0, 20, 10},
  }};
  ASSERT_TRUE(RegisterDialogResource("PANE", {"", WS_POPUP | WS_BORDER, 50, 20, nullptr, 0, buttons}));
  const UINT query = RegisterWindowMessage(PANE_KIND_QUERY);
  std::map<HWND, int> kinds;
  // A pane tells its kind by writing it through the pointer in lParam and returning TRUE. A window
  // not in the map gets 0, which includes a pane still being created, as its handle is known only
  // after PaneCreate returns.
  on_message = [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> INT_PTR {
    if (message == query && kinds.count(hwnd)) {
      *reinterpret_cast<int*>(lParam) = kinds[hwnd];
      return TRUE;
    }
    return 0;
  };
  struct Expected {
    int kind;
    RECT rect; // in the parent's client area
  };
  RECT client{};
  GetClientRect(main, &client);
  const LONG w = client.right;
  const LONG h = client.bottom;
  // The 50 by 20 dialog units of the template come to 100 by 40 pixels. Top and bottom take the
  // full width first, left and right share the height between them, and the fill pane gets what
  // remains. The dialog kind keeps its own size and place and takes no room from the others.
  const Expected expected[] = {
      {PANE_KIND_TOP, {0, 0, w, 40}},        {PANE_KIND_BOTTOM, {0, h - 40, w, h}},
      {PANE_KIND_LEFT, {0, 40, 100, h - 40}}, {PANE_KIND_RIGHT, {w - 100, 40, w, h - 40}},
      {PANE_KIND_FILL, {100, 40, w - 100, h - 40}}, {PANE_KIND_DIALOG, {0, 0, 100, 40}},
  };
  std::vector<HWND> panes;
  for (const Expected& e : expected) {
    const HWND pane = PaneCreate(nullptr, "PANE", main, proc, 0);
    ASSERT_NE(pane, nullptr);
    kinds[pane] = e.kind;
    panes.push_back(pane);
  }
  PaneLayout(main);
  for (size_t i = 0; i < panes.size(); ++i) {
    RECT r{};
    GetWindowRect(panes[i], &r);
    // GetWindowRect answers in screen coordinates, while the expected rectangles are relative to
    // the main window's client area.
    POINT a{r.left, r.top};
    POINT b{r.right, r.bottom};
    ScreenToClient(main, &a);
    ScreenToClient(main, &b);
    EXPECT_EQ(a.x, expected[i].rect.left) << expected[i].kind;
    EXPECT_EQ(a.y, expected[i].rect.top) << expected[i].kind;
    EXPECT_EQ(b.x, expected[i].rect.right) << expected[i].kind;
    EXPECT_EQ(b.y, expected[i].rect.bottom) << expected[i].kind;
  }
  // A listed pane gets the dialog manager's keys from the program's own loop.
  const HWND pane = panes[0];
  ASSERT_TRUE(PaneListAdd(pane));
  ASSERT_TRUE(PaneFocus(main));
  EXPECT_EQ(GetParent(GetFocus()), pane);
  // Alt+T is the mnemonic of "&Two", the button that does not come first, so a click from it shows
  // that the key was matched to the label.
  test::key(VK_MENU, true);
  test::press_key('T');
  test::key(VK_MENU, false);
  MSG msg{};
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // The pane list must see a message before it is dispatched; one it has taken is not to be
    // handled a second time.
    if (!PaneTranslateMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  EXPECT_EQ(heard, (std::vector<Heard>{{2, BN_CLICKED}}));
  // The pane's parent takes the pane's size.
  const HWND status = CreateWindow("TestWindow", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 10, 10, main, nullptr, nullptr, nullptr);
  ASSERT_NE(status, nullptr);
  const HWND fitted = PaneCreate(nullptr, "PANE", status, proc, 0);
  ASSERT_NE(fitted, nullptr);
  {
    // The parent starts at 10 by 10 and has a border, so its client area is compared with the
    // pane's size, not its outer rectangle.
    ASSERT_TRUE(PaneFitParent(fitted));
    RECT inner{};
    GetClientRect(status, &inner);
    RECT size{0, 0, 50, 20};
    MapDialogRect(fitted, &size);
    EXPECT_EQ(inner.right, size.right);
    EXPECT_EQ(inner.bottom, size.bottom);
  }
  // The pane leaves the list while its handle is still valid; the message built below then names a
  // window that is both unlisted and destroyed.
  PaneListRemove(pane);
  DestroyWindow(pane);
  msg = {};
  msg.hwnd = pane;
  msg.message = WM_KEYDOWN;
  EXPECT_FALSE(PaneTranslateMessage(&msg)) << "a removed pane takes nothing";
}
