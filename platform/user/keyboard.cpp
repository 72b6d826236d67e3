// Key messages, the key state, characters, and the key names and scan codes of the keyboard.
#include <array>
#include <cstring>

#include "platform/host/keymap.h"
#include "platform/mm/time.h"
#include "platform/text_util.h"
#include "platform/user/cursor.h"
#include "platform/user/focus_impl.h"
#include "platform/user/input.h"
#include "platform/user/input_impl.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Turns the host's key events into queued key messages and keeps two tables of key state, a byte
// for each key. keyboard_host_key updates the async table at once and posts the message; key_state
// follows only when keyboard_on_message_taken sees that message leave the queue. GetKeyState and
// keyboard_char_for therefore answer for the message being handled, not for keys struck since. The
// two Alt flags follow the taken messages as well.
constexpr uint8_t KEY_DOWN = 0x80;
constexpr uint8_t KEY_TOGGLED = 0x01;

std::array<uint8_t, 256> key_state;   // as of the messages taken from the queue
std::array<uint8_t, 256> async_state; // as of the events the host has delivered
// True from a fresh press of Alt until another key is pressed, a mouse button is used or Alt is
// released.
bool alt_alone;
// Whether the key message last taken was the release that ended such a lone press.
bool alt_tapped;

// Characters a US keyboard types with Shift held.
int shifted(int ch)
{
  static constexpr char plain[] = "1234567890-=[]\\;',./`";
  static constexpr char shift[] = "!@#$%^&*()_+{}|:\"<>?~";
  const char* at = std::strchr(plain, ch);
  // strchr also finds the terminator, so a ch of 0 must be kept out. The two strings pair up by
  // index, '1' with '!'.
  return (at && ch) ? shift[at - plain] : ch;
}

void set_down(std::array<uint8_t, 256>& state, int vk, bool down)
{
  if (vk <= 0 || vk > 255)
    return;
  // Only the step from up to down flips the toggle, so auto-repeat leaves it alone: from 0x00 a
  // press gives 0x81, a repeat 0x81, the release 0x01 and the next press 0x80.
  if (down && !(state[vk] & KEY_DOWN))
    state[vk] ^= KEY_TOGGLED;
  state[vk] = static_cast<uint8_t>(down ? (state[vk] | KEY_DOWN) : (state[vk] & ~KEY_DOWN));
}

int mouse_button_vk(UINT message)
{
  switch (message) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
  case WM_LBUTTONUP:
    return VK_LBUTTON;
  case WM_RBUTTONDOWN:
  case WM_RBUTTONDBLCLK:
  case WM_RBUTTONUP:
    return VK_RBUTTON;
  case WM_MBUTTONDOWN:
  case WM_MBUTTONDBLCLK:
  case WM_MBUTTONUP:
    return VK_MBUTTON;
  default:
    return 0;
  }
}

} // namespace

void keyboard_host_key(const HostKey& key, bool down, bool repeat)
{
  // Read before the table changes: it drops a release with no recorded press and sets bit 30 below
  // for a repeat.
  const bool was_down = (async_state[key.vk] & KEY_DOWN) != 0;
  if (!down && !was_down)
    return;
  set_down(async_state, key.vk, down);
  set_down(async_state, key.specific_vk, down);
  // Alt's own release has already cleared its bit here, so it is added back to go out as
  // WM_SYSKEYUP.
  const bool alt = (async_state[VK_MENU] & KEY_DOWN) != 0 || (key.vk == VK_MENU && !down);
  const bool ctrl = (async_state[VK_CONTROL] & KEY_DOWN) != 0;
  const bool system = (alt && !ctrl) || key.vk == VK_F10;
  // The async table is kept up to date even while the application is inactive; only the message is
  // withheld.
  if (!app_is_active())
    return;
  UINT message = down ? WM_KEYDOWN : WM_KEYUP;
  if (system)
    message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
  LPARAM lparam = 1 | (key.scan << 16) | (key.extended ? 1 << 24 : 0) | (alt ? 1 << 29 : 0);
  if (was_down || repeat)
    lparam |= 1 << 30;
  if (!down)
    lparam |= static_cast<LPARAM>(1u << 31);
  MSG msg{nullptr, message, static_cast<WPARAM>(key.vk), static_cast<LPARAM>(static_cast<uint32_t>(lparam)),
          timeGetTime(), {}};
  GetCursorPos(&msg.pt);
  queue_post_input({msg, key.specific_vk, true});
}

