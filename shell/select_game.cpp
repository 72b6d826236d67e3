// Select New Game: the level sets of the catalogue for one play mode (or all), coloured by
// challenge, with the description of the one under the cursor; Play makes it current and starts it.
#include "shell/select_game.h"

#include <array>
#include <string>

#include "files/catalog.h"
#include "files/levelset.h"
#include "platform/controls/button.h"
#include "platform/controls/listbox.h"
#include "platform/controls/owner_draw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "rules/text.h"
#include "shell/dialog_skeleton_impl.h"
#include "shell/dialogs_impl.h"
#include "shell/frame.h"
#include "shell/strings.h"

using namespace win;

namespace {

// Lists the catalogue's entries for a play mode and turns the one chosen into a running game.
// WM_INITDIALOG takes the music source from the game, checks the radio button of the stored filter
// and fills the list; a click on a radio button changes the filter and fills it again. The list is
// owner-drawn: an item's data picks its colour, and its text is the key for both
// catalog_description and catalog_select. The filter outlives the dialog, so the next opening
// starts with the last one used or set.
enum : int {
  ID_LONGEVITY = 100,
  ID_QUICKENING = 101,
  ID_ABUNDANCE = 102,
  ID_LIST = 103,
  ID_SHOW_ALL = 107,
  ID_DESCRIPTION = 118,
};

// The radio button of each filter value 0..3.
constexpr std::array<int, 4> FILTER_BUTTONS = {ID_QUICKENING, ID_ABUNDANCE, ID_LONGEVITY, ID_SHOW_ALL};
// Text colours of challenge 0 Easy, 1 Harder, 2 Hardest.
constexpr std::array<COLORREF, 3> CHALLENGE_COLOURS = {RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 0, 0)};
// The highest challenge index, and the one whose black text needs another colour on the black
// selection bar.
constexpr int HARDEST = 2;
// The system's window colour: the list's background.
constexpr COLORREF WINDOW_COLOUR = RGB(255, 255, 255);

// Doubles as an index into FILTER_BUTTONS. The setter stores any number, so the index is checked
// before use.
int play_mode_filter = 0;
// The music source of the catalogue entries listed, taken from the game when the dialog opens.
int list_music_source = 0;

HWND game_list(HWND dialog) { return GetDlgItem(dialog, ID_LIST); }

// LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, so a text of 3 characters is
// read into 4 bytes and then cut back to 3. A bad index gives an empty string.
std::string item_text(HWND list, intptr_t index)
{
  const auto length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0)
    return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

void show_description(HWND dialog, intptr_t index)
{
  SetDlgItemText(dialog, ID_DESCRIPTION, catalog_description(item_text(game_list(dialog), index).c_str()));
}

void ui_fill_game_list(HWND dialog)
{
  const HWND list = game_list(dialog);
  catalog_fill_list(list, static_cast<uint32_t>(list_music_source), play_mode_filter);
  // Setting the selection by message sends no LBN_SELCHANGE, so the description has to be shown
  // explicitly. For an empty list it is cleared, or the previous filter's text would stay.
  SendMessage(list, LB_SETCURSEL, 0, 0);
  if (SendMessage(list, LB_GETCOUNT, 0, 0) > 0)
    show_description(dialog, 0);
  else
    SetDlgItemText(dialog, ID_DESCRIPTION, "");
}

void measure_item(HWND dialog, MEASUREITEMSTRUCT* item)
{
  int height = 0;
  // The text is only a sample for the line height; its width is not asked for.
  ui_text_extent(dialog, text_load_string(IDS_LIFE_FORCE, 0), nullptr, &height);
  item->itemHeight = static_cast<UINT>(height);
}

