// Photographs the game's dialog templates over a main window, each filled by a test handler, for
// review: dialog_shots <dir> writes score_board.png, select_game.png, high_scores.png,
// mouse_sensitivity.png, keymap.png and about.png. Fails when a dialog does not open, a control
// is cut by its dialog's edge or a static control's text does not fit the control.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/combobox.h"
#include "platform/controls/listbox.h"
#include "platform/controls/owner_draw.h"
#include "platform/controls/scrollbar.h"
#include "platform/controls/static.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/ui_test.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/pane.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "shell/dialog_templates.h"
#include "tests/frame_png.h"

using namespace win;

namespace {

// Becomes the exit status. Once check() sets it to 1 nothing sets it back, so a single failure
// fails the whole run while the remaining dialogs are still photographed.
int failed = 0;

// Reports and returns instead of stopping, so a caller that goes on to use a handle has to test it
// again, as shoot_score_board does with its pane.
void check(bool ok, const std::string& what)
{
  if (!ok) {
    std::fprintf(stderr, "dialog_shots: %s\n", what.c_str());
    failed = 1;
  }
}

bool save_png(const std::string& path)
{
  // Handles queued messages first, so that text set just before the call is painted by the time
  // the frame is written.
  test::pump_messages();
  return save_frame_png(path);
}

// Every shown text of a static control, wrapped as the control wraps it, lies inside the control.
void check_texts_fit(HWND dialog, const std::string& name)
{
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const auto style = static_cast<DWORD>(GetWindowLongPtr(c, GWL_STYLE));
    // Icon statics have no text to measure, and hidden controls are passed over, such as those the
    // fill handlers hide. A child also counts as invisible while its dialog is hidden, so the
    // dialog must be on screen or nothing is measured.
    if (!(SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) || (style & 0x0F) == SS_ICON || !IsWindowVisible(c))
      continue;
    char text[256];
    SendMessage(c, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    RECT client{};
    GetClientRect(c, &client);
    const HDC hdc = GetDC(c);
    // A null answer means the control draws in the system font. Measuring with another font would
    // give a size unrelated to what is shown.
    const auto font = reinterpret_cast<HFONT>(SendMessage(c, WM_GETFONT, 0, 0));
    SelectObject(hdc, font ? font : GetStockObject(SYSTEM_FONT));
    // DT_CALCRECT keeps the given width and grows the bottom as lines wrap, but widens the right
    // edge when one word is too long. Both edges therefore need the test: three lines of 13 pixels
    // need 39 and fail in a control 26 high.
    RECT needed{0, 0, client.right, 0};
    DrawText(hdc, text, -1, &needed, DT_CALCRECT | DT_WORDBREAK);
    ReleaseDC(c, hdc);
    check(needed.right <= client.right && needed.bottom <= client.bottom,
          name + ": the text of static " + std::to_string(GetDlgCtrlID(c)) + " needs " + std::to_string(needed.right) +
              " x " + std::to_string(needed.bottom) + " of " + std::to_string(client.right) + " x " +
              std::to_string(client.bottom));
  }
}

// Every control lies wholly inside its dialog's client area.
void check_nothing_cut(HWND dialog, const std::string& name)
{
  RECT client{};
  GetClientRect(dialog, &client);
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(c, &r);
    // Window rectangles are in screen coordinates, so both corners are brought into the dialog's
    // client coordinates before they are compared.
    POINT a{r.left, r.top};
    POINT b{r.right, r.bottom};
    ScreenToClient(dialog, &a);
    ScreenToClient(dialog, &b);
    // Right and bottom edges are exclusive, so touching the client edge is allowed: in a client
    // area 200 wide, a control ending at 200 passes and one ending at 201 fails. Hidden controls
    // are checked here too.
    check(a.x >= 0 && a.y >= 0 && b.x <= client.right && b.y <= client.bottom,
          name + ": control " + std::to_string(GetDlgCtrlID(c)) + " is cut");
  }
  check_texts_fit(dialog, name);
}

