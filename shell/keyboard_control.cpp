// Set Keyboard Control: the four roll directions bound to keys of a fixed list, no key to two
// directions; the bindings change only on OK.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/combobox.h"
#include "platform/user/input.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "rules/text.h"
#include "shell/dialog_skeleton_impl.h"
#include "shell/dialogs_impl.h"
#include "shell/frame.h"
#include "shell/key_bindings.h"
#include "shell/keyboard_control.h"
#include "shell/strings.h"

using namespace win;

namespace {

// Offers one list of keys in four combo boxes, one for each roll direction, and collects the
// choices in working_keys. Opening the dialog expands key_list into named keys, fills the boxes
// and copies the present bindings. A choice is compared with the other three boxes and then either
// kept in working_keys or undone from it. OK hands the four working keys to ui_set_cube_key, while
// Cancel closes the dialog without touching the bindings.
constexpr int ID_DEFAULT = 109;
// Stands for an empty combo box; virtual keys are positive, so it cannot be mistaken for one.
constexpr int NO_KEY = -1;
constexpr int DIRECTIONS = 4;
// The combo box of each Direction: left, right, up, down.
constexpr std::array<int, DIRECTIONS> DIRECTION_COMBOS = {103, 104, 100, 102};
constexpr std::array<int, DIRECTIONS> DEFAULT_KEYS = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};

// The keys offered: bit 15 a range up to the next entry, bit 14 the key that types a character,
// else one virtual key; 0xFFFF ends the list.
constexpr uint16_t RANGE = 0x8000;
constexpr uint16_t CHARACTER = 0x4000;
constexpr uint16_t LIST_END = 0xFFFF;
constexpr uint16_t key_list[] = {
    0x8041, 0x005A, 0x8030, 0x0039, 0x402C, 0x402E, 0x402F, 0x403B, 0x4027, 0x405B, 0x405D,
    0x0025, 0x0027, 0x0026, 0x0028, 0x002D, 0x002E, 0x0024, 0x0023, 0x0021, 0x0022, LIST_END,
};

// Keys of the cursor block, named as such rather than as keys of the numeric keypad.
constexpr int FIRST_EXTENDED = 33;
constexpr int LAST_EXTENDED = 46;
// Bit 24 is the extended-key flag in the lParam of a key message, the form GetKeyNameText expects.
constexpr LONG EXTENDED_KEY = 1L << 24;

// Indexed by Direction. It holds the last accepted choices, which is why reset_combo can use it to
// take back a refused or cancelled one.
std::array<int, DIRECTIONS> working_keys{};

struct OfferedKey {
  int key;
  std::string text;
};

// The first key from 128 to 255 that types the character unshifted.
std::optional<int> key_typing(char character)
{
  for (UINT key = 128; key <= 255; ++key) {
    // The character is widened through unsigned char so that it cannot become a negative number.
    // Dead keys do not match, because MapVirtualKey sets the top bit of their result.
    if (MapVirtualKey(key, MAPVK_VK_TO_CHAR) == static_cast<UINT>(static_cast<unsigned char>(character)))
      return static_cast<int>(key);
  }
  return std::nullopt;
}

// A key without a name is left out of the list.
void offer_named(std::vector<OfferedKey>& offered, int key)
{
  char name[KEY_NAME_CHARS];
  if (ui_key_name(key, name))
    offered.push_back({key, name});
}

std::vector<OfferedKey> offered_keys()
{
  std::vector<OfferedKey> offered;
  // LIST_END has bit 15 set as well, so it must be recognised before the RANGE test; the loop
  // condition sees to that.
  for (const uint16_t* entry = key_list; *entry != LIST_END; ++entry) {
    const int low = *entry & 0xFF;
    if (*entry & RANGE) {
      // Takes the following entry as the last key, included in the range, and the loop then steps
      // past it: 0x8041 followed by 0x005A offers keys 0x41 to 0x5A.
      const int last = *++entry;
      for (int key = low; key <= last; ++key)
        offer_named(offered, key);
    } else if (*entry & CHARACTER) {
      // Which key types a character depends on the keyboard layout, so it is looked up at run
      // time; a character that no key in the searched range types is not offered.
      if (const auto key = key_typing(static_cast<char>(low)))
        offered.push_back({*key, std::string(1, static_cast<char>(low))});
    } else {
      offer_named(offered, low);
    }
  }
  return offered;
}

HWND combo_of(HWND dialog, int direction) { return GetDlgItem(dialog, DIRECTION_COMBOS[static_cast<size_t>(direction)]); }