void draw_item(const DRAWITEMSTRUCT& item)
{
  // An item number of -1 means an empty list that is only being told about focus, so there is no
  // text to fetch.
  if (static_cast<int>(item.itemID) == -1)
    return;
  const std::string text = item_text(item.hwndItem, item.itemID);
  const auto data = static_cast<intptr_t>(item.itemData);
  // Item data outside 0 to 2, such as -1 or 5, is drawn as challenge 0, which keeps the array
  // index in range.
  const auto challenge = static_cast<size_t>(data >= 0 && data <= HARDEST ? data : 0);
  COLORREF background = WINDOW_COLOUR;
  COLORREF colour = CHALLENGE_COLOURS[challenge];
  if (item.itemState & ODS_SELECTED) {
    background = RGB(0, 0, 0);
    // Blue and red stay readable on the black bar; black would vanish, so it turns white.
    if (challenge == HARDEST)
      colour = RGB(255, 255, 255);
  }
  const HBRUSH brush = CreateSolidBrush(background);
  FillRect(item.hDC, &item.rcItem, brush);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, colour);
  TextOut(item.hDC, item.rcItem.left, item.rcItem.top, text.c_str(), static_cast<int>(text.size()));
  DeleteObject(brush);
}

void play(HWND dialog)
{
  const HWND list = game_list(dialog);
  const auto selected = SendMessage(list, LB_GETCURSEL, 0, 0);
  // With no selection the list answers a negative number; the dialog then stays open for another
  // try.
  if (selected < 0) {
    levelset_message_box(dialog, text_load_string(IDS_NO_EXPERIENCE_SELECTED, 0), nullptr);
    return;
  }
  // The game gets the source the list was filled with, before the entry is selected.
  game_set_music_source(static_cast<int16_t>(list_music_source));
  catalog_select(item_text(list, selected).c_str());
  // EndDialog only marks the dialog to close once its procedure returns, so game_start still runs
  // inside this message.
  EndDialog(dialog, IDOK);
  game_start();
}

INT_PTR on_command(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  for (size_t filter = 0; filter < FILTER_BUTTONS.size(); ++filter) {
    // The button's position in the array is the filter value: ID_ABUNDANCE, 102, sits at position
    // 1 and so selects filter 1.
    if (id == FILTER_BUTTONS[filter]) {
      play_mode_filter = static_cast<int>(filter);
      ui_fill_game_list(dialog);
      return 1;
    }
  }
  switch (id) {
  case ID_LIST:
    if (HIWORD(wParam) == LBN_DBLCLK) {
      play(dialog);
    } else {
      // Other list notifications also land here, some with nothing selected, and then the
      // description stays as it is.
      const auto selected = SendMessage(game_list(dialog), LB_GETCURSEL, 0, 0);
      if (selected >= 0)
        show_description(dialog, selected);
    }
    return 1;
  case IDOK: play(dialog); return 1;
  case IDCANCEL: {
    // The default procedure goes first, and the dialog is ended here only if that returned 0.
    const INT_PTR handled = BLD_FunctionDefDlgProc(dialog, message, wParam, lParam);
    if (!handled)
      EndDialog(dialog, IDCANCEL);
    return handled;
  }
  default: return BLD_FunctionDefDlgProc(dialog, message, wParam, lParam);
  }
}

} // namespace

int ui_get_play_mode_filter() { return play_mode_filter; }
void ui_set_play_mode_filter(int filter) { play_mode_filter = filter; }

INT_PTR BLD_FunctionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG:
    // Must be set before ui_fill_game_list, which passes it to the catalogue.
    list_music_source = game_get_music_source();
    if (play_mode_filter >= 0 && play_mode_filter < static_cast<int>(FILTER_BUTTONS.size()))
      SendDlgItemMessage(dialog, FILTER_BUTTONS[static_cast<size_t>(play_mode_filter)], BM_SETCHECK, BST_CHECKED, 0);
    ui_fill_game_list(dialog);
    ui_center_dialog(shell_main_window, dialog);
    return BLD_FunctionDefDlgProc(dialog, message, wParam, lParam);
  // For a list of fixed item height this arrives before WM_INITDIALOG, so measure_item must not
  // depend on anything set there.
  case WM_MEASUREITEM:
    if (wParam == ID_LIST) {
      measure_item(dialog, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      return 1;
    }
    break;
  case WM_DRAWITEM:
    if (wParam == ID_LIST) {
      draw_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return 1;
    }
    break;
  case WM_COMMAND: return on_command(dialog, message, wParam, lParam);
  default: break;
  }
  return BLD_FunctionDefDlgProc(dialog, message, wParam, lParam);
}

int dialog_select_game(HWND owner, const char* template_name)
{
  return dialog_run(owner, template_name ? template_name : "SEL_GAME_EXP", BLD_FunctionDlgProc);
}