// Serves the main window and also the status window of shoot_score_board, which is of the same
// class, so the bands are painted behind the score board as well.
LRESULT CALLBACK_main(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    // BeginPaint validates the update region. Without it WM_PAINT would keep coming back and the
    // queue would not run dry.
    const HDC hdc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    // A stand-in for the board: bands of colour.
    for (LONG y = 0; y < client.bottom; y += 16) {
      // Red rises and blue falls by 8 per band: y = 0 gives (0, 64, 255) and y = 160 gives (80,
      // 64, 175). With a window 480 high, y / 2 stays below 240 and fits a byte.
      const HBRUSH b = CreateSolidBrush(RGB(static_cast<BYTE>(y / 2), 64, static_cast<BYTE>(255 - y / 2)));
      const RECT band{0, y, client.right, y + 16};
      FillRect(hdc, &band, b);
      DeleteObject(b);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The handler of the dialog being shown. A dialog procedure is a plain function pointer and cannot
// carry captures, so the lambda is kept here. It refers to locals of the shoot function that set
// it and must be cleared before that function returns.
std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> filler;

// Asks filler first and passes on any nonzero answer, which may be TRUE or a brush for a colour
// message. Zero means not handled and falls through to the defaults, where IDOK and IDCANCEL end
// the dialog with their own id as its result.
INT_PTR dialog_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (filler)
    if (const INT_PTR answer = filler(hwnd, message, wParam, lParam))
      return answer;
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(hwnd, LOWORD(wParam));
    return TRUE;
  }
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

// DialogBoxParam does not return until the dialog ends, so the photograph, the checks and the
// closing key are all arranged beforehand in a hook that runs while the dialog is open.
void shoot_modal(HWND main, const std::string& dir, const char* name, const char* png,
                 std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> fill)
{
  HWND shown = nullptr;
  // Wraps fill to catch the dialog's handle at WM_INITDIALOG, since DialogBoxParam gives its
  // caller only the result.
  filler = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
    if (message == WM_INITDIALOG)
      shown = hwnd;
    return fill(hwnd, message, wParam, lParam);
  };
  bool saved = false;
  test::set_idle_hook([&] {
    if (saved)
      return false;
    saved = save_png(dir + "/" + png);
    if (shown)
      check_nothing_cut(shown, name);
    // Escape reaches dialog_proc as IDCANCEL, the result expected below. It is pressed even when
    // saving failed, so the dialog still closes and the failure is reported afterwards.
    test::press_key(VK_ESCAPE);
    return true;
  });
  const INT_PTR result = DialogBoxParam(nullptr, name, main, dialog_proc, 0);
  // The hook and filler both refer to locals of this call, so neither may stay set after it.
  test::set_idle_hook(nullptr);
  filler = nullptr;
  // A dialog that could not be created yields -1, which fails here just as a missing picture does.
  check(result == IDCANCEL && saved, std::string(name) + " opens, is photographed and closes");
}

// Transparent text on the dialog's face for the listed statics, as the game's default handlers do.
INT_PTR transparent_for(std::initializer_list<int> ids, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != WM_CTLCOLORSTATIC)
    return 0;
  // For this message lParam carries the control's handle and wParam the device context it is about
  // to draw with.
  const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
  for (const int listed : ids) {
    if (listed == id) {
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      // The control fills its background with the returned brush. A stock brush belongs to the
      // system, so nobody has to delete it.
      return reinterpret_cast<INT_PTR>(GetStockObject(LTGRAY_BRUSH));
    }
  }
  return 0;
}

