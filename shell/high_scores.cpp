// The high scores and best times dialog: browsing the tables of the level sets of one kind, or,
// after a ranked game, taking the name of the new row. The level set current for play is the
// same after the dialog as before.
#include "shell/high_scores.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "files/catalog.h"
#include "files/highscore_file.h"
#include "files/levelset.h"
#include "platform/controls/button.h"
#include "platform/controls/combobox.h"
#include "platform/controls/edit.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "rules/game_records.h"
#include "rules/highscore.h"
#include "rules/text.h"
#include "shell/dialog_skeleton_impl.h"
#include "shell/dialogs_impl.h"
#include "shell/frame.h"
#include "shell/strings.h"

using namespace win;

namespace {

// Shows the score table of one level set in a dialog that works in two ways, told apart by
// entry_mode. With a row waiting for its name, the dialog takes the name and writes the table on
// OK; otherwise the combo box chooses whose table is shown. The score functions act on the current
// level set, so browsing and clearing select the chosen set between catalog_remember_current and
// catalog_restore_current. The functions that open the dialog first set high_score_dialog_kind, on
// which the combo box's contents, the texts and the value format depend.
enum : int {
  ID_CLEAR = 100,
  ID_NAME_FIRST = 181,
  ID_VALUE_FIRST = 191,
  ID_LEVEL_FIRST = 201,
  ID_NAME_EDIT = 211,
  ID_LEVEL_SETS = 212,
  ID_RECORD = 213,
  ID_TITLE = 214,
};

// Kind 1 shows high scores; every other kind best times.
constexpr int KIND_HIGH_SCORES = 1;
// A typed name: what a row's name field holds without its terminator.
constexpr int NAME_CHARS = SCORE_NAME_FIELD - 1;

// Kept outside the dialog procedure because dialog_run is given no value to pass on; it must be
// set before the dialog opens, since init_dialog reads it.
int high_score_dialog_kind = 0;

bool entry_mode() { return game_score_edit_row() >= 0; }

// Gives an empty string when nothing is selected, as CB_GETCURSEL then answers a negative number.
std::string selected_level_set(HWND dialog)
{
  const HWND combo = GetDlgItem(dialog, ID_LEVEL_SETS);
  const auto selected = SendMessage(combo, CB_GETCURSEL, 0, 0);
  if (selected < 0)
    return {};
  const auto length = SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
  // The extra character makes room for the terminator that CB_GETLBTEXT writes. A length reported
  // as an error, -1, counts as 0.
  std::string title(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
  SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(title.data()));
  title.resize(title.find('\0'));
  return title;
}

std::string value_text(int row)
{
  const long value = game_score_value(row);
  char text[32];
  // Scores are kept in hundreds, so 123 reads "12300". Times are in seconds, so 125 reads "02:05";
  // minutes are not carried into hours, and 3725 reads "62:05".
  if (high_score_dialog_kind == KIND_HIGH_SCORES)
    std::snprintf(text, sizeof text, "%ld00", value);
  else
    std::snprintf(text, sizeof text, "%02ld:%02ld", value / 60, value % 60);
  return text;
}

void ui_fill_high_score_rows(HWND dialog)
{
  const int count = game_score_count();
  const bool quickening = levelset_play_mode() == MODE_QUICKENING;
  for (int row = 0; row < SCORE_ROWS; ++row) {
    // Rows past the count are written as empty texts, so a shorter table leaves nothing of the one
    // shown before.
    const bool used = row < count;
    const bool lost = used && game_score_value(row) == UNFINISHED_SECONDS;
    // A row's controls are found by adding its number to the base ids: row 3 uses 184, 194 and
    // 204. The bases lie ten apart, so more than ten rows would run into the next group.
    SetDlgItemText(dialog, ID_NAME_FIRST + row, used ? game_score_name(row) : "");
    // In quickening mode a finished game shows its time and no level, while a lost one shows the
    // level reached in place of a time. Other modes show both.
    const bool shows_value = used && !(quickening && lost);
    SetDlgItemText(dialog, ID_VALUE_FIRST + row, shows_value ? value_text(row).c_str() : "");
    std::string level;
    if (used && (!quickening || lost)) {
      char text[TEXT_SLOT_BYTES];
      // The table counts from zero here, so a stored 4 is shown as level 5.
      std::snprintf(text, sizeof text, text_load_string(IDS_HIGH_SCORE_LEVEL, 0), game_score_levels(row) + 1);
      level = text;
    }
    SetDlgItemText(dialog, ID_LEVEL_FIRST + row, level.c_str());
  }
  // The best times caption names the mode of the table on show, so it is rebuilt with each
  // filling; the high scores caption is fixed and set once in set_kind_texts.
  if (high_score_dialog_kind != KIND_HIGH_SCORES) {
    std::string caption = text_load_string(IDS_BEST_TIMES_TITLE, 0);
    caption += text_load_string(quickening ? IDS_QUICKENING : IDS_LONGEVITY, 1);
    SetWindowText(dialog, caption.c_str());
  }
}

// A table that cannot be written is reported as a saved game that cannot be; the file on disk
// keeps what it held.
void write_table(HWND dialog)
{
  if (hiscore_write() == HISCORE_OK)
    return;
  char path[PATH_BUFFER_BYTES];
  levelset_message_box(dialog, text_load_string(IDS_FILE_SAVE_FAILED, 0), hiscore_path(path));
}

void set_kind_texts(HWND dialog)
{
  if (high_score_dialog_kind == KIND_HIGH_SCORES) {
    SetWindowText(dialog, text_load_string(IDS_HIGH_SCORES_TITLE, 0));
    SetDlgItemText(dialog, ID_RECORD, text_load_string(IDS_RECORD_HIGH_SCORES, 0));
    SetDlgItemText(dialog, ID_CLEAR, text_load_string(IDS_CLEAR_SCORES, 0));
  } else {
    SetDlgItemText(dialog, ID_RECORD, text_load_string(IDS_RECORD_BEST_TIMES, 0));
    SetDlgItemText(dialog, ID_CLEAR, text_load_string(IDS_CLEAR_TIMES, 0));
  }
}

// The name field takes the place of the new row's name, 2 pixels higher.
void open_name_field(HWND dialog, int row)
{
  const HWND name = GetDlgItem(dialog, ID_NAME_FIRST + row);
  const HWND edit = GetDlgItem(dialog, ID_NAME_EDIT);
  ShowWindow(name, SW_HIDE);
  RECT place{};
  RECT size{};
  GetWindowRect(name, &place);
  GetWindowRect(edit, &size);
  // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
  // client coordinates, hence the conversion. The field keeps its own size.
  POINT at{place.left, place.top - 2};
  ScreenToClient(dialog, &at);
  MoveWindow(edit, at.x, at.y, size.right - size.left, size.bottom - size.top, TRUE);
  SendMessage(edit, EM_LIMITTEXT, NAME_CHARS, 0);
  ShowWindow(GetDlgItem(dialog, ID_LEVEL_SETS), SW_HIDE);
  SetDlgItemText(dialog, ID_TITLE, levelset_title());
}

void init_dialog(HWND dialog)
{
  const bool entering = entry_mode();
  // When browsing, the rows and texts are filled before catalog_restore_current below, because
  // they are read from whichever level set is current at that moment.
  if (!entering)
    catalog_remember_current();
  catalog_fill_combo(GetDlgItem(dialog, ID_LEVEL_SETS), high_score_dialog_kind);
  ui_fill_high_score_rows(dialog);
  set_kind_texts(dialog);
  if (entering) {
    open_name_field(dialog, game_score_edit_row());
  } else {
    ShowWindow(GetDlgItem(dialog, ID_NAME_EDIT), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, ID_TITLE), SW_HIDE);
    catalog_restore_current();
    // Without a level set of this kind the rows are those of the set current for play, which
    // the player did not choose here: Clear must not empty it.
    if (SendDlgItemMessage(dialog, ID_LEVEL_SETS, CB_GETCOUNT, 0, 0) <= 0)
      EnableWindow(GetDlgItem(dialog, ID_CLEAR), FALSE);
  }
  SendDlgItemMessage(dialog, ID_RECORD, BM_SETCHECK, game_get_record_times() ? BST_CHECKED : BST_UNCHECKED, 0);
  ui_center_dialog(shell_main_window, dialog);
}

