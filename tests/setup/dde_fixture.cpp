#include "dde_fixture.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/files.h"
#include "platform/ui_test.h"

extern char** environ;

namespace {

bool wait_for_file(const std::filesystem::path& path)
{
  for (int i = 0; i < 200; ++i) {
    if (std::filesystem::exists(path))
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

pid_t spawn(std::vector<std::string> args)
{
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// The one argument of an Exec value: the format's string escapes, then the quoting of arguments.
std::string exec_program(const std::string& value)
{
  std::string unescaped;
  for (size_t i = 0; i < value.size(); ++i)
    unescaped += (value[i] == '\\' && i + 1 < value.size()) ? value[++i] : value[i];
  if (unescaped.size() < 2 || unescaped.front() != '"' || unescaped.back() != '"')
    return {};
  std::string program;
  for (size_t i = 1; i + 1 < unescaped.size(); ++i) {
    if (unescaped[i] == '\\' || (unescaped[i] == '%' && unescaped[i + 1] == '%'))
      ++i;
    program += unescaped[i];
  }
  return program;
}

} // namespace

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
    waitpid(pid, nullptr, 0);
  }
  win::test::reset();
  for (const auto& [name, value] : saved_)
    value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
}

void DdeTest::start_server(const std::string& class_name, const char* mode)
{
  const pid_t pid = spawn({DDE_TEST_SERVER, class_name, mode, (root.path() / "server.log").string()});
  ASSERT_GT(pid, 0);
  servers_.push_back(pid);
  ASSERT_TRUE(wait_for_file(runtime / ("qwin-" + class_name + ".sock"))) << class_name << " listens";
}

std::vector<std::string> DdeTest::server_log() const { return read_lines(root.path() / "server.log"); }

std::vector<std::string> DdeTest::started() const { return read_lines(root.path() / "started.log"); }

std::string DdeTest::launcher_copy() const
{
  const std::filesystem::path folder = root.path() / "install" / "Quimbalt";
  std::filesystem::create_directories(folder);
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
  std::sort(found.begin(), found.end());
  return found;
}

bool DdeTest::valid_entry(const std::filesystem::path& file) const
{
  const pid_t pid = spawn({"/usr/bin/desktop-file-validate", file.string()});
  int status = -1;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool DdeTest::run_entry(const std::filesystem::path& file) const
{
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Exec=", 0) == 0) {
      const pid_t pid = spawn({exec_program(line.substr(5))});
      int status = -1;
      return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  return false;
}
