// The filter list of the file chooser: pairs of a description and its patterns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win::detail {

struct FileFilter {
  std::string description;
  std::vector<std::string> patterns; // "*.QSG"; "*.*" is kept as "*", every name
};

// The pairs of a list of NUL-terminated texts that ends with an empty one; a description
// without its patterns ends the list. No pair at all (or a null list): every file.
std::vector<FileFilter> filters_parse(const char* list);
// The name matches one of the filter's patterns, letters in either case.
bool filter_matches(const FileFilter& filter, std::string_view name);
// Patterns separated by ';', blanks around them dropped.
std::vector<std::string> filter_patterns(std::string_view text);

} // namespace win::detail
