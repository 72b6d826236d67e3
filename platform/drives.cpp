#include "platform/drives.h"

#include <array>
#include <cctype>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "platform/layer_settings.h"
#include "platform/profile.h"

namespace {

using win::detail::MountedDrive;

struct Drive {
  std::string folder;
  win::UINT type = 0;
};

using DriveTable = std::array<Drive, 26>;

struct Drives {
  DriveTable letters;
  // Every host folder that has had its turn at a letter, so that one a test took away stays away.
  std::set<std::string> seen;
};

std::optional<Drives> drives_cache;
std::string mount_table_file = "/proc/self/mounts";

int index_of(char letter) { return std::toupper(static_cast<unsigned char>(letter)) - 'A'; }

bool valid_letter(char letter) { return std::isalpha(static_cast<unsigned char>(letter)) != 0; }

bool octal(char c) { return c >= '0' && c <= '7'; }

// Mount tables write blanks, tabs, line breaks and backslashes in a name as octal escapes.
std::string unescape_mount_name(const std::string& name)
{
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 3 < name.size() && octal(name[i + 1]) && octal(name[i + 2]) && octal(name[i + 3])) {
      out += static_cast<char>((name[i + 1] - '0') * 64 + (name[i + 2] - '0') * 8 + (name[i + 3] - '0'));
      i += 3;
    } else {
      out += name[i];
    }
  }
  return out;
}

bool removable_block_device(const std::string& device)
{
  if (device.rfind("/dev/", 0) != 0)
    return false;
  const std::string name = device.substr(device.find_last_of('/') + 1);
  // A partition has no flag of its own: its disk, the folder above it, has.
  for (const char* flag : {"/removable", "/../removable"}) {
    std::ifstream in("/sys/class/block/" + name + flag);
    int value = 0;
    if (in >> value)
      return value == 1;
  }
  return false;
}

std::string read_host_mounts()
{
  std::ifstream in(mount_table_file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int first_free_letter(const DriveTable& table)
{
  for (int i = 'D' - 'A'; i < 26; ++i) {
    if (table[i].folder.empty())
      return i;
  }
  return -1;
}

void add_drive(DriveTable& table, std::string folder, win::UINT type)
{
  const int i = first_free_letter(table);
  if (i >= 0)
    table[i] = {std::move(folder), type};
}

// A letter once given keeps its folder, as a drive of Windows does whether it holds a disc or not.
void give_letters(Drives& drives, std::vector<MountedDrive> found)
{
  for (MountedDrive& drive : found) {
    if (drives.seen.insert(drive.folder).second)
      add_drive(drives.letters, std::move(drive.folder), drive.type);
  }
}

std::vector<MountedDrive> mounted_drives()
{
  return win::detail::drives_in_mount_table(read_host_mounts(), removable_block_device);
}

std::vector<MountedDrive> cd_folder_setting()
{
  std::array<char, 1024> cd{};
  win::GetPrivateProfileString("Drives", "CD Folder", "", cd.data(), cd.size(), win::detail::LAYER_SETTINGS_FILE);
  if (cd[0] != '/')
    return {};
  return {{cd.data(), win::DRIVE_REMOTE}};
}

// Reading the setting resolves the Windows directory through the table, so the host's own drives
// are in place before it is read.
void look_at_host(Drives& known)
{
  give_letters(known, mounted_drives());
  give_letters(known, cd_folder_setting());
}

Drives& drives()
{
  if (drives_cache)
    return *drives_cache;
  drives_cache.emplace();
  drives_cache->letters['C' - 'A'] = {"/", win::DRIVE_FIXED};
  look_at_host(*drives_cache);
  return *drives_cache;
}

DriveTable& table() { return drives().letters; }

// Asked about a letter that stands for nothing, the layer looks at the host again: a disc mounted,
// or a CD folder set, since the last look gets the next free letter.
const Drive& drive_at(int index)
{
  static bool looking = false; // the setting's path is resolved through the table
  if (table()[index].folder.empty() && !looking) {
    looking = true;
    look_at_host(drives());
    looking = false;
  }
  return table()[index];
}

// host_path lies in folder: it is the folder or below it.
bool holds(const std::string& folder, const std::string& host_path)
{
  if (folder.empty() || host_path.compare(0, folder.size(), folder) != 0)
    return false;
  return folder.back() == '/' || host_path.size() == folder.size() || host_path[folder.size()] == '/';
}

} // namespace

namespace win {

UINT GetDriveType(int drive)
{
  if (drive < 0 || drive >= 26)
    return 0;
  return drive_at(drive).type;
}

} // namespace win

namespace win::detail {

std::string drive_root(char letter) { return valid_letter(letter) ? drive_at(index_of(letter)).folder : std::string(); }

char drive_holding(const std::string& host_path, std::string* root)
{
  int best = 'C' - 'A';
  size_t best_length = 0;
  const DriveTable& drives = table();
  for (int i = 0; i < 26; ++i) {
    if (holds(drives[i].folder, host_path) && drives[i].folder.size() > best_length) {
      best = i;
      best_length = drives[i].folder.size();
    }
  }
  *root = best_length > 0 ? drives[best].folder : std::string("/");
  return static_cast<char>('A' + best);
}

std::vector<MountedDrive> drives_in_mount_table(std::string_view table_text,
                                                const std::function<bool(const std::string&)>& removable)
{
  std::vector<MountedDrive> drives;
  std::istringstream lines{std::string(table_text)};
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string device, folder, type;
    if (!(fields >> device >> folder >> type) || folder == "/")
      continue;
    folder = unescape_mount_name(folder);
    if (type == "iso9660" || type == "udf")
      drives.push_back({folder, DRIVE_REMOTE});
    else if (removable(device))
      drives.push_back({folder, DRIVE_REMOVABLE});
  }
  return drives;
}

} // namespace win::detail

namespace win::test {

void map_drive(char letter, const std::string& host_folder, UINT type)
{
  if (valid_letter(letter))
    table()[index_of(letter)] = {host_folder, host_folder.empty() ? 0 : type};
}

void reload_drives() { drives_cache.reset(); }

void set_mount_table(const std::string& file)
{
  mount_table_file = file.empty() ? "/proc/self/mounts" : file;
}

} // namespace win::test
