/*
 * Makes a fresh folder tree for one test, points the platform layer's two directory settings at
 * it, and takes both back before the tree is deleted.
 */
#include "settings_dirs.h"

#include <fstream>
#include <iterator>
#include <random>

#include "platform/dirs.h"

SettingsDirs::SettingsDirs()
{
  std::random_device entropy;
  // The random number keeps test processes that run at once out of each other's folders.
  root_ = std::filesystem::temp_directory_path() / ("quimbalt-settings-" + std::to_string(entropy()));
  settings_ = root_ / "config";
  data_ = root_ / "data";
  std::filesystem::create_directories(settings_);
  std::filesystem::create_directories(data_);
  win::test::set_windows_directory(settings_.string());
  win::test::set_default_install_directory(data_.string());
}

SettingsDirs::~SettingsDirs()
{
  win::test::set_windows_directory("");
  win::test::set_default_install_directory("");
  // With an error code, remove_all does not throw on a file system error, which in a destructor
  // would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string SettingsDirs::options_ini() const
{
  std::ifstream in(settings_ / "Quimbalt.ini", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SettingsDirs::write_options_ini(const std::string& text) const
{
  std::ofstream(settings_ / "Quimbalt.ini", std::ios::binary | std::ios::trunc) << text;
}

std::string SettingsDirs::data_windows_form() const
{
  // The host path /tmp/x/data becomes C:\tmp\x\data.
  std::string name = "C:" + data_.string();
  for (char& c : name)
    if (c == '/')
      c = '\\';
  return name;
}

int temporary_files_in(const std::filesystem::path& folder)
{
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    n += entry.path().filename().string().starts_with(".") ? 1 : 0;
  return n;
}