// Only printable characters reach the file; the field holds at most NAME_CHARS of them.
std::string typed_name(HWND dialog)
{
  char typed[SCORE_NAME_FIELD] = "";
  GetDlgItemText(dialog, ID_NAME_EDIT, typed, sizeof typed);
  std::string name;
  for (const char* c = typed; *c; ++c) {
    // The cast keeps characters above 0x7F, which are negative where char is signed: 0xE9 stays,
    // while a tab, 0x09, is dropped.
    if (static_cast<unsigned char>(*c) >= 0x20 && *c != 0x7F)
      name += *c;
  }
  return name;
}

// Does nothing when browsing, so OK then just closes the dialog. The name goes into the row before
// the table is written.
void store_name(HWND dialog)
{
  if (!entry_mode())
    return;
  game_score_set_name(typed_name(dialog).c_str());
  write_table(dialog);
}

void clear_table(HWND dialog)
{
  const std::string title = selected_level_set(dialog);
  // A title the catalog does not list ends here, before a set is selected or a row cleared.
  if (!catalog_lists_title(title.c_str()))
    return;
  ShowWindow(GetDlgItem(dialog, ID_NAME_EDIT), SW_HIDE);
  catalog_remember_current();
  catalog_select(title.c_str());
  game_score_clear();
  ui_fill_high_score_rows(dialog);
  // The write must come before the restore, since hiscore_write takes no argument and works on the
  // set selected above.
  write_table(dialog);
  catalog_restore_current();
}

