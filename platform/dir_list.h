// Directory listing behind the list box's LB_DIR.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win {

// Names of the plain files in the folder of path_pattern whose names match its last component
// ('*' any run, '?' one character, letters in either case), e.g. "D:\GAME\QLVRL\*.qlv".
// Folders and hidden (dot) files are left out; names come sorted case-insensitively, ties in byte
// order, so every run lists the same folder the same way. A missing folder lists nothing.
std::vector<std::string> dir_list_files(std::string_view path_pattern);

} // namespace win
