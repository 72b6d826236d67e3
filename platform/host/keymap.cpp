// The host's keys mapped to the virtual keys and scan codes of a PC keyboard.
#include "platform/host/keymap.h"

#include <SDL.h>

#include <array>
#include <string>

#include "platform/user/input.h"

namespace win::detail {
namespace {

// Translates between SDL's keys and the PC keyboard's virtual keys, scan codes and names. Letters
// and digits are computed: the virtual key follows the character the host's layout types, the scan
// code the key's physical place. Other keys come from one table searched from the top, so the
// order of its rows decides which of several matches wins. The layout is asked of SDL as needed,
// not kept, so answers can change with it; the one state held between calls is the buffer for
// one-character names.
struct KeyRow {
  SDL_Scancode sdl;
  int vk;         // the key's virtual key (Num Lock on for the keypad)
  int vk_no_num;  // the keypad's virtual key with Num Lock off (0: as vk)
  int specific;   // the side-specific key of Shift, Ctrl and Alt
  int scan;
  // Tells apart keys that share a scan code: 0x1C is Enter, and with the flag the keypad's Enter.
  bool extended;
  const char* name; // null: the character the key types
  char us_char;     // what the key types on a US layout when the host has no layout
};

// The cursor block comes before the keypad so that a virtual key finds its extended scan code.
constexpr KeyRow rows[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN, 0, 0, 0x1C, false, "Enter", 0},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0, 0, 0x01, false, "Esc", 0},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, 0, 0, 0x0E, false, "Backspace", 0},
    {SDL_SCANCODE_TAB, VK_TAB, 0, 0, 0x0F, false, "Tab", 0},
    {SDL_SCANCODE_SPACE, VK_SPACE, 0, 0, 0x39, false, "Space", 0},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, 0, 0, 0x0C, false, nullptr, '-'},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 0, 0, 0x0D, false, nullptr, '='},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 0, 0, 0x1A, false, nullptr, '['},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 0, 0, 0x1B, false, nullptr, ']'},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, 0, 0, 0x2B, false, nullptr, '\\'},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0, 0, 0x27, false, nullptr, ';'},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 0, 0, 0x28, false, nullptr, '\''},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, 0, 0, 0x29, false, nullptr, '`'},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0, 0, 0x33, false, nullptr, ','},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0, 0, 0x34, false, nullptr, '.'},
    {SDL_SCANCODE_SLASH, VK_OEM_2, 0, 0, 0x35, false, nullptr, '/'},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, 0, 0, 0x56, false, nullptr, '\\'},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, 0, 0, 0x3A, false, "Caps Lock", 0},
    {SDL_SCANCODE_F1, VK_F1, 0, 0, 0x3B, false, "F1", 0},
    {SDL_SCANCODE_F2, VK_F2, 0, 0, 0x3C, false, "F2", 0},
    {SDL_SCANCODE_F3, VK_F3, 0, 0, 0x3D, false, "F3", 0},
    {SDL_SCANCODE_F4, VK_F4, 0, 0, 0x3E, false, "F4", 0},
    {SDL_SCANCODE_F5, VK_F5, 0, 0, 0x3F, false, "F5", 0},
    {SDL_SCANCODE_F6, VK_F6, 0, 0, 0x40, false, "F6", 0},
    {SDL_SCANCODE_F7, VK_F7, 0, 0, 0x41, false, "F7", 0},
    {SDL_SCANCODE_F8, VK_F8, 0, 0, 0x42, false, "F8", 0},
    {SDL_SCANCODE_F9, VK_F9, 0, 0, 0x43, false, "F9", 0},
    {SDL_SCANCODE_F10, VK_F10, 0, 0, 0x44, false, "F10", 0},
    {SDL_SCANCODE_F11, VK_F11, 0, 0, 0x57, false, "F11", 0},
    {SDL_SCANCODE_F12, VK_F12, 0, 0, 0x58, false, "F12", 0},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, 0, 0, 0x37, true, "Print Screen", 0},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, 0, 0, 0x46, false, "Scroll Lock", 0},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, 0, 0, 0x45, false, "Pause", 0},
    {SDL_SCANCODE_INSERT, VK_INSERT, 0, 0, 0x52, true, "Insert", 0},
    {SDL_SCANCODE_HOME, VK_HOME, 0, 0, 0x47, true, "Home", 0},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, 0, 0, 0x49, true, "Page Up", 0},
    {SDL_SCANCODE_DELETE, VK_DELETE, 0, 0, 0x53, true, "Delete", 0},
    {SDL_SCANCODE_END, VK_END, 0, 0, 0x4F, true, "End", 0},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0, 0, 0x51, true, "Page Down", 0},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, 0, 0, 0x4D, true, "Right", 0},
    {SDL_SCANCODE_LEFT, VK_LEFT, 0, 0, 0x4B, true, "Left", 0},
    {SDL_SCANCODE_DOWN, VK_DOWN, 0, 0, 0x50, true, "Down", 0},
    {SDL_SCANCODE_UP, VK_UP, 0, 0, 0x48, true, "Up", 0},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, 0, 0, 0x45, true, "Num Lock", 0},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, 0, 0, 0x35, true, "Num /", 0},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, 0, 0, 0x37, false, "Num *", 0},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, 0, 0, 0x4A, false, "Num -", 0},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, 0, 0, 0x4E, false, "Num +", 0},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, 0, 0, 0x1C, true, "Num Enter", 0},
    {SDL_SCANCODE_KP_1, VK_NUMPAD1, VK_END, 0, 0x4F, false, "Num 1", 0},
    {SDL_SCANCODE_KP_2, VK_NUMPAD2, VK_DOWN, 0, 0x50, false, "Num 2", 0},
    {SDL_SCANCODE_KP_3, VK_NUMPAD3, VK_NEXT, 0, 0x51, false, "Num 3", 0},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4, VK_LEFT, 0, 0x4B, false, "Num 4", 0},
    {SDL_SCANCODE_KP_5, VK_NUMPAD5, VK_CLEAR, 0, 0x4C, false, "Num 5", 0},
    {SDL_SCANCODE_KP_6, VK_NUMPAD6, VK_RIGHT, 0, 0x4D, false, "Num 6", 0},
    {SDL_SCANCODE_KP_7, VK_NUMPAD7, VK_HOME, 0, 0x47, false, "Num 7", 0},
    {SDL_SCANCODE_KP_8, VK_NUMPAD8, VK_UP, 0, 0x48, false, "Num 8", 0},
    {SDL_SCANCODE_KP_9, VK_NUMPAD9, VK_PRIOR, 0, 0x49, false, "Num 9", 0},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, VK_INSERT, 0, 0x52, false, "Num 0", 0},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, VK_DELETE, 0, 0x53, false, "Num Del", 0},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, 0, VK_LCONTROL, 0x1D, false, "Ctrl", 0},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT, 0, VK_LSHIFT, 0x2A, false, "Shift", 0},
    {SDL_SCANCODE_LALT, VK_MENU, 0, VK_LMENU, 0x38, false, "Alt", 0},
    {SDL_SCANCODE_RCTRL, VK_CONTROL, 0, VK_RCONTROL, 0x1D, true, "Right Ctrl", 0},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT, 0, VK_RSHIFT, 0x36, false, "Right Shift", 0},
    {SDL_SCANCODE_RALT, VK_MENU, 0, VK_RMENU, 0x38, true, "Right Alt", 0},
};

