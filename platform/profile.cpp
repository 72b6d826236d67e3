#include "platform/profile.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dirs.h"
#include "platform/files.h"

namespace {

// One line of a profile file and the bytes that ended it ("\r\n", "\n", or at the end of the
// file also "\r" or nothing), so that a rewrite gives back every line it did not change byte
// for byte, whatever ends the file mixes.
struct ProfileLine {
  std::string text;
  std::string end;
};

// A profile file as lines; new lines take the end of the file's first line.
struct ProfileText {
  std::vector<ProfileLine> lines;
  std::string line_end = "\n";
};

// Where one section's lines lie: its header line and the first line after it.
struct SectionSpan {
  size_t header;
  size_t end;
};

struct Entry {
  std::string_view key;
  std::string_view value;
};

enum class Load { MISSING, READ, FAILED };

bool blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim_right(std::string_view text)
{
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  return text;
}

std::string_view trim(std::string_view text)
{
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  return trim_right(text);
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_name(std::string_view a, std::string_view b)
{
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return upper(x) == upper(y); });
}

bool has_line_break(const char* text) { return std::strpbrk(text, "\r\n") != nullptr; }

// The name of a "[Section]" line; a header without its ']' runs to the end of the line.
std::optional<std::string_view> section_of(std::string_view line)
{
  line = trim(line);
  if (line.empty() || line.front() != '[')
    return std::nullopt;
  line.remove_prefix(1);
  return trim(line.substr(0, line.find(']')));
}

// The key and value of a "Key=Value" line; comments (';') and lines without '=' carry none.
std::optional<Entry> entry_of(std::string_view line)
{
  line = trim(line);
  const size_t equals = line.find('=');
  if (line.empty() || line.front() == ';' || equals == std::string_view::npos)
    return std::nullopt;
  return Entry{trim(line.substr(0, equals)), trim(line.substr(equals + 1))};
}