int selected_key(HWND combo)
{
  const auto selected = SendMessage(combo, CB_GETCURSEL, 0, 0);
  return selected < 0 ? NO_KEY : static_cast<int>(SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
}

// Selects the item named as the direction's working key; none when no item has that name.
void reset_combo(HWND dialog, int direction)
{
  char name[KEY_NAME_CHARS] = "";
  ui_key_name(working_keys[static_cast<size_t>(direction)], name);
  const HWND combo = combo_of(dialog, direction);
  const auto found = SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
  // A failed search answers -1, which CB_SETCURSEL takes as a request to clear the selection.
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void fill_combos(HWND dialog)
{
  for (const OfferedKey& offered : offered_keys()) {
    for (int direction = 0; direction < DIRECTIONS; ++direction) {
      const HWND combo = combo_of(dialog, direction);
      // The item may land anywhere in a sorted box, so the key is attached at the index
      // CB_ADDSTRING returns.
      const auto index = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(offered.text.c_str()));
      SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), offered.key);
      if (offered.key == ui_get_cube_key(direction))
        SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
  }
}

void choose_key(HWND dialog, int direction)
{
  const int chosen = selected_key(combo_of(dialog, direction));
  for (int other = 0; other < DIRECTIONS; ++other) {
    // With left on VK_LEFT, choosing VK_LEFT for up (direction 2) matches at direction 0: the
    // message appears, and up returns to its former key, since working_keys has not been changed
    // yet.
    if (other != direction && selected_key(combo_of(dialog, other)) == chosen) {
      MessageBox(dialog, text_load_string(IDS_KEY_IN_USE, 0), nullptr, MB_ICONEXCLAMATION);
      reset_combo(dialog, direction);
      return;
    }
  }
  working_keys[static_cast<size_t>(direction)] = chosen;
}

std::optional<int> direction_of_combo(int id)
{
  for (int direction = 0; direction < DIRECTIONS; ++direction) {
    if (DIRECTION_COMBOS[static_cast<size_t>(direction)] == id)
      return direction;
  }
  return std::nullopt;
}

INT_PTR on_command(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  // Ids of other controls give nullopt and go on to the switch. An optional is needed because
  // direction 0 is a valid answer.
  if (const auto direction = direction_of_combo(id)) {
    if (HIWORD(wParam) == CBN_SELENDOK)
      choose_key(dialog, *direction);
    else if (HIWORD(wParam) == CBN_SELENDCANCEL)
      reset_combo(dialog, *direction);
    return 1;
  }
  switch (id) {
  case ID_DEFAULT:
    // Only the working copy changes here; OK is still needed to make the arrow keys the bindings.
    working_keys = DEFAULT_KEYS;
    for (int direction = 0; direction < DIRECTIONS; ++direction)
      reset_combo(dialog, direction);
    return 1;
  case IDOK:
    for (int direction = 0; direction < DIRECTIONS; ++direction)
      ui_set_cube_key(direction, working_keys[static_cast<size_t>(direction)]);
    EndDialog(dialog, IDOK);
    return 1;
  case IDCANCEL: EndDialog(dialog, IDCANCEL); return 1;
  default: return BLD_SetKeyboardControDefDlgProc(dialog, message, wParam, lParam);
  }
}

} // namespace

const char* ui_key_name(int key, char (&name)[KEY_NAME_CHARS])
{
  // Builds the lParam of a key message, with the scan code from bit 16 up. VK_LEFT, 37, has scan
  // code 0x4B and lies within 33 to 46, so it becomes 0x014B0000; without the flag it would be
  // named as a keypad key.
  LONG param = static_cast<LONG>(MapVirtualKey(static_cast<UINT>(key), MAPVK_VK_TO_VSC) << 16);
  if (key >= FIRST_EXTENDED && key <= LAST_EXTENDED)
    param |= EXTENDED_KEY;
  // An empty buffer after the call is the sign of a key without a name. The pointer returned on
  // success is the caller's own buffer.
  name[0] = '\0';
  GetKeyNameText(param, name, KEY_NAME_CHARS);
  return name[0] ? name : nullptr;
}

INT_PTR BLD_SetKeyboardControDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_INITDIALOG) {
    fill_combos(dialog);
    for (int direction = 0; direction < DIRECTIONS; ++direction)
      working_keys[static_cast<size_t>(direction)] = ui_get_cube_key(direction);
    ui_center_dialog(shell_main_window, dialog);
  } else if (message == WM_COMMAND) {
    return on_command(dialog, message, wParam, lParam);
  }
  return BLD_SetKeyboardControDefDlgProc(dialog, message, wParam, lParam);
}

int dialog_keyboard_control(HWND owner, const char* template_name)
{
  return dialog_run(owner, template_name ? template_name : "KEYMAP", BLD_SetKeyboardControDlgProc);
}
