#include "install_fixture.h"

#include <cstdlib>
#include <fstream>

#include "platform/dirs.h"
#include "platform/files.h"
#include "platform/global_mem.h"
#include "platform/profile.h"

using namespace win;

void InstallTest::SetUp()
{
  test::reset();
  std::filesystem::create_directories(windows_dir_host());
  test::set_windows_directory(windows_dir_host());
  test::reload_drives();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (letter != 'C')
      test::map_drive(letter, "");
  }
  setenv("QUIMBALT_TEST_STARTED_LOG", (root / "started.log").c_str(), 1);
}

void InstallTest::TearDown()
{
  // The hook set by answer_boxes holds this, so it must be gone before the fixture is.
  test::set_idle_hook(nullptr);
  test::set_global_alloc_limit(0);
  test::reset();
  test::set_mount_table("");
  test::reload_drives();
  test::set_windows_directory("");
  unsetenv("QUIMBALT_TEST_STARTED_LOG");
}

void InstallTest::start_over()
{
  // Drives are unmapped before their folders are deleted, and SetUp then makes the Windows
  // directory again.
  TearDown();
  for (const auto& entry : std::filesystem::directory_iterator(root.path()))
    std::filesystem::remove_all(entry.path());
  SetUp();
}

std::filesystem::path InstallTest::drive(char letter, UINT type)
{
  const std::filesystem::path folder = root.path() / "drives" / std::string(1, letter);
  std::filesystem::create_directories(folder);
  test::map_drive(letter, folder.string(), type);
  return folder;
}

void InstallTest::put_game(char letter)
{
  const std::filesystem::path folder = root.path() / "drives" / std::string(1, letter) / "quimbalt";
  std::filesystem::create_directories(folder);
  std::filesystem::create_symlink(STAND_IN_PROGRAM, folder / "Quimbalt.exe");
}

std::string InstallTest::windows_dir() const { return windows_form(windows_dir_host()); }

void InstallTest::write_option(const char* key, const char* value)
{
  ASSERT_TRUE(WritePrivateProfileString("Options", key, value, (windows_dir() + "\\Quimbalt.ini").c_str()));
}

std::vector<std::string> InstallTest::started() const { return read_lines(root.path() / "started.log"); }

void InstallTest::answer_boxes(std::vector<int> results)
{
  answers_ = std::move(results);
  boxes.clear();
  idle_without_box_ = 0;
  test::set_idle_hook([this] {
    const std::optional<test::MessageBoxShown> shown = test::message_box();
    // Returns false on the 100,000th idle call without a box; a box in between does not reset the
    // count.
    if (!shown)
      return ++idle_without_box_ < 100000;
    if (boxes.size() >= answers_.size()) {
      ADD_FAILURE() << "an unexpected box: " << shown->text;
      return false;
    }
    boxes.push_back(*shown);
    // boxes has just grown, so the first box gives size 1 and takes answers_[0].
    test::click_message_box_button(answers_[boxes.size() - 1]);
    return true;
  });
}
