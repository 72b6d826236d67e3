/*
 * Gives each object its own game tree on the host, which the code under test sees as drive D:. The
 * constructor writes the title loop and maps the drive before it sets the program name, because
 * set_program ends in path_init, which works out the data paths from that state. The destructor
 * withdraws the mapping and the name, then deletes the folder.
 */
#include "game_dir.h"

#include <fstream>
#include <random>

#include "files/paths.h"
#include "platform/files.h"
#include "win16/flavour.h"

GameDir::GameDir()
{
  std::random_device entropy;
  drive_ = std::filesystem::temp_directory_path() / ("quimbalt-files-" + std::to_string(entropy()));
  write("rloops/!102RHYT.WAV", {});  // the title loop under its own name: no file-name mapping
  win::test::map_drive('D', drive_.string());
  set_program("D:\\GAME\\QUIMBALT.EXE");
}

GameDir::~GameDir()
{
  win::test::map_drive('D', "");
  win::test::set_module_file_name(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(drive_, ignored);
}

// The 16-bit build asks for every file under its mapped name, so its tree holds them so.
std::filesystem::path GameDir::host(const std::string& relative) const
{
  std::string name = relative;
  if constexpr (BUILD_16) {
    // Only the last path component is mapped: "rloops/!102RHYT.WAV" becomes "rloops/X102RHYT.WAV".
    // Without a slash, npos + 1 wraps to 0 and the whole name is scanned.
    for (size_t i = name.find_last_of('/') + 1; i < name.size(); ++i) {
      if (name[i] == '-')
        name[i] = '_';
      else if (name[i] == '!')
        name[i] = 'X';
    }
  }
  return drive_ / "GAME" / name;
}

void GameDir::write(const std::string& relative, const std::vector<uint8_t>& bytes) const
{
  const std::filesystem::path path = host(relative);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void GameDir::set_program(const char* windows_name) const
{
  win::test::set_module_file_name(windows_name);
  path_init();
}

std::vector<uint8_t> read_host_file(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
