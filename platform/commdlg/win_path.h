// Windows-form paths as the file chooser composes them: "C:\" and "C:\GAME\SAVES".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win::detail {

// The folder's path with the name below it.
std::string path_join(std::string_view folder, std::string_view name);
// What a typed name names, seen from the folder: a drive path ("D:\X"), a path from the root of
// the folder's drive ("\X") or one below the folder; '/' as '\', "." and ".." taken out.
std::string path_resolve(std::string_view folder, std::string_view typed);
// The drive root ("C:\") and the folders down to the path's last component.
std::vector<std::string> path_components(std::string_view path);
// Where the last component starts.
size_t path_name_offset(std::string_view path);

} // namespace win::detail
