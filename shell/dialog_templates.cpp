// The dialog templates of the resource script. Rectangles are x, y, width, height in dialog units
// of the System font; styles are those of the resource compiler's control statements.
#include "shell/dialog_templates.h"

#include <array>

#include "platform/controls/button.h"
#include "platform/controls/combobox.h"
#include "platform/controls/edit.h"
#include "platform/controls/listbox.h"
#include "platform/controls/scrollbar.h"
#include "platform/controls/static.h"
#include "platform/user/dialog.h"
#include "platform/user/resource.h"
#include "platform/user/window.h"

namespace {

using win::DialogItemTemplate;
using win::DialogTemplate;
using win::DWORD;
using win::WORD;

// Builds the dialog layouts as compile-time constants and hands them to the window layer. The
// style constants combine window and control bits, item and ctext fill in the records, and the
// arrays list a dialog's controls in tab order. dialog_register_templates then pairs the arrays
// with a caption, a frame, a size and the name the dialog is opened by. The control ids are shared
// with the look tables of shell/dialog_skeleton.cpp, so an id changed here must change there too.
constexpr DWORD CONTROL = win::WS_CHILD | win::WS_VISIBLE;
// Leaves out WS_VISIBLE: the modal call shows the dialog itself, after WM_INITDIALOG has arranged
// the controls.
constexpr DWORD MODAL_FRAME = win::DS_MODALFRAME | win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU;

constexpr DWORD LTEXT = CONTROL | win::SS_LEFT | win::WS_GROUP;
constexpr DWORD CTEXT = CONTROL | win::SS_CENTER | win::WS_GROUP;
constexpr DWORD RTEXT = CONTROL | win::SS_RIGHT | win::WS_GROUP;
constexpr DWORD PUSH = CONTROL | win::BS_PUSHBUTTON | win::WS_TABSTOP;
constexpr DWORD DEFPUSH = CONTROL | win::BS_DEFPUSHBUTTON | win::WS_TABSTOP;
constexpr DWORD GROUPBOX = CONTROL | win::BS_GROUPBOX;
// Has neither WS_GROUP nor WS_TABSTOP. The first button of a set adds both, as Quickening does,
// and those after it join its group, where choosing one clears the others.
constexpr DWORD RADIO = CONTROL | win::BS_AUTORADIOBUTTON;
// A drop list's height includes the opened list, so the 61 units in keymap are not the height of
// the closed box.
constexpr DWORD DROPLIST = CONTROL | win::CBS_DROPDOWNLIST | win::WS_VSCROLL;

constexpr DialogItemTemplate item(const char* cls, WORD id, const char* text, DWORD style, short x, short y, short cx,
                                  short cy)
{
  return {cls, id, text, style, x, y, cx, cy};
}

constexpr DialogItemTemplate ctext(WORD id, short x, short y, short cx, short cy)
{
  return item("static", id, "", CTEXT, x, y, cx, cy);
}

// The score board: the title, life forces, level, timer and score or elapsed time.
constexpr std::array score_long = {
    ctext(113, 1, 1, 88, 8), ctext(108, 90, 1, 50, 8), ctext(114, 141, 1, 59, 8),
    ctext(109, 201, 1, 46, 8), ctext(115, 248, 1, 71, 8),
};
// The same five ids as in the long pane, set in two rows, so code that finds a field by its id
// works with both.
constexpr std::array score_middle = {
    ctext(113, 1, 1, 229, 8), ctext(108, 1, 10, 50, 8), ctext(114, 52, 10, 59, 8),
    ctext(109, 112, 10, 46, 8), ctext(115, 159, 10, 71, 8),
};
// Has no title, so looking up 113 in this pane finds no control.
constexpr std::array score_short = {
    ctext(108, 1, 1, 53, 8), ctext(114, 55, 1, 64, 8), ctext(109, 1, 10, 46, 8), ctext(115, 48, 10, 71, 8),
};

constexpr std::array select_game = {
    item("static", 105, "Game Experience:", LTEXT, 84, 7, 60, 8),
    item("listbox", 103, "",
         CONTROL | win::LBS_OWNERDRAWFIXED | win::LBS_SORT | win::LBS_HASSTRINGS | win::LBS_NOTIFY | win::WS_BORDER |
             win::WS_VSCROLL | win::WS_TABSTOP,
         83, 19, 137, 71),
    item("button", 104, "The Play...", GROUPBOX, 9, 34, 68, 58),
    item("button", 101, "Quickening", RADIO | win::WS_GROUP | win::WS_TABSTOP, 13, 46, 61, 9),
    item("button", 100, "Longevity", RADIO, 13, 57, 56, 9),
    item("button", 102, "Abundance", RADIO, 13, 68, 56, 9),
    item("button", 107, "Show All", RADIO, 13, 81, 57, 9),
    item("button", 106, "", GROUPBOX, 83, 92, 137, 38),
    item("static", 118, "", LTEXT, 84, 97, 135, 32),
    item("button", 132, "", GROUPBOX, 24, 95, 36, 30),
    item("static", 129, "Easy", CTEXT, 25, 100, 34, 8),
    item("static", 131, "Harder", CTEXT, 25, 108, 34, 8),
    item("static", 130, "Hardest", CTEXT, 25, 116, 34, 8),
    item("button", 1, "&Play", DEFPUSH | win::WS_GROUP, 182, 140, 36, 12),
    item("button", 2, "&Cancel", PUSH, 125, 140, 36, 12),
    item("button", 125, "WMPBKGRND", CONTROL | win::BS_OWNERDRAW, 34, 10, 16, 16),
    item("button", 137, "WMPBKGRND", CONTROL | win::BS_OWNERDRAW, 34, 136, 16, 16),
};

// Rows of the high-score table: names 181 + row, values 191 + row, levels 201 + row.
constexpr auto high_scores = [] {
  // Three controls above the table, ten rows of three and three controls below: 3 + 30 + 3 = 36.
  // One item too many would not compile; one too few would leave a zeroed record at the end.
  std::array<DialogItemTemplate, 36> items{};
  size_t n = 0;
  items[n++] = item("combobox", 212, "", DROPLIST | win::CBS_SORT, 9, 8, 140, 76);
  // Shares its corner and width with the drop list 212, so one has to be hidden for the other to
  // be readable.
  items[n++] = item("static", 214, "Text", CTEXT, 9, 8, 140, 12);
  // Lies over the name of the first row, which is at 9, 30 and 44 by 8, with two units to spare
  // above and below.
  items[n++] = item("edit", 211, "", CONTROL | win::ES_LEFT | win::ES_AUTOHSCROLL | win::WS_BORDER | win::WS_TABSTOP, 9,
                    28, 44, 12);
  // Row 9 has the ids 190, 200 and 210 and stands at 30 + 99 = 129, ending at 137, above the check
  // box at 142. An eleventh row would need new ids: its name would be 191, the first row's value.
  for (WORD row = 0; row < 10; ++row) {
    const auto y = static_cast<short>(30 + 11 * row);
    items[n++] = item("static", static_cast<WORD>(181 + row), "", LTEXT, 9, y, 44, 8);
    items[n++] = item("static", static_cast<WORD>(191 + row), "", RTEXT, 57, y, 38, 8);
    items[n++] = item("static", static_cast<WORD>(201 + row), "", LTEXT, 105, y, 44, 8);
  }
  items[n++] = item("button", 213, "Record Winning Times", CONTROL | win::BS_AUTOCHECKBOX | win::WS_TABSTOP, 10, 142, 85, 12);
  items[n++] = item("button", 100, "Clear Times", PUSH, 24, 160, 47, 14);
  // There is no Cancel button, but the dialog manager still sends id 2 for Escape and the close
  // box.
  items[n++] = item("button", 1, "OK", DEFPUSH, 88, 160, 47, 14);
  return items;
}();

constexpr std::array mouse_sensitivity = {
    item("scrollbar", 100, "", CONTROL | win::SBS_HORZ | win::WS_TABSTOP, 20, 10, 85, 11),
    item("static", 102, "Low", LTEXT, 4, 12, 14, 8),
    item("static", 101, "High", LTEXT, 107, 12, 18, 8),
    item("button", 1, "OK", DEFPUSH, 20, 30, 36, 12),
    item("button", 2, "Cancel", PUSH, 69, 31, 36, 12),
};

// The lists form a cross: 100 up, 103 left, 104 right and 102 down. The ids do not follow the tab
// order, so a list must be found by its id and not by counting.
constexpr std::array keymap = {
    item("static", 111, "Select keys to control the movement of the Light Body (the cube).", LTEXT, 19, 8, 210, 12),
    item("static", 105, "Cube Up", CTEXT, 77, 25, 51, 8),
    item("combobox", 100, "", DROPLIST | win::WS_TABSTOP, 77, 36, 51, 61),
    item("static", 107, "Cube Left", RTEXT, 11, 58, 33, 8),
    item("combobox", 103, "", DROPLIST, 47, 56, 51, 61),
    item("combobox", 104, "", DROPLIST, 103, 56, 51, 61),
    item("static", 108, "Cube Right", LTEXT, 156, 58, 40, 8),
    item("combobox", 102, "", DROPLIST, 77, 74, 51, 61),
    item("static", 106, "Cube Down", CTEXT, 77, 89, 51, 8),
    item("button", 1, "OK", DEFPUSH, 207, 29, 36, 14),
    item("button", 2, "Cancel", PUSH, 207, 49, 36, 14),
    item("button", 109, "Default", PUSH, 207, 80, 36, 14),
};

// Credit lines: a right-aligned role on the left, the names on the right, one pair a row.
constexpr std::array<std::array<const char*, 2>, 9> credits = {{
    {"Game design:", "The Quimbalt design group"},
    {"Programming:", "The Quimbalt programmers"},
    {"Light Body and boards:", "The board artists"},
    {"Pictures:", "The picture studio"},
    {"Rhythm loops:", "The rhythm section"},
    {"Level sets:", "The level builders"},
    {"Help text:", "The writers"},
    {"Testing:", "Many patient players"},
    {"Thanks to:", "Everyone who rolled a cube"},
}};
// Matches credits row by row, the role's id before that of the names. A further line needs an
// entry in both tables, two more items in about and both ids in ABOUT_TRANSPARENT.
constexpr std::array<std::array<WORD, 2>, 9> credit_ids = {{
    {118, 120}, {121, 122}, {125, 126}, {127, 128}, {132, 135}, {136, 137}, {138, 139}, {140, 141}, {150, 151},
}};

constexpr auto about = [] {
  // Nine credit rows of two, five legal lines and the OK button: 18 + 5 + 1 = 24.
  std::array<DialogItemTemplate, 24> items{};
  size_t n = 0;
  for (size_t row = 0; row < credits.size(); ++row) {
    const auto y = static_cast<short>(6 + 10 * row);
    items[n++] = item("static", credit_ids[row][0], credits[row][0], RTEXT, 1, y, 110, 8);
    items[n++] = item("static", credit_ids[row][1], credits[row][1], LTEXT, 119, y, 116, 8);
  }
  // The five lines from here carry the ids in ABOUT_FONT_CONTROLS and get LEGAL_FONT when the
  // dialog is set up.
  items[n++] = item("static", 145, "Copyright the Quimbalt authors.", CTEXT, 1, 104, 235, 10);
  items[n++] = item("static", 116, "All rights reserved.", CTEXT, 1, 116, 235, 10);
  items[n++] = item("static", 146, "Quimbalt and the Light Body are names of the game.", CTEXT, 1, 128, 235, 10);
  items[n++] = item("static", 144, "Quimbalt  version 1.0", CTEXT, 1, 146, 235, 10);
  items[n++] = item("static", 147, "Published by the Quimbalt authors", CTEXT, 1, 160, 235, 10);
  items[n++] = item("button", 1, "OK", DEFPUSH, 191, 180, 36, 12);
  return items;
}();

constexpr DWORD SCORE_FRAME = win::WS_POPUP | win::WS_BORDER;

} // namespace

