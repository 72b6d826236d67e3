// The per-user folders of a test run: a settings folder that stands for the Windows
// directory (where "Quimbalt.ini" lives) and a data folder that stands for the
// default install directory, both fresh and removed afterwards.
#pragma once

#include <filesystem>
#include <string>

#include "tests/platform_core/file_size_limit.h"

class SettingsDirs {
public:
  SettingsDirs();
  ~SettingsDirs();
  SettingsDirs(const SettingsDirs&) = delete;
  SettingsDirs& operator=(const SettingsDirs&) = delete;

  const std::filesystem::path& settings() const { return settings_; }
  const std::filesystem::path& data() const { return data_; }
  // The options INI of the settings folder, as text; empty when there is none.
  std::string options_ini() const;
  void write_options_ini(const std::string& text) const;
  // The data folder in the Windows form the game sees ("C:\tmp\...").
  std::string data_windows_form() const;

private:
  std::filesystem::path root_;
  std::filesystem::path settings_;
  std::filesystem::path data_;
};

// Files in folder whose names start with a dot: what an interrupted write would leave.
int temporary_files_in(const std::filesystem::path& folder);
