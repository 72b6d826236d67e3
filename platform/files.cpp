/*
 * Translates between Windows-style and host paths and runs the file calls on host descriptors.
 * host_path picks a starting folder from the drive, then walks the components, matching letter
 * case loosely where the exact name is missing. An HFILE is the descriptor itself, and open_files
 * records those that _lopen and _lcreat gave out; reading, writing, seeking and closing refuse
 * others. Created files are written under a temporary name and replace their target in _lclose,
 * only if every write was complete.
 */
#include "platform/files.h"

#include "platform/drives.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The defaults describe a file from _lopen; _lcreat fills in both paths, which _lclose needs to
// finish the file or discard it.
struct OpenFile {
  bool created = false;  // opened by _lcreat: writes go to temp_path
  bool complete = true;  // every write so far was complete
  std::string temp_path;
  std::string target_path;
};

std::map<int, OpenFile> open_files;
std::optional<std::string> module_name_override;

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool exists(const std::string& host)
{
  // lstat does not follow links, so a link whose target is gone still counts as existing.
  struct stat st{};
  return lstat(host.c_str(), &st) == 0;
}

bool same_name_ignoring_case(const char* a, const std::string& b)
{
  const size_t n = std::strlen(a);
  if (n != b.size())
    return false;
  for (size_t i = 0; i < n; ++i) {
    // tolower is undefined for negative values other than EOF, hence the casts for bytes above
    // 127.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string join(const std::string& folder, const std::string& name)
{
  // An empty folder means the current directory; putting a slash after it would make the name
  // absolute.
  if (folder.empty())
    return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The entry of folder whose name equals name but for letter case; the first in byte
// order when several do, so the choice does not depend on the directory's order.
std::optional<std::string> find_ignoring_case(const std::string& folder, const std::string& name)
{
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr)
    return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = readdir(dir)) {
    if (same_name_ignoring_case(entry->d_name, name) && (!found || *found > entry->d_name))
      found = entry->d_name;
  }
  closedir(dir);
  return found;
}

// Runs of separators and those at either end yield no empty parts: "\GAME\\SAVE/" gives "GAME" and
// "SAVE".
std::vector<std::string> split_components(const char* path)
{
  std::vector<std::string> parts;
  std::string current;
  for (const char* p = path; *p != '\0'; ++p) {
    if (is_separator(*p)) {
      if (!current.empty())
        parts.push_back(current);
      current.clear();
    } else {
      current += *p;
    }
  }
  if (!current.empty())
    parts.push_back(current);
  return parts;
}

// Splits off the drive and the root: the host folder the rest of the path starts from.
std::optional<std::string> starting_folder(const char*& path)
{
  std::string root = win::detail::drive_root('C');
  const bool has_drive = std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
  if (has_drive) {
    root = win::detail::drive_root(path[0]);
    path += 2;
  }
  // No value means a drive that stands for nothing, unlike the empty string below, which is a
  // valid start.
  if (root.empty())
    return std::nullopt;
  // A drive without a separator also starts at its root: "D:SAVE" and "D:\SAVE" name the same
  // file.
  if (has_drive || is_separator(path[0]))
    return root;
  return std::string();  // relative to the current directory
}

OpenFile* find_open(win::HFILE file)
{
  auto it = open_files.find(file);
  return it == open_files.end() ? nullptr : &it->second;
}

// Moves count bytes with io(done, n), which reads or writes n bytes after the first done,
// until all have moved, the file ends or an error other than an interruption comes.
template <typename Io>
uint32_t transfer(uint32_t count, Io io)
{
  // The count moved so far is returned even after an error, so callers detect failure by a result
  // below count.
  uint32_t done = 0;
  while (done < count) {
    const ssize_t n = io(done, std::min<uint32_t>(count - done, INT_MAX));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    done += static_cast<uint32_t>(n);
  }
  return done;
}

std::string host_executable()
{
  std::array<char, PATH_MAX> buffer{};
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  // readlink writes no NUL, so the length it returns bounds the string.
  return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

bool names_program(const std::string& name)
{
  // The name must be longer than the extension, so a file called just ".exe" is not taken for a
  // program.
  return name.size() > 4 && same_name_ignoring_case(".exe", name.substr(name.size() - 4));
}

// The permissions a newly written file gets: those of the file it replaces, else rw-r--r--; a
// program, which Windows runs by its name alone, can also be run by whoever can read it.
mode_t replacement_mode(const std::string& target)
{
  struct stat st{};
  const mode_t mode = stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  // Shifting the read bits right by two lands them on the execute bits: 0644 gives 0111 and so
  // 0755, while 0600 becomes 0700.
  return names_program(target) ? mode | ((mode & 0444) >> 2) : mode;
}

} // namespace

namespace win {

std::string windows_form(const std::string& host)
{
  if (host.empty())
    return host;
  std::string root;
  const char letter = detail::drive_holding(host, &root);
  // With root "/", "/home/u" leaves "home/u" and the slash is put back below; with root
  // "/media/disc", "/media/disc/A" leaves "/A", which already has it.
  std::string rest = host.substr(root.size());
  if (rest.empty() || rest.front() != '/')
    rest.insert(rest.begin(), '/');
  std::string name = std::string(1, letter) + ":" + rest;
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

std::string host_path(const char* path)
{
  if (path == nullptr)
    return std::string();
  const std::optional<std::string> start = starting_folder(path);
  if (!start)
    return std::string();
  std::string host = *start;
  // The starting folder is the floor for "..": from "/home" with root "/" the erase stops at
  // length 1, leaving "/".
  const std::string root = host;
  bool resolving = true;  // once a component is missing, the rest cannot be found either
  for (const std::string& part : split_components(path)) {
    if (part == ".")
      continue;
    if (part == "..") {
      if (host.size() > root.size()) {
        const size_t slash = host.find_last_of('/');
        host.erase(slash == std::string::npos || slash < root.size() ? root.size() : slash);
      }
      // Going up can leave a missing component behind, so matching may resume: in
      // "C:\NEW\..\games", "games" is looked up even if NEW does not exist.
      resolving = host.empty() || exists(host);
      continue;
    }
    std::string next = join(host, part);
    // An exact spelling wins over variants in case. A component without a match keeps its given
    // spelling, which lets callers create new files and folders.
    if (resolving && !exists(next)) {
      if (const std::optional<std::string> match = find_ignoring_case(host, part))
        next = join(host, *match);
      else
        resolving = false;
    }
    host = next;
  }
  return host.empty() ? std::string(".") : host;
}

HFILE _lopen(const char* path, int mode)
{
  if (mode != OF_READ)
    return HFILE_ERROR;
  const std::string host = host_path(path);
  if (host.empty())
    return HFILE_ERROR;
  const int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return HFILE_ERROR;
  struct stat st{};
  // Opening a directory for reading succeeds on the host, so directories have to be turned away
  // here.
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return HFILE_ERROR;
  }
  open_files[fd] = OpenFile{};
  return fd;
}

HFILE _lcreat(const char* path, int /*attributes*/)
{
  const std::string target = host_path(path);
  if (target.empty() || target.back() == '/')
    return HFILE_ERROR;
  const size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // The temporary file sits in the target's folder because rename cannot cross file systems. Its
  // leading dot keeps it out of directory listings.
  std::string temp = folder + "." + name + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0)
    return HFILE_ERROR;
  // mkostemp creates the file readable and writable by its owner alone, so the final permissions
  // are set explicitly.
  fchmod(fd, replacement_mode(target));
  open_files[fd] = OpenFile{true, true, temp, target};
  return fd;
}

uint32_t _lread(HFILE file, void* buffer, uint32_t count)
{
  if (find_open(file) == nullptr)
    return 0;
  return transfer(count, [&](uint32_t done, uint32_t n) { return read(file, static_cast<uint8_t*>(buffer) + done, n); });
}

uint32_t _lwrite(HFILE file, const void* buffer, uint32_t count)
{
  OpenFile* open_file = find_open(file);
  // Files from _lopen are read-only and take no writes.
  if (open_file == nullptr || !open_file->created)
    return 0;
  const uint32_t done =
    transfer(count, [&](uint32_t at, uint32_t n) { return write(file, static_cast<const uint8_t*>(buffer) + at, n); });
  // One short write marks the file for good; later successful writes do not clear it, and _lclose
  // will discard the result.
  if (done < count)
    open_file->complete = false;
  return done;
}

int32_t _llseek(HFILE file, int32_t offset, int origin)
{
  static constexpr int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  // The origin indexes whence, so it is checked before use.
  if (find_open(file) == nullptr || origin < FILE_BEGIN || origin > FILE_END)
    return HFILE_ERROR;
  const off_t at = lseek(file, offset, whence[origin]);
  if (at < 0 || at > INT32_MAX)
    return HFILE_ERROR;
  return static_cast<int32_t>(at);
}

HFILE _lclose(HFILE file)
{
  OpenFile* open_file = find_open(file);
  if (open_file == nullptr)
    return HFILE_ERROR;
  // Copied because erasing destroys the record. The entry goes before the close, as the host may
  // hand the same descriptor number out again afterwards.
  const OpenFile closing = *open_file;
  open_files.erase(file);
  if (!closing.created)
    return close(file) == 0 ? 0 : HFILE_ERROR;
  // The data is flushed before the rename, so the target's name does not pass to contents that
  // have not reached the disk.
  const bool written = fsync(file) == 0 && closing.complete;
  const bool closed = close(file) == 0;
  if (written && closed && rename(closing.temp_path.c_str(), closing.target_path.c_str()) == 0)
    return 0;
  // On failure the temporary file is removed and an existing target keeps its old contents.
  unlink(closing.temp_path.c_str());
  return HFILE_ERROR;
}

int DeleteFile(const char* path)
{
  const std::string host = host_path(path);
  return !host.empty() && unlink(host.c_str()) == 0 ? 1 : 0;
}

uint32_t GetFileAttributes(const char* path)
{
  const std::string host = host_path(path);
  struct stat st{};
  if (host.empty() || stat(host.c_str(), &st) != 0)
    return INVALID_FILE_ATTRIBUTES;
  if (S_ISDIR(st.st_mode))
    return FILE_ATTRIBUTE_DIRECTORY;
  // Read-only means that this process may not write the file, whatever its permission bits say for
  // others.
  return access(host.c_str(), W_OK) == 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

uint32_t GetModuleFileName(void* /*instance*/, char* buffer, uint32_t size)
{
  if (buffer == nullptr || size == 0)
    return 0;
  // An override is returned as given, without conversion to Windows form.
  const std::string name = module_name_override ? *module_name_override : windows_form(host_executable());
  const size_t kept = std::min<size_t>(name.size(), size - 1);
  std::memcpy(buffer, name.data(), kept);
  buffer[kept] = '\0';
  // A result equal to size signals truncation: "C:\A.EXE" with size 5 stores "C:\A" and returns 5,
  // while size 9 stores it all and returns 8.
  return name.size() < size ? static_cast<uint32_t>(name.size()) : size;
}

} // namespace win

namespace win::test {

void set_module_file_name(const char* name)
{
  // Null brings back the real executable's name, whereas an empty string is itself an override.
  if (name == nullptr)
    module_name_override.reset();
  else
    module_name_override = name;
}

} // namespace win::test