void browse_to_selection(HWND dialog)
{
  catalog_remember_current();
  catalog_select(selected_level_set(dialog).c_str());
  ui_fill_high_score_rows(dialog);
  catalog_restore_current();
}

INT_PTR on_command(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  const WORD code = HIWORD(wParam);
  switch (LOWORD(wParam)) {
  case IDOK:
    // The name is read from the edit field, so it is stored before the dialog is ended.
    store_name(dialog);
    EndDialog(dialog, IDOK);
    return 1;
  case IDCANCEL: EndDialog(dialog, IDCANCEL); return 1;
  case ID_CLEAR:
    if (code == BN_CLICKED)
      clear_table(dialog);
    return 1;
  case ID_LEVEL_SETS:
    if (code == CBN_SELCHANGE)
      browse_to_selection(dialog);
    return 1;
  case ID_RECORD:
    // The option flips at once and Cancel does not undo it. The check box agrees with it because
    // init_dialog sets the mark from the same option.
    if (code == BN_CLICKED)
      game_toggle_record_times();
    return 1;
  default: return BLD_ShowHighScoresDefDlgProc(dialog, message, wParam, lParam);
  }
}

} // namespace

INT_PTR BLD_ShowHighScoresDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_INITDIALOG) {
    init_dialog(dialog);
    return BLD_ShowHighScoresDefDlgProc(dialog, message, wParam, lParam);
  }
  if (message == WM_COMMAND)
    return on_command(dialog, message, wParam, lParam);
  return BLD_ShowHighScoresDefDlgProc(dialog, message, wParam, lParam);
}

int dialog_show_high_scores(HWND owner, const char* template_name)
{
  return dialog_run(owner, template_name ? template_name : "HIGH_SCORES", BLD_ShowHighScoresDlgProc);
}

int ui_cmd_show_best_times(HWND owner)
{
  high_score_dialog_kind = 0;
  return dialog_show_high_scores(owner);
}

int ui_cmd_show_high_scores(HWND owner)
{
  high_score_dialog_kind = KIND_HIGH_SCORES;
  return dialog_show_high_scores(owner);
}

int ui_open_high_scores_for_entry(int kind)
{
  high_score_dialog_kind = kind;
  return dialog_show_high_scores(shell_main_window);
}
