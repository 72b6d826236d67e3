#include "platform/dir_list.h"

#include <algorithm>
#include <filesystem>

#include "platform/files.h"

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Case-insensitive order; names that differ only in case keep their byte order.
bool listed_before(const std::string& a, const std::string& b)
{
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (upper(a[i]) != upper(b[i]))
      return static_cast<unsigned char>(upper(a[i])) < static_cast<unsigned char>(upper(b[i]));
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// The entries of a folder (Windows-style path) that are not hidden and pass keep, sorted.
template <class Keep> std::vector<std::string> list_entries(std::string_view folder_path, Keep keep)
{
  const std::string folder = win::host_path(std::string(folder_path).c_str());
  std::vector<std::string> names;
  if (folder.empty())
    return names; // a drive that is not there
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.front() != '.' && keep(*it, name))
      names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), listed_before);
  return names;
}

} // namespace

namespace win {

// '*' and '?' matching; backtracking to the last star alone suffices, so the work stays within
// pattern length times name length.
bool dir_name_matches(std::string_view pattern, std::string_view name)
{
  size_t p = 0, n = 0;
  size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || upper(pattern[p]) == upper(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

std::vector<std::string> dir_list_files(std::string_view path_pattern)
{
  const size_t cut = path_pattern.find_last_of("\\/");
  const size_t name_start = cut == std::string_view::npos ? 0 : cut + 1;
  const std::string_view pattern = path_pattern.substr(name_start);
  return list_entries(path_pattern.substr(0, name_start), [&](const std::filesystem::directory_entry& entry, const std::string& name) {
    std::error_code ignored;
    return entry.is_regular_file(ignored) && dir_name_matches(pattern, name);
  });
}

std::vector<std::string> dir_list_folders(std::string_view folder)
{
  return list_entries(folder, [](const std::filesystem::directory_entry& entry, const std::string&) {
    std::error_code ignored;
    return entry.is_directory(ignored);
  });
}

} // namespace win

