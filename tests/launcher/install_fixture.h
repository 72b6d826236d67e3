// A host of its own for the setup and launcher tests: a Windows directory, drive letters over
// temporary folders (C: stays the host root), a log of the programs started, and answers for the
// message boxes that come up.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/ui_test.h"
#include "tests/platform_core/temp_folder.h"

class InstallTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Everything of the test host as it was after SetUp, for the next case of a table.
  void start_over();
  // A drive letter over a folder of its own, which is returned.
  std::filesystem::path drive(char letter, win::UINT type);
  // Places the stand-in game at "quimbalt\Quimbalt.exe" of the drive.
  void put_game(char letter);
  // Writes a key of section "Options" of "Quimbalt.ini" in the Windows directory.
  void write_option(const char* key, const char* value);
  std::string windows_dir_host() const { return root / "windows"; }
  std::string windows_dir() const;

  // "<host path> <show command>" of every program started so far.
  std::vector<std::string> started() const;

  // Answers the message boxes in turn with these results; a box beyond them fails the test.
  void answer_boxes(std::vector<int> results);
  std::vector<win::test::MessageBoxShown> boxes;

  TempFolder root;

private:
  std::vector<int> answers_;
  int idle_without_box_ = 0;
};