bool dialog_register_templates()
{
  // The names are plain strings that must equal those given to the opener; a mismatch shows up at
  // run time, when the dialog cannot be created. The two numbers after the frame are width and
  // height, and the controls must fit inside: the About button ends at 180 + 12 = 192 of 199.
  const std::array<std::pair<const char*, DialogTemplate>, 8> templates = {{
      {"SCBD_CLIENT_LONG", {"", SCORE_FRAME, 320, 10, nullptr, 0, score_long}},
      {"SCBD_CLIENT", {"", SCORE_FRAME, 231, 19, nullptr, 0, score_middle}},
      {"SCBD_CLIENT_SHORT", {"", SCORE_FRAME, 120, 19, nullptr, 0, score_short}},
      {"SEL_GAME_EXP", {"Select New Game", MODAL_FRAME, 228, 159, nullptr, 0, select_game}},
      {"HIGH_SCORES", {"Quimbalt Winning Times", MODAL_FRAME, 157, 181, nullptr, 0, high_scores}},
      {"MOUSE_SENSITIVITY", {"Set Mouse Sensitivity", MODAL_FRAME, 127, 51, nullptr, 0, mouse_sensitivity}},
      {"KEYMAP", {"Set Keyboard Control", MODAL_FRAME, 252, 102, nullptr, 0, keymap}},
      {"QM_ABOUT", {"Quimbalt About", MODAL_FRAME, 237, 199, nullptr, 0, about}},
  }};
  bool all = true;
  // The call stands left of && so that it runs even after a failure; the other way round, one
  // failed template would keep the rest from being registered.
  for (const auto& [name, dialog] : templates)
    all = win::RegisterDialogResource(name, dialog) && all;
  return all;
}
