/*
 * Composes and takes apart drive paths as plain text, without looking at the disk. path_resolve
 * makes typed text absolute through path_join and drive_root, then rebuilds it from the components
 * that survive "." and "..". The other functions expect that form, with the first component
 * starting at index 3, after "C:\".
 */
#include "platform/commdlg/win_path.h"

#include <algorithm>

namespace win::detail {
namespace {

bool has_drive(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

// A path without a drive is taken to be on C:.
std::string drive_root(std::string_view path) { return has_drive(path) ? std::string(path.substr(0, 2)) + "\\" : "C:\\"; }

} // namespace

std::string path_join(std::string_view folder, std::string_view name)
{
  std::string joined(folder);
  // A root already ends in '\', so none is added to "C:\".
  if (!joined.empty() && joined.back() != '\\')
    joined += '\\';
  return joined + std::string(name);
}

std::string path_resolve(std::string_view folder, std::string_view typed)
{
  std::string text(typed);
  std::replace(text.begin(), text.end(), '/', '\\');
  std::string full;
  // "D:X" has no current folder of its own to start from and becomes "D:\X".
  if (has_drive(text))
    full = text.size() > 2 && text[2] == '\\' ? text : path_join(drive_root(text), text.substr(2));
  else if (!text.empty() && text.front() == '\\')
    full = drive_root(folder) + text.substr(1);
  else
    full = path_join(folder, text);

  std::vector<std::string> kept;
  size_t start = 3;
  while (start <= full.size()) {
    size_t end = full.find('\\', start);
    if (end == std::string::npos)
      end = full.size();
    const std::string part = full.substr(start, end - start);
    if (part == "..") {
      // At the root ".." has no effect: "..\..\X" from "C:\GAME" gives "C:\X".
      if (!kept.empty())
        kept.pop_back();
    } else if (!part.empty() && part != ".") {
      kept.push_back(part);
    }
    start = end + 1;
  }
  std::string path = drive_root(full);
  for (size_t i = 0; i < kept.size(); ++i)
    path += (i ? "\\" : "") + kept[i];
  return path;
}

std::vector<std::string> path_components(std::string_view path)
{
  std::vector<std::string> parts{drive_root(path)};
  size_t start = 3;
  while (start < path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos)
      end = path.size();
    // Skips the empty pieces that doubled separators leave.
    if (end > start)
      parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

size_t path_name_offset(std::string_view path)
{
  const size_t cut = path.find_last_of('\\');
  return cut == std::string_view::npos ? 0 : cut + 1;
}

} // namespace win::detail
