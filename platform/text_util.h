// Text helpers shared by the layer: comparisons without regard to case and bounded copies.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace win::detail {

inline char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline bool equal_nocase(std::string_view a, std::string_view b)
{
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_upper(x) == ascii_upper(y); });
}

// Copies text into a buffer of size characters, cut and always terminated; returns the length copied.
inline int copy_text(std::string_view text, char* buffer, int size)
{
  if (!buffer || size <= 0)
    return 0;
  const int n = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(buffer, text.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

} // namespace win::detail
