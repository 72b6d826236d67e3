// Program Manager's groups and items as the user's freedesktop menu entries: a group is a submenu
// (a .directory file under $XDG_DATA_HOME/desktop-directories and a .menu file under
// $XDG_CONFIG_HOME/menus/applications-merged), an item a .desktop file under
// $XDG_DATA_HOME/applications in the group's category. A group or item made again replaces its
// files instead of adding others: files are named after the group and the item title.
#pragma once

#include <string>

namespace progman {

// Names are texts in the Windows character set; control characters are refused.
bool create_group(const std::string& group);
// The item runs the program that the command line names by the layer's program-name rules; a
// command line that names no program, and one whose program could not be written into an entry
// safely, is refused.
bool add_item(const std::string& group, const std::string& command_line, const std::string& title);

// The names of a group's and an item's files, without folder.
std::string group_id(const std::string& group);
std::string item_file_name(const std::string& group, const std::string& title);

} // namespace progman
