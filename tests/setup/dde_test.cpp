// The setup program's Program Manager conversation, end to end between processes: the layer's
// Program Manager and test servers.
#include <fstream>
#include <sstream>

#include "dde_fixture.h"
#include "platform/files.h"
#include "platform/mm/time.h"
#include "platform/process.h"
#include "platform/user/window.h"
#include "setup/dde_client.h"
#include "tests/launcher/programs.h"

using namespace win;

namespace {

// Gives the whole file as one string; a file that cannot be opened gives an empty one, so a search
// in it finds nothing.
std::string read(const std::filesystem::path& file)
{
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Adds the setup program's DDE client class to the fixture and names the folders where Program
// Manager's work appears: items, groups and the menu files that join them.
class ProgramManagerTest : public DdeTest {
protected:
  void SetUp() override
  {
    DdeTest::SetUp();
    // The class is registered after the base SetUp, which resets the layer, and unregistered
    // before the base TearDown resets it again.
    ASSERT_NE(setup_register_dde_client_class(nullptr), 0);
  }
  void TearDown() override
  {
    setup_unregister_dde_client_class(nullptr);
    DdeTest::TearDown();
  }
  std::filesystem::path applications() const { return data / "applications"; }
  std::filesystem::path directories() const { return data / "desktop-directories"; }
  std::filesystem::path menus() const { return config / "menus" / "applications-merged"; }
};

} // namespace

TEST_F(ProgramManagerTest, WithNoProgramManagerRunningItIsStartedAndItsEntriesRunTheLauncher)
{
  // The test proves a start only if no Program Manager window exists beforehand.
  ASSERT_EQ(FindWindow("PROGMAN", nullptr), nullptr);
  const std::string launcher = launcher_copy();
  EXPECT_EQ(setup_add_program_manager_item(nullptr, "Quimbalt", launcher.c_str(), "Quimbalt"), 1);
  EXPECT_NE(FindWindow("PROGMAN", nullptr), nullptr) << "the second initiate found the one started";

  const auto entries = files_in(applications());
  const auto groups = files_in(directories());
  const auto menu_files = files_in(menus());
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(menu_files.size(), 1u);
  EXPECT_TRUE(valid_desktop_entry(entries[0]));
  EXPECT_TRUE(valid_desktop_entry(groups[0]));
  EXPECT_NE(read(groups[0]).find("Name=Quimbalt\n"), std::string::npos);
  // The menu file refers to the group by its file name, so the two must agree for the menu to show
  // the group's title.
  EXPECT_NE(read(menu_files[0]).find("<Directory>" + groups[0].filename().string() + "</Directory>"), std::string::npos);
  EXPECT_NE(read(entries[0]).find("Name=Quimbalt\n"), std::string::npos);

  ASSERT_TRUE(run_desktop_entry(entries[0]));
  ASSERT_EQ(started().size(), 1u);
  // The logged line holds the program's path, then a space and more, so only the part before the
  // first space is compared with the launcher's host path.
  EXPECT_EQ(started()[0].substr(0, started()[0].find(' ')), host_path(launcher.c_str()));

  // The same group and item again, in another case: the entries are updated, not doubled.
  EXPECT_EQ(setup_add_program_manager_item(nullptr, "QUIMBALT", launcher.c_str(), "quimbalt"), 1);
  // Whole lists of paths are compared, so the names in another case must lead to the very same
  // files.
  EXPECT_EQ(files_in(applications()), entries);
  EXPECT_EQ(files_in(directories()), groups);
  EXPECT_EQ(files_in(menus()), menu_files);
}

// Both halves are needed: a refused group with an accepted item returns 1, and an accepted group
// with a refused item returns 0. The result therefore follows AddItem alone.
TEST_F(ProgramManagerTest, ARefusedCreateGroupIsFollowedByTheAddItemWhichAloneDecides)
{
  const std::string launcher = launcher_copy();
  EXPECT_EQ(setup_add_program_manager_item(nullptr, "Games (new)", launcher.c_str(), "Quimbalt"), 1)
    << "the group's parenthesis ends the command early, so it is refused; the item still goes in";
  EXPECT_TRUE(files_in(directories()).empty());
  ASSERT_EQ(files_in(applications()).size(), 1u);
  EXPECT_TRUE(valid_desktop_entry(files_in(applications())[0]));

  EXPECT_EQ(setup_add_program_manager_item(nullptr, "Quimbalt", "C:\\no\\such\\program.exe", "Quimbalt"), 0)
    << "an item whose program does not exist is refused";
}

TEST_F(ProgramManagerTest, OfTwoServersTheSecondGetsATerminateAtOnceAndNoCommands)
{
  // Program Manager is running before the second server starts, so both are there to answer the
  // one initiate. WinExec reports failure with values below 32.
  ASSERT_GE(WinExec("PROGMAN", SW_RESTORE), 32u);
  start_server("QSECONDSERVER", "ack");
  const std::string launcher = launcher_copy();
  EXPECT_EQ(setup_add_program_manager_item(nullptr, "Quimbalt", launcher.c_str(), "Quimbalt"), 1);
  // No EXECUTE line may appear between the two: the surplus server is dismissed without seeing a
  // command.
  const std::vector<std::string> expected = {"INITIATE", "TERMINATE"};
  EXPECT_EQ(server_log(), expected);
  EXPECT_EQ(files_in(applications()).size(), 1u) << "the first server, Program Manager, got the commands";
}

// The server answers the initiate and then acknowledges nothing. Both commands are still sent, the
// conversation is still ended, and the item counts as failed.
TEST_F(ProgramManagerTest, ASilentServerCostsTheItemButCannotHoldTheSetupProgram)
{
  start_server("PROGMAN", "silent");
  const std::string launcher = launcher_copy();
  const DWORD start = timeGetTime();
  EXPECT_EQ(setup_add_program_manager_item(nullptr, "Quimbalt", launcher.c_str(), "Quimbalt"), 0);
  // The test server lives for twenty seconds, so a return within fifteen shows that the client
  // gave up by itself and was not released by the server's end.
  EXPECT_LT(timeGetTime() - start, 15000u);
  const std::vector<std::string> expected = {"INITIATE", "EXECUTE [CreateGroup(Quimbalt)]",
                                             "EXECUTE [AddItem(" + launcher + ",Quimbalt)]", "TERMINATE"};
  EXPECT_EQ(server_log(), expected);
}

TEST_F(ProgramManagerTest, ACommandThatWouldNotFitItsBufferIsNotSent)
{
  start_server("PROGMAN", "ack");
  const std::string launcher = launcher_copy();
  // "[CreateGroup()]" has 15 characters, so 285 letters make a command of 300, which leaves no
  // room for the terminating zero in 300 bytes. One letter fewer gives 299 and is sent.
  const std::string long_group(300 - std::string("[CreateGroup()]").size(), 'G'); // one too many
  EXPECT_EQ(setup_add_program_manager_item(nullptr, long_group.c_str(), launcher.c_str(), "Quimbalt"), 1);
  const std::string fitting_group = long_group.substr(1);
  EXPECT_EQ(setup_add_program_manager_item(nullptr, fitting_group.c_str(), launcher.c_str(), "Quimbalt"), 1);
  // The first conversation lacks only its CreateGroup; AddItem still goes out and is acknowledged,
  // hence the result 1. The second conversation carries both commands.
  const std::vector<std::string> expected = {
    "INITIATE", "EXECUTE [AddItem(" + launcher + ",Quimbalt)]", "TERMINATE",
    "INITIATE", "EXECUTE [CreateGroup(" + fitting_group + ")]", "EXECUTE [AddItem(" + launcher + ",Quimbalt)]",
    "TERMINATE"};
  EXPECT_EQ(server_log(), expected);
}
