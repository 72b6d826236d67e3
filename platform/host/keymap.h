// The PC keyboard as the layer presents it: virtual keys, scan codes, key names, and the
// characters of the host's keyboard layout.
#pragma once

#include "platform/host/host.h"

union SDL_Event;

namespace win::detail {

// The key of a host key event; false for a key the layer does not know.
bool keymap_translate(const SDL_Event& event, HostKey* key);
// The scan code of a virtual key (0: none), and the virtual key of a scan code.
int keymap_scan_of(int vk);
int keymap_vk_of(int scan);
// The unshifted character that the key types in the host's layout (letters in capitals), or 0.
int keymap_char_of(int vk);
// The name of the key with this scan code and extended flag, or empty.
const char* keymap_name_of(int scan, bool extended);
// Used by tests: a host key event for a virtual key (the keypad's keys by their Num Lock keys).
bool keymap_event_for(int vk, bool down, bool num_lock, SDL_Event* event);

} // namespace win::detail
