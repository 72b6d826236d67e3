/*
 * Turns Windows-1252 bytes into UTF-8 one at a time: 0x80 to 0x9F go through a table, all others
 * already equal their Unicode code.
 */
#include "platform/codepage.h"

#include <cstdint>

namespace win::detail {
namespace {

// Characters 0x80 to 0x9F of Windows-1252 (0: not assigned, shown as a question mark).
constexpr char16_t high_controls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes one to three bytes, which covers codes up to 0xFFFF; the table's 16-bit entries stay
// within that.
void append_utf8(std::string& out, char32_t code)
{
  if (code < 0x80) {
    out += static_cast<char>(code);
  }
  else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  else {
    // 0x20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

} // namespace

std::string utf8_from_ansi(std::string_view text)
{
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and miss the range check.
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= 0x80 && byte < 0xA0) {
      const char16_t code = high_controls[byte - 0x80];
      append_utf8(out, code ? code : u'?');
    }
    else {
      // 0xE9 becomes C3 A9.
      append_utf8(out, byte);
    }
  }
  return out;
}

} // namespace win::detail
