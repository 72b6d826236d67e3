#include "dde_fixture.h"

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>

#include "platform/files.h"
#include "platform/ui_test.h"
#include "tests/launcher/programs.h"

void DdeTest::SetUp()
{
  data = root.path() / "data";
  config = root.path() / "config";
  runtime = root.path() / "runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  for (const auto& [name, value] : {std::pair<std::string, std::string>{"XDG_RUNTIME_DIR", runtime.string()},
                                    {"XDG_DATA_HOME", data.string()},
                                    {"XDG_CONFIG_HOME", config.string()},
                                    {"QUIMBALT_TEST_STARTED_LOG", (root.path() / "started.log").string()}}) {
    const char* old = std::getenv(name.c_str());
    // A variable that was not set is saved as an empty text, which TearDown takes as the sign to
    // unset it again.
    saved_.emplace_back(name, old ? old : "");
    setenv(name.c_str(), value.c_str(), 1);
  }
  win::test::reset();
  win::test::link_to_other_programs();
}

void DdeTest::TearDown()
{
  for (const pid_t pid : servers_) {
    kill(pid, SIGTERM);
    // Waiting after the signal makes sure the server is gone, and leaves no zombie, before the
    // next test starts.
    waitpid(pid, nullptr, 0);
  }
  win::test::reset();
  for (const auto& [name, value] : saved_)
    value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
}

void DdeTest::start_server(const std::string& class_name, const char* mode)
{
  const pid_t pid = spawn_program({DDE_TEST_SERVER, class_name, mode, (root.path() / "server.log").string()});
  ASSERT_GT(pid, 0);
  // The process is noted before the wait for its socket, so TearDown ends it even if it never
  // listens.
  servers_.push_back(pid);
  ASSERT_TRUE(exists_within(runtime / ("qwin-" + class_name + ".sock"), std::chrono::seconds(5))) << class_name << " listens";
}

std::vector<std::string> DdeTest::server_log() const { return read_lines(root.path() / "server.log"); }

std::vector<std::string> DdeTest::started() const { return read_lines(root.path() / "started.log"); }

std::string DdeTest::launcher_copy() const
{
  const std::filesystem::path folder = root.path() / "install" / "Quimbalt";
  std::filesystem::create_directories(folder);
  // A test may ask for the launcher more than once; creating the link a second time would throw.
  if (!std::filesystem::exists(folder / "cd_qmbt.exe"))
    std::filesystem::create_symlink(STAND_IN_PROGRAM, folder / "cd_qmbt.exe");
  return win::windows_form((folder / "cd_qmbt.exe").string());
}

std::vector<std::filesystem::path> DdeTest::files_in(const std::filesystem::path& folder) const
{
  std::vector<std::filesystem::path> found;
  if (std::filesystem::is_directory(folder)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      found.push_back(entry.path());
  }
  // Directory iteration has no fixed order, and tests compare whole lists from separate calls. A
  // folder that does not exist gives an empty list.
  std::sort(found.begin(), found.end());
  return found;
}
