// The names of the keys the Keyboard Control dialog offers.
#pragma once

// A key's name: at most 18 characters and the terminator.
inline constexpr int KEY_NAME_CHARS = 19;

// The name of a virtual key, the cursor block's keys named as such and not as keypad keys;
// null for a key without a name.
const char* ui_key_name(int key, char (&name)[KEY_NAME_CHARS]);