// Letters and digits: their virtual key is the character, their place that of a US keyboard.
constexpr std::array<int, 26> letter_scans = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                              0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                              0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

SDL_Scancode letter_sdl(int index) { return static_cast<SDL_Scancode>(SDL_SCANCODE_A + index); }

// SDL orders the digit keys 1 to 9 and then 0, so 0 needs its own case.
SDL_Scancode digit_sdl(int digit) { return static_cast<SDL_Scancode>(digit == 0 ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + digit - 1); }

// The scan codes run in the same order: 1 is 0x02, 9 is 0x0A and 0 follows with 0x0B.
int digit_scan(int digit) { return digit == 0 ? 0x0B : 0x01 + digit; }

// The character the host's layout gives the key, or 0 when the host has no layout loaded.
int layout_char(SDL_Scancode sc)
{
  const SDL_Keycode key = SDL_GetKeyFromScancode(sc);
  // SDL gives 0 for an unknown key and values far above 0xFF for keys without a character.
  // Characters past 0xFF are turned away as well, which sends callers to the US character.
  if (key <= 0 || key > 0xFF)
    return 0;
  // Just a to z are capitalised; an accented letter such as 0xE4 stays as it is.
  return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

// The letter or digit that a key types in the host's layout gives its virtual key.
int character_vk(SDL_Keycode key)
{
  if (key >= 'a' && key <= 'z')
    return 'A' + (key - 'a');
  if (key >= '0' && key <= '9')
    return key;
  // Not a letter or digit, as on a layout whose digit row types punctuation unshifted;
  // keymap_translate and keymap_vk_of then go by the key's US place.
  return 0;
}

const KeyRow* row_of_sdl(SDL_Scancode sc)
{
  for (const KeyRow& row : rows) {
    if (row.sdl == sc)
      return &row;
  }
  return nullptr;
}

const KeyRow* row_of_vk(int vk)
{
  // Rows of Shift, Ctrl and Alt are passed over here. The first match wins, so VK_RETURN finds the
  // main Enter, not the keypad's; vk_no_num is not searched, so VK_HOME finds the Home key.
  for (const KeyRow& row : rows) {
    if (row.vk == vk && row.specific == 0)
      return &row;
  }
  // Now the modifiers: VK_RCONTROL matches its own row by the side-specific key, while plain
  // VK_CONTROL gets the left key, which is listed first.
  for (const KeyRow& row : rows) {
    if ((row.specific != 0 && row.specific == vk) || row.vk == vk)
      return &row;
  }
  return nullptr;
}

// The host key that types the letter or digit vk in the host's layout, else its US place.
SDL_Scancode sdl_of_character(int vk)
{
  // SDL numbers A to Z, 1 to 9 and 0 without a gap, so one loop covers them all. On a French
  // layout 'A' is found at the key that is Q on a US keyboard.
  for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_0; ++sc) {
    if (character_vk(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc))) == vk)
      return static_cast<SDL_Scancode>(sc);
  }
  if (vk >= 'A' && vk <= 'Z')
    return letter_sdl(vk - 'A');
  // The caller must have checked vk with is_character_vk; another value would give a meaningless
  // key here.
  return digit_sdl(vk - '0');
}

