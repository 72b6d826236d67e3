/*
 * Checks names, builds the text of menu files and puts each in place through write_file. A group
 * and its items are tied together by group_id alone: menu_text includes the category made from it,
 * and add_item writes the same category into the item. Nothing is remembered between calls, and
 * add_item does not ask whether the group has been created.
 */
#include "platform/progman/entries.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/codepage.h"
#include "platform/dirs.h"
#include "platform/process.h"

namespace progman {
namespace {

namespace fs = std::filesystem;

bool free_of_control_characters(const std::string& text)
{
  for (const char c : text) {
    // The cast keeps bytes from 0x80 up from comparing as negative and being refused. A line break
    // let through would start a new line in the entry.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return false;
  }
  return true;
}

bool acceptable_name(const std::string& name)
{
  return !name.empty() && name.size() <= 255 && free_of_control_characters(name);
}

// Program Manager's names compare without regard to case: so do the files made for them.
std::string slug(const std::string& name)
{
  std::string out;
  uint32_t hash = 2166136261u;
  for (const char c : name) {
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    // The hash covers the whole lower-cased name, so "My Tools" and "My-Tools" share the readable
    // part "my-tools" but get different tags. Another way of hashing would give existing groups
    // new file names.
    hash = (hash ^ static_cast<unsigned char>(lower)) * 16777619u;
    const bool plain = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9');
    if (plain)
      out += lower;
    else if (!out.empty() && out.back() != '-')
      out += '-';
  }
  // With at most 40 characters, a hyphen and 8 digits, a slug stays within 49, and an item's file
  // name, made of two slugs, within 115.
  if (out.size() > 40)
    out.resize(40);
  char tag[10];
  std::snprintf(tag, sizeof tag, "%08x", hash);
  return out + (out.empty() || out.back() == '-' ? "" : "-") + tag;
}

// A value of a desktop entry: the string escapes of the format.
std::string entry_string(const std::string& utf8)
{
  std::string out;
  for (const char c : utf8) {
    if (c == '\\')
      out += "\\\\";
    else
      out += c;
  }
  return out;
}

// The program as the one quoted argument of Exec: quotes, backquotes, dollars and backslashes are
// escaped inside the quotes, and a percent sign doubled so that it is no field code.
std::string exec_value(const std::string& program)
{
  std::string quoted = "\"";
  for (const char c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\')
      quoted += '\\';
    if (c == '%')
      quoted += '%';
    quoted += c;
  }
  // Escaping happens twice, first for the quoted argument and then for the entry's string value: a
  // dollar ends up behind two backslashes, and one backslash becomes four.
  return entry_string(quoted + "\"");
}

bool write_file(const fs::path& path, const std::string& text)
{
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  // The temporary file lies in the target's own folder, so the rename stays on one file system and
  // replaces the old file in one step.
  const fs::path temporary = path.parent_path() / ("." + path.filename().string() + ".new");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // This also catches a file that could not be opened, and with it a folder that could not be
    // created above.
    if (!out.flush())
      return false;
  }
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

fs::path data_home() { return win::detail::xdg_base_folder("XDG_DATA_HOME", ".local/share"); }
fs::path config_home() { return win::detail::xdg_base_folder("XDG_CONFIG_HOME", ".config"); }

// The id goes into the XML unescaped; group_id yields only lower-case letters, digits and hyphens.
std::string menu_text(const std::string& id)
{
  return "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
         "<Menu>\n"
         "  <Name>Applications</Name>\n"
         "  <Menu>\n"
         "    <Name>" + id + "</Name>\n"
         "    <Directory>" + id + ".directory</Directory>\n"
         "    <Include>\n"
         "      <Category>X-" + id + "</Category>\n"
         "    </Include>\n"
         "  </Menu>\n"
         "</Menu>\n";
}

} // namespace

std::string group_id(const std::string& group) { return "progman-" + slug(group); }

std::string item_file_name(const std::string& group, const std::string& title)
{
  return group_id(group) + "-" + slug(title) + ".desktop";
}

bool create_group(const std::string& group)
{
  // An empty base folder would turn the paths below into relative ones, so it is refused before
  // anything is written.
  if (!acceptable_name(group) || data_home().empty() || config_home().empty())
    return false;
  const std::string id = group_id(group);
  const std::string directory = "[Desktop Entry]\n"
                                "Type=Directory\n"
                                "Name=" + entry_string(win::detail::utf8_from_ansi(group)) + "\n";
  return write_file(data_home() / "desktop-directories" / (id + ".directory"), directory) &&
         write_file(config_home() / "menus" / "applications-merged" / (id + ".menu"), menu_text(id));
}

bool add_item(const std::string& group, const std::string& command_line, const std::string& title)
{
  if (!acceptable_name(group) || !acceptable_name(title) || data_home().empty())
    return false;
  // The name is resolved now and the entry keeps the host path, so later changes to the search
  // folders do not affect it.
  const std::string program = win::detail::program_host_path(command_line.c_str());
  // Stricter than the search itself, which accepts any regular file: the program must be
  // executable, and a control character in its path could break the Exec line.
  if (program.empty() || !free_of_control_characters(program) || access(program.c_str(), X_OK) != 0)
    return false;
  const std::string entry = "[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=" + entry_string(win::detail::utf8_from_ansi(title)) + "\n"
                            "Exec=" + exec_value(program) + "\n"
                            "Terminal=false\n"
                            "Categories=X-" + group_id(group) + ";\n";
  return write_file(data_home() / "applications" / item_file_name(group, title), entry);
}

} // namespace progman
