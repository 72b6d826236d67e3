// A user of its own for the tests that talk to other processes: runtime, data and settings folders
// below a temporary folder, servers started and ended by the test, and the desktop entries made.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform_core/temp_folder.h"

class DdeTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the test server (dde_test_server) with a window of the class; returns once it listens.
  void start_server(const std::string& class_name, const char* mode);
  // Lines the test servers have logged.
  std::vector<std::string> server_log() const;
  // A stand-in launcher at "<folder>\Quimbalt\cd_qmbt.exe"; returns its name in Windows form.
  std::string launcher_copy() const;
  // The files below a folder of the user's data or settings.
  std::vector<std::filesystem::path> files_in(const std::filesystem::path& folder) const;
  std::vector<std::string> started() const;

  TempFolder root;
  std::filesystem::path data;   // $XDG_DATA_HOME
  std::filesystem::path config; // $XDG_CONFIG_HOME
  std::filesystem::path runtime;

private:
  std::vector<pid_t> servers_;
  std::vector<std::pair<std::string, std::string>> saved_;
};
