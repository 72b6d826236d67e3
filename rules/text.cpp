#include "rules/text.h"

#include <algorithm>
#include <array>

#include "shell/strings.h"

namespace {

std::array<std::array<char, TEXT_SLOT_BYTES>, 2> text_slots;

} // namespace

const char* text_store(std::string_view text, int slot)
{
  // Callers pass 0 or 1; anything else lands in slot 0 rather than outside the slots.
  std::array<char, TEXT_SLOT_BYTES>& buffer = text_slots[slot == 1 ? 1 : 0];
  const size_t n = std::min<size_t>(text.size(), TEXT_MAX_CHARS);
  std::copy_n(text.data(), n, buffer.data());
  buffer[n] = '\0';
  return buffer.data();
}

const char* text_load_string(int id, int slot) { return text_store(string_table_find(id).value_or(""), slot); }