INT_PTR fill_select_game(HWND d, UINT message, WPARAM wParam, LPARAM lParam)
{
  static const COLORREF ink[] = {RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 0, 0)};
  static HFONT bold = nullptr;
  switch (message) {
  case WM_INITDIALOG: {
    const char* games[] = {"Easy Rolling", "First Steps", "Bright Tiles", "Narrow Ways", "Deep Corridors", "Last Light"};
    for (int i = 0; i < 6; ++i) {
      // The list box answers with the row it chose, and the item data is attached to that row, so
      // the pairing holds even if the list sorts. i / 2 gives 0, 0, 1, 1, 2, 2: two games for each
      // ink colour.
      const auto at = SendDlgItemMessage(d, 103, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(games[i]));
      SendDlgItemMessage(d, 103, LB_SETITEMDATA, static_cast<WPARAM>(at), i / 2);
    }
    SendDlgItemMessage(d, 103, LB_SETCURSEL, 0, 0);
    CheckRadioButton(d, 100, 107, 107);
    LOGFONT lf{};
    // A negative height asks for the character height, here 13 pixels, instead of the height of
    // the whole cell.
    lf.lfHeight = -13;
    lf.lfWeight = FW_BOLD;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "System");
    // WM_SETFONT hands over only the handle, so the font has to live as long as the dialog. It is
    // kept in a static because the messages that create and delete it arrive in separate calls.
    bold = CreateFontIndirect(&lf);
    SendDlgItemMessage(d, 118, WM_SETFONT, reinterpret_cast<WPARAM>(bold), 0);
    SetDlgItemText(d, 118, "A gentle start: wide rooms, few walls and plenty of time.");
    SetDlgItemText(d, 129, "Easy");
    SetDlgItemText(d, 131, "Harder");
    SetDlgItemText(d, 130, "Hardest");
    ShowWindow(GetDlgItem(d, 125), SW_HIDE);
    ShowWindow(GetDlgItem(d, 137), SW_HIDE);
    return TRUE;
  }
  case WM_DESTROY:
    DeleteObject(bold);
    return 0;
  case WM_MEASUREITEM:
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
    return TRUE;
  case WM_DRAWITEM: {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    // An empty list asks for item -1 to be drawn, which the cast makes visible as negative. There
    // is no text to fetch for it.
    if (item->CtlID != 103 || static_cast<int>(item->itemID) < 0)
      return TRUE;
    const bool selected = item->itemState & ODS_SELECTED;
    const int c = static_cast<int>(item->itemData) % 3;
    const HBRUSH b = CreateSolidBrush(selected ? RGB(0, 0, 0) : RGB(255, 255, 255));
    FillRect(item->hDC, &item->rcItem, b);
    DeleteObject(b);
    // LB_GETTEXT is given no buffer size, so 64 bytes must exceed the longest title added above,
    // plus its terminator.
    char text[64];
    SendMessage(item->hwndItem, LB_GETTEXT, item->itemID, reinterpret_cast<LPARAM>(text));
    SetBkMode(item->hDC, TRANSPARENT);
    // Black ink would vanish on the black bar of a selected row, so the third group turns white
    // there. Blue and red stay as they are.
    SetTextColor(item->hDC, selected && c == 2 ? RGB(255, 255, 255) : ink[c]);
    TextOut(item->hDC, item->rcItem.left, item->rcItem.top, text, -1);
    return TRUE;
  }
  case WM_CTLCOLORSTATIC: {
    const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
    const auto hdc = reinterpret_cast<HDC>(wParam);
    // The three labels take the ink of the game groups they name, on white. Their ids do not
    // follow the order of the inks: 129 is the first, 131 the second and 130 the third.
    if (id == 129 || id == 130 || id == 131) {
      SetBkMode(hdc, TRANSPARENT);
      SetTextColor(hdc, id == 129 ? ink[0] : id == 131 ? ink[1] : ink[2]);
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    }
    return transparent_for({100, 101, 102, 104, 105, 107, 132}, message, wParam, lParam);
  }
  default:
    return 0;
  }
}

INT_PTR fill_high_scores(HWND d, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_INITDIALOG) {
    SetWindowText(d, "Quimbalt Best Times: Quickening");
    for (const char* title : {"First Steps", "Narrow Ways", "Last Light"})
      SendDlgItemMessage(d, 212, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
    SendDlgItemMessage(d, 212, CB_SETCURSEL, 0, 0);
    const char* names[] = {"Ada", "Brook", "Cyrus", "Dana", "Emil", "Flo", "Gus"};
    for (int row = 0; row < 7; ++row) {
      char value[16];
      // Makes a different time for each row: row 0 reads 01:00, and row 4 reads 05:08 because 17 *
      // 4 = 68 wraps to 8. Names go to ids 181 to 187 and times to 191 to 197.
      std::snprintf(value, sizeof value, "%02d:%02d", 1 + row, (17 * row) % 60);
      SetDlgItemText(d, 181 + row, names[row]);
      SetDlgItemText(d, 191 + row, value);
    }
    SetDlgItemText(d, 207, "Level  4");
    SetDlgItemText(d, 213, "Record Best Times");
    SetDlgItemText(d, 100, "Clear Times");
    SendDlgItemMessage(d, 213, BM_SETCHECK, BST_CHECKED, 0);
    ShowWindow(GetDlgItem(d, 211), SW_HIDE);
    ShowWindow(GetDlgItem(d, 214), SW_HIDE);
    return TRUE;
  }
  return transparent_for({181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199,
                          200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 213, 214},
                         message, wParam, lParam);
}

INT_PTR fill_mouse(HWND d, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_INITDIALOG) {
    // The range has to come first, because a position is clamped to the range in force. FALSE
    // leaves the redraw to the next call.
    SetScrollRange(GetDlgItem(d, 100), SB_CTL, 1, 49, FALSE);
    SetScrollPos(GetDlgItem(d, 100), SB_CTL, 40, TRUE);
    return TRUE;
  }
  return transparent_for({101, 102}, message, wParam, lParam);
}

