// The program's texts are in the Windows-1252 character set; the host's libraries want UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace win::detail {

std::string utf8_from_ansi(std::string_view text);

} // namespace win::detail
