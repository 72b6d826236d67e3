// The built-in controls in a dialog, driven as a player would: what their parent hears and in
// which order, the colours it answers on the screen, the items it draws.
#include <map>

#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/user/paint.h"
#include "tests/platform/controls_fixture.h"

using namespace win;
using namespace controls_fixture;

namespace {

// Opens the dialog modeless, so that a test can send input, pump and look at the result in its own
// order. The list and the combo box get the same six items, and the bar stands in the middle of
// its range.
class ControlsNotifyTest : public ControlsTest {
protected:
  void SetUp() override
  {
    ControlsTest::SetUp();
    // OK and Cancel leave this modeless dialog open.
    on_message = [](HWND, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
      return message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL);
    };
    dialog = CreateDialogParam(nullptr, "EVERY_CONTROL", main, proc, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    for (const char* text : {"red", "green", "blue", "cyan", "grey", "white"}) {
      SendDlgItemMessage(dialog, ID_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      SendDlgItemMessage(dialog, ID_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendDlgItemMessage(dialog, ID_COMBO, CB_SETCURSEL, 0, 0);
    // Position 5 of 0 to 10 leaves trough on both sides of the thumb, so paging can be tried in
    // either direction.
    SetScrollRange(GetDlgItem(dialog, ID_BAR), SB_CTL, 0, 10, FALSE);
    SetScrollPos(GetDlgItem(dialog, ID_BAR), SB_CTL, 5, FALSE);
    // Gets the first painting and the messages of the set-up out of the queue before a test
    // records anything.
    pump(dialog);
  }

  HWND dialog = nullptr;
};

} // namespace

TEST_F(ControlsNotifyTest, NotificationsArriveInWindowsOrder)
{
  // Asked for, since it depends on the font. The point for an item is half a row into it: with a
  // height of 13, item 2 is clicked at 2 + 26 + 6 = 34.
  const int item_height = static_cast<int>(SendDlgItemMessage(dialog, ID_LIST, LB_GETITEMHEIGHT, 0, 0));
  const auto list_item = [&](int index) { return at(dialog, ID_LIST, POINT{10, 2 + item_height * index + item_height / 2}); };
  const auto bar_point = [&](int x) { return at(dialog, ID_BAR, POINT{x, 5}); };
  RECT bar{};
  // The arrows are as wide as the bar is high. In a bar 120 wide and 16 high, right - 3 = 117 is
  // in the right arrow, and right - bottom - 3 = 101 is in the trough just left of it.
  GetClientRect(GetDlgItem(dialog, ID_BAR), &bar);
  struct Case {
    const char* action;
    int focus; // the control that has the focus before the action
    std::function<void()> act;
    std::vector<Heard> expected;
  };
  // The cases share one dialog and build on each other, so their order matters. The list goes from
  // item 1 by a click to 2 by a double click and to 3 by the arrow key, and the check box is
  // switched on and then off. The checks after the loop rely on this.
  const std::vector<Case> cases = {
      {"click OK", 1, [&] { test::click(at(dialog, 1)); }, {{1, BN_CLICKED}}},
      {"press OK and slip off it before the release", 1,
       [&] {
         // The press takes the mouse, so the release over another control still goes to OK, which
         // must not count it as a click; the check box below must hear nothing either.
         test::move_mouse(at(dialog, 1));
         test::mouse_button(0, true);
         test::move_mouse(at(dialog, ID_RECORD));
         test::mouse_button(0, false);
       },
       {}},
      {"click the check box", ID_RECORD, [&] { test::click(at(dialog, ID_RECORD)); }, {{ID_RECORD, BN_CLICKED}}},
      {"space on the check box", ID_RECORD, [&] { test::press_key(VK_SPACE); }, {{ID_RECORD, BN_CLICKED}}},
      {"click a radio button", ID_ALPHA, [&] { test::click(at(dialog, ID_BETA)); }, {{ID_BETA, BN_CLICKED}}},
      {"type into the edit", ID_EDIT, [&] { test::press_key('A'); }, {{ID_EDIT, EN_UPDATE}, {ID_EDIT, EN_CHANGE}}},
      {"click a list item", ID_LIST, [&] { test::click(list_item(1)); }, {{ID_LIST, LBN_SELCHANGE}}},
      {"double click a list item", ID_LIST, [&] { test::double_click(list_item(2)); },
       {{ID_LIST, LBN_SELCHANGE}, {ID_LIST, LBN_DBLCLK}}},
      {"arrow down the list", ID_LIST, [&] { test::press_key(VK_DOWN); }, {{ID_LIST, LBN_SELCHANGE}}},
      {"drop the combo box", ID_COMBO, [&] { test::click(at(dialog, ID_COMBO)); }, {{ID_COMBO, CBN_DROPDOWN}}},
      {"arrow down the closed combo box", ID_COMBO, [&] { test::press_key(VK_DOWN); },
       {{ID_COMBO, CBN_SELENDOK}, {ID_COMBO, CBN_SELCHANGE}}},
      {"scroll bar's right arrow", ID_BAR, [&] { test::click(bar_point(bar.right - 3)); },
       {{ID_BAR, SB_LINERIGHT}, {ID_BAR, SB_ENDSCROLL}}},
      {"scroll bar's left arrow", ID_BAR, [&] { test::click(bar_point(2)); }, {{ID_BAR, SB_LINELEFT}, {ID_BAR, SB_ENDSCROLL}}},
      {"trough right of the thumb", ID_BAR, [&] { test::click(bar_point(bar.right - bar.bottom - 3)); },
       {{ID_BAR, SB_PAGERIGHT}, {ID_BAR, SB_ENDSCROLL}}},
      {"trough left of the thumb", ID_BAR, [&] { test::click(bar_point(bar.bottom + 2)); },
       {{ID_BAR, SB_PAGELEFT}, {ID_BAR, SB_ENDSCROLL}}},
      {"right arrow key on the bar", ID_BAR, [&] { test::press_key(VK_RIGHT); }, {{ID_BAR, SB_LINERIGHT}, {ID_BAR, SB_ENDSCROLL}}},
      {"page up key on the bar", ID_BAR, [&] { test::press_key(VK_PRIOR); }, {{ID_BAR, SB_PAGELEFT}, {ID_BAR, SB_ENDSCROLL}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // Focus first, then pump, then clear: what the change of focus sends does not belong to the
    // action.
    SetFocus(GetDlgItem(dialog, c.focus));
    pump(dialog);
    heard.clear();
    c.act();
    pump(dialog);
    // An action can move the focus by itself, and those notices are not under test. The id has to
    // be compared too, because the numbers overlap between kinds of control: 3 is CBN_SETFOCUS
    // from the combo box but SB_PAGERIGHT from the bar.
    std::erase_if(heard, [](const Heard& h) {
      return (h.id == ID_EDIT && (h.code == EN_SETFOCUS || h.code == EN_KILLFOCUS)) ||
             (h.id == ID_LIST && (h.code == LBN_SETFOCUS || h.code == LBN_KILLFOCUS)) ||
             (h.id == ID_COMBO && (h.code == CBN_SETFOCUS || h.code == CBN_KILLFOCUS));
    });
    EXPECT_EQ(heard, c.expected);
    // A list left open would take the next case's click. It is closed after the comparison, and
    // the next case clears what the closing sends.
    if (SendDlgItemMessage(dialog, ID_COMBO, CB_GETDROPPEDSTATE, 0, 0))
      SendDlgItemMessage(dialog, ID_COMBO, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(GetCapture(), nullptr) << "a control let go of the mouse";
  }
  EXPECT_EQ(IsDlgButtonChecked(dialog, ID_BETA), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, ID_ALPHA), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, ID_RECORD), BST_UNCHECKED) << "clicked, then toggled back by the space bar";
  EXPECT_EQ(SendDlgItemMessage(dialog, ID_LIST, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(GetScrollPos(GetDlgItem(dialog, ID_BAR), SB_CTL), 5) << "the bar moves only when its parent sets it";
}

TEST_F(ControlsNotifyTest, TheDroppedListEndsWithAChoiceOrACancel)
{
  const HWND combo = GetDlgItem(dialog, ID_COMBO);
  struct Case {
    const char* action;
    std::function<void()> end;
    std::vector<Heard> expected;
    // The item selected at the end. Each case starts with item 0, so 0 means the choice was
    // dropped or unchanged.
    LRESULT selection;
  };
  // The list opens below the combo box with rows as high as the text. With the box ending at 100
  // and text 13 high, item 2 is clicked at 100 + 2 + 26 + 6 = 134.
  const auto item_point = [&](int index) {
    RECT r{};
    GetWindowRect(combo, &r);
    SIZE text{};
    const HDC hdc = GetDC(combo);
    GetTextExtentPoint32(hdc, "X", 1, &text);
    ReleaseDC(combo, hdc);
    return POINT{r.left + 10, r.bottom + 2 + static_cast<LONG>(text.cy * index) + text.cy / 2};
  };
  // A choice is reported as accepted, then the list closes, then the change is told, and the last
  // comes only when the item differs from the one before. Moving through the open list with the
  // arrow sends nothing until Enter. A cancel reports itself and the closing, and the old item
  // stays.
  const std::vector<Case> cases = {
      {"a click on an item", [&] { test::click(item_point(2)); },
       {{ID_COMBO, CBN_SELENDOK}, {ID_COMBO, CBN_CLOSEUP}, {ID_COMBO, CBN_SELCHANGE}}, 2},
      {"a click outside", [&] { test::click(at(dialog, 1)); }, {{ID_COMBO, CBN_SELENDCANCEL}, {ID_COMBO, CBN_CLOSEUP}}, 0},
      {"Escape", [&] { test::press_key(VK_ESCAPE); }, {{ID_COMBO, CBN_SELENDCANCEL}, {ID_COMBO, CBN_CLOSEUP}}, 0},
      {"arrow down and Enter",
       [&] {
         test::press_key(VK_DOWN);
         test::press_key(VK_RETURN);
       },
       {{ID_COMBO, CBN_SELENDOK}, {ID_COMBO, CBN_CLOSEUP}, {ID_COMBO, CBN_SELCHANGE}}, 1},
      {"Enter on the same item", [&] { test::press_key(VK_RETURN); }, {{ID_COMBO, CBN_SELENDOK}, {ID_COMBO, CBN_CLOSEUP}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // Undoes the choice of the previous case.
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    SetFocus(combo);
    test::click(at(dialog, ID_COMBO));
    pump(dialog);
    // Without an open list the action would test something else, so the test stops here.
    ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    heard.clear();
    c.end();
    pump(dialog);
    // The click outside lands on OK, so what that button reports is left out along with the
    // changes of focus.
    std::erase_if(heard, [](const Heard& h) { return h.code == CBN_SETFOCUS || h.code == CBN_KILLFOCUS || h.id == 1; });
    EXPECT_EQ(heard, c.expected);
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), c.selection);
  }
}

// The dropped list is white within a thin frame, and its selected item white on the selection
// colour: the selected text shows as many white pixels as the same text shows black unselected.
TEST_F(ControlsNotifyTest, TheDroppedListShowsItsItemsOnTheWindowColour)
{
  const HWND combo = GetDlgItem(dialog, ID_COMBO);
  // These are palette entries, as the screen stores them, not RGB values.
  constexpr uint8_t BLACK = 0;
  constexpr uint8_t SELECTION = 4;
  constexpr uint8_t WHITE = 255;
  // Opens the list with the given item selected, counts the colours of the first row, and closes
  // it again. The second value is the colour near the row's right end, past the text, which is the
  // background of the row.
  const auto first_row = [&](int selection) {
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
    SetFocus(combo);
    test::click(at(dialog, ID_COMBO));
    pump(dialog);
    // The open list is a window of its own and holds the mouse capture, which is how the test gets
    // hold of it.
    const HWND list = GetCapture();
    RECT item{};
    SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    std::map<uint8_t, int> colours;
    for (LONG y = item.top; y < item.bottom; ++y)
      for (LONG x = item.left; x < item.right; ++x) {
        POINT p{x, y};
        ClientToScreen(list, &p);
        colours[pixel(p, main)]++;
      }
    POINT end_of_row{item.right - 2, (item.top + item.bottom) / 2};
    ClientToScreen(list, &end_of_row);
    const uint8_t row_end = pixel(end_of_row, main);
    // The list must be closed again, or the click of the next call would not open it.
    test::press_key(VK_ESCAPE);
    pump(dialog);
    return std::pair{colours, row_end};
  };
  // Item 0 is looked at both times, once selected and once with item 1 selected instead, so the
  // same text is compared with itself.
  const auto [selected, selected_end] = first_row(0);
  const auto [plain, plain_end] = first_row(1);
  EXPECT_EQ(selected_end, SELECTION);
  EXPECT_EQ(plain_end, WHITE);
  EXPECT_GT(plain.at(BLACK), 0);
  // Looking up a colour that never occurred would throw, so a row without white counts as 0.
  EXPECT_EQ(selected.count(WHITE) ? selected.at(WHITE) : 0, plain.at(BLACK)) << "the selected text, and nothing else, in white";
}

// Disabling a window keeps its controls' own state: they draw as before (a modal dialog's
// owner keeps its buttons black), yet the disabled parent lets no click through to them.
TEST_F(ControlsNotifyTest, AControlOfADisabledWindowDrawsEnabledAndHearsNoClick)
{
  constexpr uint8_t BLACK = 0;
  constexpr uint8_t GREY_TEXT = 248;
  const HWND ok = GetDlgItem(dialog, 1);
  // Counts the colours of the OK button without a rim of three pixels, which leaves the label and
  // the face around it. Comparing counts shows any change of the label's colour.
  const auto label_colours = [&] {
    RECT r{};
    GetClientRect(ok, &r);
    std::map<uint8_t, int> colours;
    for (LONG y = r.top + 3; y < r.bottom - 3; ++y)
      for (LONG x = r.left + 3; x < r.right - 3; ++x)
        colours[pixel(at(dialog, 1, POINT{x, y}), main)]++;
    return colours;
  };
  const std::map<uint8_t, int> enabled = label_colours();
  EnableWindow(dialog, FALSE);
  // Without a forced repaint the old pixels would still be there and the comparison would prove
  // nothing.
  InvalidateRect(ok, nullptr, TRUE);
  pump(dialog);
  // The button's own flag is untouched by its parent's, which is why it has no reason to draw
  // grey.
  EXPECT_TRUE(IsWindowEnabled(ok));
  EXPECT_FALSE(IsWindowEnabled(dialog));
  EXPECT_EQ(label_colours(), enabled);
  EXPECT_GT(enabled.at(BLACK), 0);
  EXPECT_EQ(enabled.count(GREY_TEXT), 0u);
  heard.clear();
  test::click(at(dialog, 1));
  pump(dialog);
  EXPECT_TRUE(heard.empty());
  // Now the other way round: the button is disabled and its parent enabled again. Enabling the
  // parent must not enable the button with it.
  EnableWindow(ok, FALSE);
  EnableWindow(dialog, TRUE);
  pump(dialog);
  EXPECT_FALSE(IsWindowEnabled(ok));
  EXPECT_GT(label_colours().count(GREY_TEXT), 0u) << "a control disabled itself draws grey";
}

TEST_F(ControlsNotifyTest, DraggingTheThumbTracksItAndReportsWhereItLanded)
{
  const HWND bar = GetDlgItem(dialog, ID_BAR);
  RECT r{};
  GetClientRect(bar, &r);
  // The arrows and the thumb are as long as the bar is high, so the thumb's travel is the width
  // less three such squares. In a bar 120 by 15 the room is 75, and at position 5 of 10 the
  // thumb's centre is at 15 + 37 + 7 = 59.
  const int arrow = r.bottom;
  const int room = r.right - 3 * arrow;
  const int thumb = arrow + room * 5 / 10 + arrow / 2;
  std::vector<std::pair<int, int>> requests;
  // Keeps the position from the high word, which the fixture's own record drops. The answer 0 lets
  // the procedure carry on, and nobody sets the bar's position.
  on_message = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    if (message == WM_HSCROLL)
      requests.push_back({LOWORD(wParam), HIWORD(wParam)});
    return 0;
  };
  // Paced as a player's hand, each step taken before the next; or flung, the press and the drag
  // off the bar in one batch of the host's events, so that the moves are queued before the press
  // takes the capture.
  for (const bool flung : {false, true}) {
    SCOPED_TRACE(flung ? "flung" : "paced");
    const int off = flung ? 3 * r.bottom : 4; // far below the bar when flung
    // A fifth of the room is two positions of ten, so the first move goes from 5 to 7. The second
    // would reach 15 and is held at 10, the end of the range.
    const std::vector<std::function<void()>> steps = {
        [&] { test::move_mouse(at(dialog, ID_BAR, POINT{thumb, 4})); },
        [&] { test::mouse_button(0, true); },
        [&] { test::move_mouse(at(dialog, ID_BAR, POINT{thumb + room / 5, off})); },
        [&] { test::move_mouse(at(dialog, ID_BAR, POINT{thumb + room, off})); },
        [&] { test::mouse_button(0, false); },
    };
    SetFocus(bar);
    pump(dialog);
    requests.clear();
    for (const auto& step : steps) {
      step();
      // Pumping after each step is the paced drag; leaving it out keeps all five steps queued
      // until the pump after the loop.
      if (!flung)
        pump(dialog);
    }
    pump(dialog);
    // Both ways must give the same requests: one for each place the thumb was dragged to, one for
    // where it was let go, and the end of the scrolling, which carries no position.
    EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{
                            {SB_THUMBTRACK, 7}, {SB_THUMBTRACK, 10}, {SB_THUMBPOSITION, 10}, {SB_ENDSCROLL, 0}}));
    // The parent took no notice, so the thumb is back at 5. The second round counts on that, as it
    // presses at the same point.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

// Once as the 32-bit interface asks, once through a procedure instance, whose procedure hears
// the Windows 3.1 form: WM_CTLCOLOR with the control and its kind.
class ControlColourTest : public ControlsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ControlColourTest, ControlsPaintWithTheParentsAnswersToTheirColourMessages)
{
  const bool win16_form = GetParam();
  // A control, the message it should ask with, and the answer it gets. The colours all differ, so
  // an answer used for the wrong control shows on the screen.
  struct Case {
    int id;
    UINT message;
    COLORREF colour;
    uint8_t entry; // the fixed colour it shows as
    POINT inside;  // a client point of the control's background
  };
  // The check box and the group box ask as static text does. The push button, checked further
  // down, asks with the message for buttons.
  const Case cases[] = {
      {ID_LABEL, WM_CTLCOLORSTATIC, RGB(255, 0, 0), 249, {1, 1}},
      {ID_EDIT, WM_CTLCOLOREDIT, RGB(255, 255, 0), 251, {3, 3}},
      {ID_LIST, WM_CTLCOLORLISTBOX, RGB(0, 0, 255), 252, {3, 30}},
      {ID_RECORD, WM_CTLCOLORSTATIC, RGB(0, 255, 0), 250, {80, 1}},
      {ID_GROUP, WM_CTLCOLORSTATIC, RGB(255, 0, 255), 253, {9, 1}},
  };
  // The brushes belong to the test. They are handed out while the dialog lives and deleted at the
  // end.
  std::map<int, HBRUSH> brushes;
  std::map<int, UINT> asked;
  for (const Case& c : cases)
    brushes[c.id] = CreateSolidBrush(c.colour);
  bool dialog_asked = false;
  bool other_form_heard = false;
  // Takes both forms of the question and brings them to one, so that the same table serves both
  // rounds. It has to be set before the dialog is created.
  on_message = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
    const bool wide = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    if (!wide && message != WM_CTLCOLOR)
      return 0;
    // True when the form does not fit the round: a 32-bit message in the Windows 3.1 round, or
    // WM_CTLCOLOR in the other.
    other_form_heard |= wide == win16_form;
    // The 3.1 kinds are numbered in the order of the 32-bit messages. Static text is kind 6, and
    // WM_CTLCOLORMSGBOX + 6 is WM_CTLCOLORSTATIC.
    const UINT kind = wide ? message : WM_CTLCOLORMSGBOX + static_cast<UINT>(CTLCOLOR_KIND(lParam));
    if (kind == WM_CTLCOLORDLG) {
      dialog_asked = true;
      return 0;
    }
    const int id = GetDlgCtrlID(wide ? reinterpret_cast<HWND>(lParam) : CTLCOLOR_CONTROL(lParam));
    // Noted before the brush is looked up, so that controls without an entry in the table are
    // recorded as well.
    asked[id] = kind;
    if (!brushes.count(id))
      return 0;
    // Keeps the text from filling its own background with another colour than the brush's.
    SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
    return reinterpret_cast<INT_PTR>(brushes[id]);
  };
  const FARPROC instance = win16_form ? MakeProcInstance(proc, nullptr) : nullptr;
  const HWND dialog = win16_form ? CreateDialog(nullptr, "EVERY_CONTROL", main, instance)
                                 : CreateDialogParam(nullptr, "EVERY_CONTROL", main, proc, 0);
  ASSERT_NE(dialog, nullptr);
  SetDlgItemText(dialog, ID_GROUP, "M");
  ShowWindow(dialog, SW_SHOW);
  test::pump_messages();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A control that never asked reads as 0 here and fails the comparison.
    EXPECT_EQ(asked[c.id], c.message);
    EXPECT_EQ(pixel(at(dialog, c.id, c.inside), main), c.entry);
  }
  EXPECT_EQ(asked[ID_BAR], WM_CTLCOLORSCROLLBAR);
  EXPECT_EQ(asked[1], WM_CTLCOLORBTN);
  EXPECT_EQ(asked[ID_COMBO], WM_CTLCOLORLISTBOX);
  // The dialog left its own colour to the default: the system's face.
  RECT client{};
  GetClientRect(dialog, &client);
  // The template leaves a margin at the lower right, so this pixel shows the dialog's own
  // background.
  POINT corner{client.right - 2, client.bottom - 2};
  ClientToScreen(dialog, &corner);
  EXPECT_EQ(pixel(corner, main), 7);
  EXPECT_TRUE(dialog_asked);
  EXPECT_FALSE(other_form_heard);
  // The dialog goes first, because it still uses the procedure instance and the brushes.
  DestroyWindow(dialog);
  FreeProcInstance(instance);
  for (auto& [id, brush] : brushes)
    DeleteObject(brush);
}

// Each test of the suite runs twice, and the names tell in the results which form failed.
INSTANTIATE_TEST_SUITE_P(Forms, ControlColourTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Windows31" : "Win32"; });

// Running a freed instance must fail as creating a dialog does: -1 from the modal call, a null
// window from the modeless one. A null procedure gives no instance at all.
TEST_F(ControlsTest, AFreedProcInstanceRunsNoDialog)
{
  const FARPROC instance = MakeProcInstance(proc, nullptr);
  FreeProcInstance(instance);
  EXPECT_EQ(DialogBox(nullptr, "EVERY_CONTROL", main, instance), -1);
  EXPECT_EQ(CreateDialog(nullptr, "EVERY_CONTROL", main, instance), nullptr);
  EXPECT_EQ(MakeProcInstance(nullptr, nullptr), nullptr);
}

TEST_F(ControlsTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheParent)
{
  const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  std::vector<UINT> drawn;
  UINT measured_id = 0;
  // Has to be in place before the dialog is created, since the list asks for its item height
  // during creation, before it has any items.
  on_message = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> INT_PTR {
    if (message == WM_MEASUREITEM) {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measured_id = m->CtlID;
      // The height the list must report later, which shows that the answer was taken over.
      m->itemHeight = 14;
      return TRUE;
    }
    if (message != WM_DRAWITEM)
      return 0;
    auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    // The button comes through the same message but has no items, so it is filled and kept out of
    // the list of drawn items.
    if (d->CtlType == ODT_BUTTON) {
      const HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
      FillRect(d->hDC, &d->rcItem, green);
      DeleteObject(green);
      return TRUE;
    }
    drawn.push_back(d->itemID);
    // Item 1 alone is given the data 1, so the colour shows whether an item's data reaches the
    // parent.
    const COLORREF colour = d->itemData == 1 ? RGB(255, 0, 0) : RGB(0, 0, 255);
    const HBRUSH brush = CreateSolidBrush(colour);
    // Selection wins over the item's colour. The black brush is a stock object and is not deleted,
    // unlike the one made above.
    FillRect(d->hDC, &d->rcItem, (d->itemState & ODS_SELECTED) ? black : brush);
    DeleteObject(brush);
    SetBkMode(d->hDC, TRANSPARENT);
    SetTextColor(d->hDC, RGB(255, 255, 255));
    // Reading the list while drawing it repaints nothing.
    char text[32];
    SendMessage(d->hwndItem, LB_GETTEXT, d->itemID, reinterpret_cast<LPARAM>(text));
    SendMessage(d->hwndItem, LB_GETITEMDATA, d->itemID, 0);
    SendMessage(d->hwndItem, LB_GETCURSEL, 0, 0);
    TextOut(d->hDC, d->rcItem.left, d->rcItem.top, text, -1);
    if (d->itemState & ODS_FOCUS)
      DrawFocusRect(d->hDC, &d->rcItem);
    return TRUE;
  };
  const HWND dialog = CreateDialogParam(nullptr, "EVERY_CONTROL", main, proc, 0);
  ASSERT_NE(dialog, nullptr);
  // The button is owner-drawn too, yet the list must be the one that asked to be measured last.
  EXPECT_EQ(measured_id, static_cast<UINT>(ID_DRAWN_LIST));
  const HWND list = GetDlgItem(dialog, ID_DRAWN_LIST);
  for (const char* text : {"Easy", "Harder", "Hardest"})
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  SendMessage(list, LB_SETITEMDATA, 1, 1);
  SendMessage(list, LB_SETCURSEL, 2, 0);
  ShowWindow(dialog, SW_SHOW);
  MSG msg{};
  // The limit ends the test even if drawing an item caused another repaint, which would keep the
  // queue filled for ever.
  for (int i = 0; i < 1000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
    DispatchMessage(&msg);
  // Each item once and in order. The data and the selection were set before the dialog was shown,
  // so they cause no drawing of their own.
  EXPECT_EQ(drawn, (std::vector<UINT>{0, 1, 2}));
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 14);
  // One count of colours per item: blue for the first, red for the second by its data, black for
  // the selected third. White has to occur in all three, as the text is drawn over the fill.
  std::map<uint8_t, int> item_colours[3];
  for (int i = 0; i < 3; ++i) {
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x)
        item_colours[i][pixel(at(dialog, ID_DRAWN_LIST, POINT{x, y}), main)]++;
  }
  EXPECT_GT(item_colours[0][252], 0) << "blue";
  EXPECT_GT(item_colours[1][249], 0) << "red, by the item data";
  EXPECT_GT(item_colours[2][0], 0) << "selected: black";
  for (const auto& colours : item_colours)
    EXPECT_GT(colours.at(255), 0) << "the text, in white";
  // The centre of the owner-drawn button, green as the parent filled it.
  EXPECT_EQ(pixel(at(dialog, ID_DRAWN_BUTTON), main), 250);
  DestroyWindow(dialog);
}