void keyboard_sync_locks(bool num_lock, bool caps_lock)
{
  for (auto* state : {&key_state, &async_state}) {
    (*state)[VK_NUMLOCK] = static_cast<uint8_t>(((*state)[VK_NUMLOCK] & ~KEY_TOGGLED) | (num_lock ? KEY_TOGGLED : 0));
    (*state)[VK_CAPITAL] = static_cast<uint8_t>(((*state)[VK_CAPITAL] & ~KEY_TOGGLED) | (caps_lock ? KEY_TOGGLED : 0));
  }
}

void keyboard_on_message_taken(const InputMessage& taken)
{
  const MSG& msg = taken.msg;
  if (msg.message >= WM_KEYDOWN && msg.message <= WM_SYSKEYUP) {
    const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const int vk = static_cast<int>(msg.wParam);
    set_down(key_state, vk, down);
    set_down(key_state, taken.specific_key, down);
    // A repeat of Alt (bit 30 set) can't restore the flag: with Alt held, F clears it, and Alt's
    // later repeats leave it cleared.
    if (down)
      alt_alone = vk == VK_MENU ? (alt_alone || !(msg.lParam & (1 << 30))) : false;
    // Worked out before the flag is cleared below, or no release would count as a tap.
    alt_tapped = !down && vk == VK_MENU && alt_alone;
    if (!down && vk == VK_MENU)
      alt_alone = false;
    return;
  }
  if (const int vk = mouse_button_vk(msg.message)) {
    set_down(key_state, vk, msg.message != WM_LBUTTONUP && msg.message != WM_RBUTTONUP && msg.message != WM_MBUTTONUP);
    alt_alone = false;
  }
}

int keyboard_char_for(int vk, bool alt)
{
  const bool shift = (key_state[VK_SHIFT] & KEY_DOWN) != 0;
  const bool caps = (key_state[VK_CAPITAL] & KEY_TOGGLED) != 0;
  const bool ctrl = (key_state[VK_CONTROL] & KEY_DOWN) != 0;
  switch (vk) {
  case VK_RETURN:
    return '\r';
  case VK_ESCAPE:
    return 0x1B;
  case VK_BACK:
    return 0x08;
  case VK_TAB:
    return '\t';
  case VK_SPACE:
    return ' ';
  case VK_MULTIPLY:
    return '*';
  case VK_ADD:
    return '+';
  case VK_SUBTRACT:
    return '-';
  case VK_DECIMAL:
    return '.';
  case VK_DIVIDE:
    return '/';
  default:
    break;
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
    return '0' + (vk - VK_NUMPAD0);
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl+C gives 3; with Alt held as well the letter is typed as usual.
    if (ctrl && !alt)
      return vk - 'A' + 1;
    return (shift != caps) ? vk : vk - 'A' + 'a';
  }
  if (ctrl && !alt)
    return 0;
  const int base = keymap_char_of(vk);
  return shift ? shifted(base) : base;
}

bool keyboard_alt_tapped() { return alt_tapped; }

// menu_track calls this on closing, so an Alt press that ended the menu doesn't count as a tap
// when released.
void keyboard_forget_alt_press() { alt_alone = alt_tapped = false; }

bool keyboard_async_down(int vk) { return vk > 0 && vk < 256 && (async_state[vk] & KEY_DOWN); }

void input_reset_keyboard()
{
  key_state.fill(0);
  async_state.fill(0);
  alt_alone = alt_tapped = false;
}

} // namespace win::detail

namespace win {

using namespace detail;

int16_t GetKeyState(int virtual_key)
{
  if (virtual_key <= 0 || virtual_key > 255)
    return 0;
  const uint8_t state = key_state[virtual_key];
  // The sign bit stands for down, so callers can test for a value below 0: a held, toggled key
  // gives 0xFF81, or -127.
  return static_cast<int16_t>(((state & KEY_DOWN) ? 0xFF80 : 0) | (state & KEY_TOGGLED));
}

UINT MapVirtualKey(UINT code, UINT map_type)
{
  switch (map_type) {
  case MAPVK_VK_TO_VSC:
    return static_cast<UINT>(keymap_scan_of(static_cast<int>(code)));
  case MAPVK_VSC_TO_VK:
    return static_cast<UINT>(keymap_vk_of(static_cast<int>(code)));
  case MAPVK_VK_TO_CHAR:
    return static_cast<UINT>(keymap_char_of(static_cast<int>(code)));
  default:
    return 0;
  }
}

int GetKeyNameText(LONG lParam, LPSTR buffer, int size)
{
  const int scan = (lParam >> 16) & 0xFF;
  const bool extended = (lParam >> 24) & 1;
  return copy_text(keymap_name_of(scan, extended), buffer, size);
}

} // namespace win
