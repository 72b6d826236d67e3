// Fixed text fields of records may lack their NUL: these copies always end in one.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

// The text of a field of n bytes, NUL-terminated.
template <std::size_t N>
std::array<char, N + 1> field_text(const char* field)
{
  std::array<char, N + 1> text{};
  std::memcpy(text.data(), field, strnlen(field, N));
  return text;
}
