// Drive letters over the host's folders, as GetDriveType and the file calls see them.
//
// C: is the host root and fixed. Removable and optical file systems of the host's mount table
// take the letters from D: in the table's order (optical ones as remote drives, which is how
// Windows 3.x reports CD drives). A folder named as a CD by the layer's setting "CD Folder" of
// section "Drives" (platform/layer_settings.h) takes the next free letter, also as a remote drive.
// A letter that stands for nothing makes the layer look again: a disc mounted, or a CD folder set,
// since then takes the next free letter. A letter once given is kept for the process.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windef.h"

namespace win {

inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;

// The type of drive number drive (0 is A:); 0 when the letter stands for nothing.
UINT GetDriveType(int drive);

} // namespace win

namespace win::detail {

struct MountedDrive {
  std::string folder;
  UINT type;
};

// The host folder that a drive letter stands for; empty when none.
std::string drive_root(char letter);
// The letter whose folder holds host_path most closely (C: holds everything); its folder in root.
char drive_holding(const std::string& host_path, std::string* root);
// The drives of a mount table in /proc/self/mounts form, in its order; removable(device) tells a
// removable block device.
std::vector<MountedDrive> drives_in_mount_table(std::string_view table,
                                                const std::function<bool(const std::string&)>& removable);

} // namespace win::detail

namespace win::test {

// Maps a drive letter to a host folder; an empty folder removes the mapping. C: starts as "/".
void map_drive(char letter, const std::string& host_folder, UINT type = DRIVE_FIXED);
// Forgets every mapping: the next call reads the mount table and the settings again.
void reload_drives();
// Reads the host's mounts from this file, in /proc/self/mounts form; empty: the host's own again.
void set_mount_table(const std::string& file);

} // namespace win::test
