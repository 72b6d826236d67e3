/*
 * Builds one sample game directory for the whole test program and makes it visible as drive D:.
 * The root folder is kept in a variable that is empty until the first use, which is how later uses
 * know that the files are already written. Mapping and program name are set anew on each use and
 * dropped on leaving, while the files stay until the program exits.
 */
#include "art_dir.h"

#include <cstdlib>
#include <fstream>
#include <random>

#include "files/paths.h"
#include "platform/files.h"
#include "tools/qgen/art_pictures.h"
#include "tools/qgen/iff_writer.h"

namespace {

std::filesystem::path drive;

void write_host(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

void use_sample_art_dir()
{
  if (drive.empty()) {
    std::random_device entropy;
    drive = std::filesystem::temp_directory_path() / ("quimbalt-scene-" + std::to_string(entropy()));
    // The root has to be set by now, as art_dir_write builds its paths below it. This file is left
    // empty.
    art_dir_write("rloops/!102RHYT.WAV", {});
    for (const qgen::ArtPicture& art : qgen::sample_art())
      art_dir_write("art/" + art.name, qgen::iff_write_picture(art.picture));
    // Registered once, together with the files. The error code keeps a failed removal from
    // throwing during exit.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(drive, ignored);
    });
  }
  win::test::map_drive('D', drive.string());
  win::test::set_module_file_name("D:\\GAME\\QUIMBALT.EXE");
  // Comes last, when both the drive and the program's name are in place.
  path_init();
}

void leave_sample_art_dir()
{
  win::test::map_drive('D', "");
  win::test::set_module_file_name(nullptr);
}

// Valid after the first use_sample_art_dir; before that the root is empty and the result would be
// a relative path.
std::filesystem::path art_dir_host(const std::string& relative) { return drive / "GAME" / relative; }

void art_dir_write(const std::string& relative, const std::vector<uint8_t>& bytes)
{
  write_host(art_dir_host(relative), bytes);
}
