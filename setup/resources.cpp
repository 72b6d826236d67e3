// The setup program's resource script: its three dialog templates and two icons. Rectangles are
// x, y, width, height in dialog units.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "platform/controls/button.h"
#include "platform/controls/edit.h"
#include "platform/controls/static.h"
#include "platform/user/resource.h"
#include "platform/user/window.h"
#include "setup/setup.h"

namespace {

using win::DialogItemTemplate;
using win::DWORD;
using win::WORD;

// A control needs WS_VISIBLE to appear with its dialog, so this is the base of each style below
// except HIDDEN_FRAME.
constexpr DWORD CONTROL = win::WS_CHILD | win::WS_VISIBLE;
// WS_GROUP makes each text begin a new group, so the arrow keys do not carry the focus across it
// from one set of controls to the next.
constexpr DWORD LTEXT = CONTROL | win::SS_LEFT | win::WS_GROUP;
constexpr DWORD CTEXT = CONTROL | win::SS_CENTER | win::WS_GROUP;
constexpr DWORD PUSH = CONTROL | win::BS_PUSHBUTTON | win::WS_TABSTOP;
constexpr DWORD DEFPUSH = CONTROL | win::BS_DEFPUSHBUTTON | win::WS_TABSTOP;
constexpr DWORD EDIT = CONTROL | win::ES_LEFT | win::WS_BORDER | win::WS_TABSTOP; // no ES_AUTOHSCROLL
// WS_VISIBLE is left out on purpose: the control lends only its rectangle, and draw_icon paints
// the icon there itself.
constexpr DWORD HIDDEN_FRAME = win::WS_CHILD | win::SS_BLACKFRAME;

constexpr DialogItemTemplate item(const char* cls, WORD id, const char* text, DWORD style, short x, short y, short cx,
                                  short cy)
{
  return {cls, id, text, style, x, y, cx, cy};
}

// Marks texts that no code looks up, so several items may share it.
constexpr WORD NO_ID = 0xFFFF;

// The numbers must agree with the dialog code: 201 and 202 are also the results of this dialog,
// 203 marks the icon's place and 2 is IDCANCEL. The order of the entries is the tab order, so
// Quick Install comes first and gets the initial focus.
constexpr std::array start_dialog = {
    item("button", 201, "Quick Install", DEFPUSH, 192, 46, 74, 18),
    item("button", 202, "Custom Install", PUSH, 192, 73, 74, 18),
    item("button", 2, "Cancel", PUSH, 192, 104, 74, 18),
    item("static", NO_ID, "This program installs Quimbalt on your system.", LTEXT, 10, 12, 158, 10),
    item("static", NO_ID, "Quimbalt is designed to run off the CD-ROM but it needs to know:", LTEXT, 10, 28, 161, 20),
    item("static", NO_ID, "1) Where you want high scores saved.", LTEXT, 13, 48, 127, 8),
    item("static", NO_ID, "2) Where Quimbalt will appear in the Program Manager.", LTEXT, 13, 60, 152, 17),
    item("static", NO_ID, "Quick Install will handle the details for you with one click.", LTEXT, 10, 87, 159, 19),
    item("static", NO_ID, "Custom Install gives you control of the details.", LTEXT, 11, 111, 161, 16),
    item("static", 203, "", HIDDEN_FRAME, 219, 12, 20, 20),
};

// 107 and 109 are the boxes that INSTALL_MH fills and accept_custom_choice reads back; 1 and 2 are
// IDOK and IDCANCEL. The trailing frame is again the place of the icon, here 16 units wide.
constexpr std::array custom_dialog = {
    item("edit", 107, "", EDIT, 7, 19, 198, 12),
    item("button", 1, "OK", DEFPUSH, 124, 72, 36, 14),
    item("button", 2, "Cancel", PUSH, 167, 72, 36, 14),
    item("static", NO_ID, "Directory for saving Quimbalt high scores:", LTEXT, 10, 7, 144, 9),
    item("edit", 109, "", EDIT, 39, 53, 77, 12),
    item("static", NO_ID, "Add Quimbalt icon to Program Manager Group: ", LTEXT, 42, 41, 163, 9),
    item("static", 203, "", HIDDEN_FRAME, 13, 45, 16, 16),
};

constexpr std::array status_box = {
    item("static", NO_ID, "Installing Quimbalt...", CTEXT, 28, 11, 90, 8),
};

// Used whole by dialog 3 only; dialog 1 spells out its style because it has no system menu.
constexpr DWORD MODAL_FRAME = win::DS_MODALFRAME | win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU;

// A small cube in perspective, the game's Light Body: three shaded faces on a clear ground.
std::array<uint32_t, 32 * 32> cube_icon(uint32_t top, uint32_t left, uint32_t right)
{
  // Pixels that none of the three tests below claims keep the value 0 and form the clear ground.
  std::array<uint32_t, 32 * 32> pixels{};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const int dx = x - 16;
      // The top face widens by one and a half pixels a row: row 4 allows dx from -1 to 1, and row
      // 11 gives 7 * 12 / 8 + 1 = 11. The side faces then start at row 12 with their full reach of
      // 12.
      if (y >= 4 && y < 12 && std::abs(dx) <= (y - 4) * 12 / 8 + 1)
        pixels[y * 32 + x] = top;
      else if (y >= 12 && y < 29 && dx >= -12 && dx < 0)
        pixels[y * 32 + x] = left;
      else if (y >= 12 && y < 29 && dx >= 0 && dx <= 12)
        pixels[y * 32 + x] = right;
    }
  }
  return pixels;
}

} // namespace

bool setup_register_resources()
{
  // DS_SETFONT goes together with the typeface and size given here. The other two templates leave
  // out all three.
  bool all = win::RegisterDialogResource(
      win::MAKEINTRESOURCE(3), {"Quimbalt Setup", MODAL_FRAME | win::DS_SETFONT, 285, 131, "MS Sans Serif", 8, start_dialog});
  // The call stands to the left of "&& all", so it runs even after an earlier failure. Swapping
  // the operands would skip the remaining registrations.
  all = win::RegisterDialogResource(win::MAKEINTRESOURCE(1),
                                    {"Quimbalt Custom Install", win::DS_MODALFRAME | win::WS_POPUP | win::WS_CAPTION, 211,
                                     90, nullptr, 0, custom_dialog}) && all;
  all = win::RegisterDialogResource(win::MAKEINTRESOURCE(2),
                                    {"", win::WS_POPUP | win::WS_DLGFRAME, 147, 31, nullptr, 0, status_box}) && all;
  const auto quimbalt = cube_icon(0xFFF0E060, 0xFFC03020, 0xFF802010);
  const auto icon_1 = cube_icon(0xFF80C0F0, 0xFF3060C0, 0xFF203080);
  // draw_icon asks for this icon as "Quimbalt", so the lookup has to ignore case.
  all = win::RegisterIconResource("QUIMBALT", 32, 32, quimbalt) && all;
  all = win::RegisterIconResource("ICON_1", 32, 32, icon_1) && all;
  return all;
}
