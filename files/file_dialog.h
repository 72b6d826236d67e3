// What the game's file dialogs share: Windows' values of the flags they ask for,
// the size of their name buffer, and the filter list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr uint32_t OFN_HIDEREADONLY = 0x0004;
inline constexpr uint32_t OFN_PATHMUSTEXIST = 0x0800;
inline constexpr uint32_t OFN_FILEMUSTEXIST = 0x1000;

inline constexpr int FILE_NAME_CHARS = 260;

// A filter text of '|'-separated pairs ("Files (*.X)|*.X|") as the dialog takes it:
// each '|' a NUL, and the string's own NUL closes the list.
inline std::string file_dialog_filter(std::string_view text)
{
  std::string filter(text);
  for (char& c : filter) {
    if (c == '|')
      c = '\0';
  }
  return filter;
}
