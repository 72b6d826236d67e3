// Directory listing behind the list box's LB_DIR and the file chooser.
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
// The sub-folders of a folder named by a Windows-style path, hidden ones left out, sorted alike.
std::vector<std::string> dir_list_folders(std::string_view folder);
// The listing's match of a name against one pattern of '*' and '?', letters in either case.
bool dir_name_matches(std::string_view pattern, std::string_view name);

} // namespace win