// One pair of matching quotes around a value is not part of it.
std::string_view unquoted(std::string_view value)
{
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::optional<SectionSpan> find_section(const ProfileText& text, std::string_view section)
{
  for (size_t i = 0; i < text.lines.size(); ++i) {
    const auto name = section_of(text.lines[i].text);
    if (!name || !same_name(*name, section))
      continue;
    size_t end = i + 1;
    while (end < text.lines.size() && !section_of(text.lines[end].text))
      ++end;
    return SectionSpan{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> find_key(const ProfileText& text, SectionSpan span, std::string_view key)
{
  for (size_t i = span.header + 1; i < span.end; ++i)
    if (const auto entry = entry_of(text.lines[i].text); entry && same_name(entry->key, key))
      return i;
  return std::nullopt;
}

// A file name without a folder names a file in the Windows directory; empty while that is
// unknown, so that no such file is looked for at the root of the drive.
std::string profile_path(const char* file)
{
  if (std::strpbrk(file, "\\/"))
    return file;
  std::string folder(win::GetWindowsDirectory(nullptr, 0), '\0');
  folder.resize(win::GetWindowsDirectory(folder.data(), static_cast<uint32_t>(folder.size())));
  return folder.empty() ? folder : folder + "\\" + file;
}

Load read_whole(const std::string& path, std::string& bytes)
{
  const win::HFILE file = win::_lopen(path.c_str(), win::OF_READ);
  if (file == win::HFILE_ERROR)
    return win::GetFileAttributes(path.c_str()) == win::INVALID_FILE_ATTRIBUTES ? Load::MISSING : Load::FAILED;
  // A read that comes up short must not pass for the whole file, or a rewrite would cut it.
  const int32_t size = win::_llseek(file, 0, win::FILE_END);
  bytes.assign(static_cast<size_t>(std::max(size, 0)), '\0');
  const bool whole = size >= 0 && win::_llseek(file, 0, win::FILE_BEGIN) == 0 &&
                     win::_lread(file, bytes.data(), static_cast<uint32_t>(size)) == static_cast<uint32_t>(size);
  win::_lclose(file);
  return whole ? Load::READ : Load::FAILED;
}

// Lines end at LF, with or without a CR before it; the last may lack its end.
void split_lines(std::string_view bytes, ProfileText& text)
{
  while (!bytes.empty()) {
    const size_t lf = bytes.find('\n');
    const size_t taken = lf == std::string_view::npos ? bytes.size() : lf + 1;
    std::string_view line = bytes.substr(0, taken);
    size_t text_size = line.size() - (line.back() == '\n' ? 1 : 0);
    if (text_size > 0 && line[text_size - 1] == '\r')
      --text_size;
    text.lines.push_back({std::string(line.substr(0, text_size)), std::string(line.substr(text_size))});
    bytes.remove_prefix(taken);
  }
  if (!text.lines.empty() && text.lines.front().end.size() == 2)
    text.line_end = "\r\n";
}

Load load(const std::string& path, ProfileText& text)
{
  std::string bytes;
  const Load result = read_whole(path, bytes);
  split_lines(bytes, text);
  return result;
}

std::optional<std::string> lookup(const char* section, const char* key, const char* file)
{
  if (!section || !key || !file)
    return std::nullopt;
  const std::string path = profile_path(file);
  ProfileText text;
  if (path.empty() || load(path, text) != Load::READ)
    return std::nullopt;
  const auto span = find_section(text, section);
  const auto line = span ? find_key(text, *span, key) : std::nullopt;
  if (!line)
    return std::nullopt;
  return std::string(unquoted(entry_of(text.lines[*line].text)->value));
}

ProfileLine entry_line(const ProfileText& text, std::string_view key, std::string_view value)
{
  return {std::string(key) + "=" + std::string(value), text.line_end};
}

void set_entry(ProfileText& text, std::string_view section, std::string_view key, std::string_view value)
{
  const auto span = find_section(text, section);
  if (!span) {
    if (!text.lines.empty() && !trim(text.lines.back().text).empty())
      text.lines.push_back({"", text.line_end});
    text.lines.push_back({"[" + std::string(section) + "]", text.line_end});
    text.lines.push_back(entry_line(text, key, value));
    return;
  }
  if (const auto line = find_key(text, *span, key)) {
    ProfileLine& entry = text.lines[*line];
    entry.text = entry_line(text, entry_of(entry.text)->key, value).text; // the file's spelling of the key stays
    return;
  }
  // A new key goes after the section's last line, before the blank lines that part it from the next.
  size_t at = span->end;
  while (at > span->header + 1 && trim(text.lines[at - 1].text).empty())
    --at;
  text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(at), entry_line(text, key, value));
}

// A last line without its LF is given one once another line follows it: the file's line
// end when nothing ended it, an LF after the CR that did.
std::string end_before_next(const ProfileLine& line, const ProfileText& text)
{
  if (line.end.empty())
    return text.line_end;
  return line.end.back() == '\n' ? line.end : line.end + "\n";
}

std::string joined(const ProfileText& text)
{
  std::string bytes;
  for (size_t i = 0; i < text.lines.size(); ++i) {
    const ProfileLine& line = text.lines[i];
    bytes += line.text + (i + 1 < text.lines.size() ? end_before_next(line, text) : line.end);
  }
  return bytes;
}

// The platform's created files replace the old file only once they are completely written.
bool save(const std::string& path, const std::string& bytes)
{
  const win::HFILE file = win::_lcreat(path.c_str(), 0);
  if (file == win::HFILE_ERROR)
    return false;
  const bool written = win::_lwrite(file, bytes.data(), static_cast<uint32_t>(bytes.size())) == bytes.size();
  return win::_lclose(file) == 0 && written;
}

int leading_integer(std::string_view text)
{
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    negative = text[i++] == '-';
  uint32_t value = 0; // the digits taken modulo 2^32, as a 32-bit register takes them
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  return static_cast<int>(negative ? 0u - value : value);
}

} // namespace

namespace win {

int GetPrivateProfileInt(const char* section, const char* key, int fallback, const char* file)
{
  const auto value = lookup(section, key, file);
  return value && !value->empty() ? leading_integer(*value) : fallback;
}

uint32_t GetPrivateProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                                 uint32_t size, const char* file)
{
  const auto value = lookup(section, key, file);
  const std::string_view text = value ? std::string_view(*value) : trim_right(fallback ? fallback : "");
  if (!buffer || size == 0)
    return 0;
  const size_t count = std::min<size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<uint32_t>(count);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file)
{
  if (!section || !key || !value || !file || has_line_break(section) || has_line_break(key) || has_line_break(value))
    return false;
  const std::string path = profile_path(file);
  ProfileText text;
  if (path.empty() || load(path, text) == Load::FAILED)
    return false; // a file that exists but cannot be read is not replaced by a fresh one
  set_entry(text, section, key, value);
  return save(path, joined(text));
}

} // namespace win
