// Texts of the string table, loaded into one of two static slots so that a
// caller can hold two at once (a message and its caption).
#pragma once

#include <string_view>

inline constexpr int TEXT_SLOT_BYTES = 256;
// The longest text a slot keeps; the rest of a longer text is cut.
inline constexpr int TEXT_MAX_CHARS = 254;

// Loads string id into slot 0 or 1 and returns the slot; an id the table does
// not hold gives an empty text. The slot stays valid until the next load into it.
const char* text_load_string(int id, int slot);
// Copies text into the slot, cut to TEXT_MAX_CHARS characters, and returns the slot.
const char* text_store(std::string_view text, int slot);