int scan_of_sdl_character(SDL_Scancode sc)
{
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return letter_scans[sc - SDL_SCANCODE_A];
  // SDL_SCANCODE_5 lies 4 past SDL_SCANCODE_1, so it becomes digit 5 and scan code 0x06. The key
  // must lie in the range from A to 0.
  return digit_scan(sc == SDL_SCANCODE_0 ? 0 : sc - SDL_SCANCODE_1 + 1);
}

bool is_character_vk(int vk) { return (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'); }

} // namespace

bool keymap_translate(const SDL_Event& event, HostKey* key)
{
  const SDL_Keysym& sym = event.key.keysym;
  if (sym.scancode >= SDL_SCANCODE_A && sym.scancode <= SDL_SCANCODE_0) {
    // The virtual key comes from the event's own character but the scan code below from the key's
    // place: the French A key reports 'A' with scan code 0x10.
    int vk = character_vk(sym.sym);
    if (vk == 0)
      vk = sym.scancode <= SDL_SCANCODE_Z ? 'A' + (sym.scancode - SDL_SCANCODE_A)
                                          : (sym.scancode == SDL_SCANCODE_0 ? '0' : '1' + (sym.scancode - SDL_SCANCODE_1));
    *key = {vk, 0, scan_of_sdl_character(sym.scancode), false};
    return true;
  }
  const KeyRow* row = row_of_sdl(sym.scancode);
  if (!row)
    return false;
  const bool num_lock = (sym.mod & KMOD_NUM) != 0;
  // With Num Lock off, keypad 7 becomes VK_HOME but keeps scan code 0x47 without the extended
  // flag, which still tells it from the Home key. Keys with no second meaning ignore the lock.
  const int vk = (!num_lock && row->vk_no_num) ? row->vk_no_num : row->vk;
  *key = {vk, row->specific, row->scan, row->extended};
  return true;
}

int keymap_scan_of(int vk)
{
  if (is_character_vk(vk))
    return scan_of_sdl_character(sdl_of_character(vk));
  // The extended flag is not part of the answer: both Ctrl keys give 0x1D. An unknown key gives 0.
  const KeyRow* row = row_of_vk(vk);
  return row ? row->scan : 0;
}

int keymap_vk_of(int scan)
{
  for (int i = 0; i < 26; ++i) {
    if (letter_scans[i] == scan) {
      // The layout decides what a letter's place means: on a French layout 0x1E gives 'Q'. The US
      // letter stands in when the key types neither letter nor digit.
      const int vk = character_vk(SDL_GetKeyFromScancode(letter_sdl(i)));
      return vk ? vk : 'A' + i;
    }
  }
  for (int d = 0; d <= 9; ++d) {
    // Digits go by place alone, whatever the layout types there.
    if (digit_scan(d) == scan)
      return '0' + d;
  }
  for (const KeyRow& row : rows) {
    // Without an extended flag to go by, the first row wins: 0x47 is VK_HOME because the cursor
    // block precedes the keypad, and 0x1D is VK_LCONTROL.
    if (row.scan == scan)
      return row.specific ? row.specific : row.vk;
  }
  return 0;
}

int keymap_char_of(int vk)
{
  if (is_character_vk(vk))
    return vk;
  const KeyRow* row = row_of_vk(vk);
  // A row with a name counts as typing no character, and that includes Space and the keypad.
  if (!row || row->name)
    return 0;
  const int ch = layout_char(row->sdl);
  return ch ? ch : static_cast<unsigned char>(row->us_char);
}

const char* keymap_name_of(int scan, bool extended)
{
  // One buffer serves all one-character names, so such a result holds only until the next call
  // that builds one; callers that keep it must copy it.
  static std::string character(2, '\0');
  // No letter or digit key carries the extended flag, so with it set the search goes straight to
  // the table.
  if (!extended) {
    for (int i = 0; i < 26; ++i) {
      if (letter_scans[i] == scan) {
        const int ch = layout_char(letter_sdl(i));
        character.assign(1, static_cast<char>(ch ? ch : 'A' + i));
        return character.c_str();
      }
    }
    for (int d = 0; d <= 9; ++d) {
      if (digit_scan(d) == scan) {
        character.assign(1, static_cast<char>('0' + d));
        return character.c_str();
      }
    }
  }
  for (const KeyRow& row : rows) {
    // Both must match: 0x35 is the slash key without the flag and "Num /" with it.
    if (row.scan != scan || row.extended != extended)
      continue;
    if (row.name)
      return row.name;
    const int ch = layout_char(row.sdl);
    character.assign(1, static_cast<char>(ch ? ch : row.us_char));
    return character.c_str();
  }
  return "";
}

bool keymap_event_for(int vk, bool down, bool num_lock, SDL_Event* event)
{
  SDL_Scancode sc = SDL_SCANCODE_UNKNOWN;
  if (is_character_vk(vk)) {
    sc = sdl_of_character(vk);
  }
  else {
    // The keypad's keys are named by their Num Lock virtual keys; the lock state travels apart.
    for (const KeyRow& row : rows) {
      // Plain VK_SHIFT, VK_CONTROL or VK_MENU picks the left key; the right one must be asked for
      // by its side-specific key.
      if ((row.vk == vk && (row.specific == 0 || !row.extended)) || row.specific == vk) {
        sc = row.sdl;
        break;
      }
    }
  }
  // The event is left untouched when no key matches.
  if (sc == SDL_SCANCODE_UNKNOWN)
    return false;
  *event = {};
  event->type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event->key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event->key.keysym.scancode = sc;
  event->key.keysym.sym = SDL_GetKeyFromScancode(sc);
  // The lock state travels here: VK_NUMPAD7 with num_lock false comes back from keymap_translate
  // as VK_HOME.
  event->key.keysym.mod = num_lock ? KMOD_NUM : KMOD_NONE;
  return true;
}

} // namespace win::detail
