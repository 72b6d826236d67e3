/*
 * Turns a NUL-separated filter list into descriptions with their patterns and tests file names
 * against them. filters_parse walks the pairs and hands each pattern text to filter_patterns,
 * which also splits patterns typed into the chooser. filter_matches then tries the patterns in
 * turn and stops at the first that fits.
 */
#include "platform/commdlg/file_filter.h"

#include <cstring>

#include "platform/dir_list.h"

namespace win::detail {

std::vector<std::string> filter_patterns(std::string_view text)
{
  std::vector<std::string> patterns;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view pattern = text.substr(start, end - start);
    const size_t first = pattern.find_first_not_of(' ');
    if (first != std::string_view::npos) {
      pattern = pattern.substr(first, pattern.find_last_not_of(' ') - first + 1);
      // "*" also covers names without a dot.
      patterns.emplace_back(pattern == "*.*" ? "*" : pattern);
    }
    start = end + 1;
  }
  return patterns;
}

std::vector<FileFilter> filters_parse(const char* list)
{
  std::vector<FileFilter> filters;
  for (const char* p = list; p != nullptr && *p != '\0';) {
    const char* description = p;
    p += std::strlen(p) + 1;
    if (*p == '\0')
      break;
    std::vector<std::string> patterns = filter_patterns(p);
    p += std::strlen(p) + 1;
    // A pair with only blanks or ';' as patterns is dropped, so later filters move up one index.
    if (!patterns.empty())
      filters.push_back({description, std::move(patterns)});
  }
  // Callers can rely on index 0 being present.
  if (filters.empty())
    filters.push_back({"", {"*"}});
  return filters;
}

bool filter_matches(const FileFilter& filter, std::string_view name)
{
  for (const std::string& pattern : filter.patterns) {
    if (dir_name_matches(pattern, name))
      return true;
  }
  return false;
}

} // namespace win::detail