INT_PTR fill_keymap(HWND d, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_INITDIALOG) {
    const char* keys[] = {"A", "B", "Left", "Right", "Up", "Down"};
    for (int id : {100, 102, 103, 104})
      for (const char* k : keys)
        SendDlgItemMessage(d, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(k));
    // Selections go by position in the list. In the order added, 103 shows Left, 104 Right, 100 Up
    // and 102 Down.
    SendDlgItemMessage(d, 103, CB_SETCURSEL, 2, 0);
    SendDlgItemMessage(d, 104, CB_SETCURSEL, 3, 0);
    SendDlgItemMessage(d, 100, CB_SETCURSEL, 4, 0);
    SendDlgItemMessage(d, 102, CB_SETCURSEL, 5, 0);
    return TRUE;
  }
  return transparent_for({105, 106, 107, 108, 111}, message, wParam, lParam);
}

INT_PTR fill_about(HWND d, UINT message, WPARAM wParam, LPARAM lParam)
{
  // Static so that the font made at WM_INITDIALOG is still known at WM_DESTROY, which is a later
  // call.
  static HFONT roman = nullptr;
  if (message == WM_INITDIALOG) {
    LOGFONT lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "Times New Roman");
    roman = CreateFontIndirect(&lf);
    for (int id : {116, 144, 145, 146, 147})
      SendDlgItemMessage(d, id, WM_SETFONT, reinterpret_cast<WPARAM>(roman), 0);
    return TRUE;
  }
  if (message == WM_DESTROY)
    DeleteObject(roman);
  return transparent_for({116, 118, 120, 121, 122, 125, 126, 127, 128, 132, 135, 136, 137, 138, 139, 140, 141, 144, 145,
                          146, 147, 150, 151},
                         message, wParam, lParam);
}

// The score board in a status window across the top of the main window.
void shoot_score_board(HWND main, const std::string& dir)
{
  // One brush answers each colour request of the statics, so it may be deleted only after the
  // windows that paint with it are gone.
  const HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  filler = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    // A null brush paints nothing, so the bands of the status window stay visible around the score
    // board's controls.
    if (message == WM_CTLCOLORDLG)
      return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    if (message != WM_CTLCOLORSTATIC)
      return 0;
    SetTextColor(reinterpret_cast<HDC>(wParam), RGB(192, 192, 192));
    SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
    return reinterpret_cast<INT_PTR>(black);
  };
  const HWND status = CreateWindow("SHOTS", "", WS_CHILD | WS_VISIBLE, 0, 0, 640, 40, main, nullptr, nullptr, nullptr);
  // The pane is modeless and PaneCreate returns at once, so it can be filled, checked and
  // photographed in line, without the hook shoot_modal needs.
  const HWND pane = PaneCreate(nullptr, "SCBD_CLIENT_LONG", status, dialog_proc, 0);
  check(pane != nullptr, "the score board opens");
  if (pane) {
    PaneFitParent(pane);
    SetDlgItemText(pane, 113, "First Steps");
    SetDlgItemText(pane, 108, "Life Force:  3");
    SetDlgItemText(pane, 114, "Level:   2 of  12 ");
    SetDlgItemText(pane, 109, "Timer 02:05 *");
    SetDlgItemText(pane, 115, "Elapsed Time 01:10");
    check_nothing_cut(pane, "SCBD_CLIENT_LONG");
    check(save_png(dir + "/score_board.png"), "the score board is photographed");
  }
  // Destroying the status window destroys the pane inside it as well, while filler and the brush
  // still exist.
  DestroyWindow(status);
  filler = nullptr;
  DeleteObject(black);
}

} // namespace

// Returns 2 for wrong usage, 1 when the main window cannot be created or a check failed, and 0
// otherwise.
int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: dialog_shots <dir>\n");
    return 2;
  }
  const std::string dir = argv[1];
  test::prefer_headless_display();
  // The dialogs below are looked up by template name, so registration has to come before the first
  // of them.
  check(dialog_register_templates(), "the templates register");
  WNDCLASS wc{};
  wc.lpfnWndProc = CALLBACK_main;
  wc.lpszClassName = "SHOTS";
  RegisterClass(&wc);
  const HWND main = CreateWindow("SHOTS", "Quimbalt", WS_OVERLAPPEDWINDOW, 40, 30, 640, 480, nullptr, nullptr, nullptr, nullptr);
  if (!main)
    return 1;
  ShowWindow(main, SW_SHOW);
  test::pump_messages();
  shoot_score_board(main, dir);
  shoot_modal(main, dir, "SEL_GAME_EXP", "select_game.png", fill_select_game);
  shoot_modal(main, dir, "HIGH_SCORES", "high_scores.png", fill_high_scores);
  shoot_modal(main, dir, "MOUSE_SENSITIVITY", "mouse_sensitivity.png", fill_mouse);
  shoot_modal(main, dir, "KEYMAP", "keymap.png", fill_keymap);
  shoot_modal(main, dir, "QM_ABOUT", "about.png", fill_about);
  DestroyWindow(main);
  return failed;
}
