// A second copy of the program started while the first runs raises the first and ends.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui_test.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "shell/frame.h"
#include "shell_run.h"
#include "win16/flavour.h"

extern char** environ;

using namespace win;

namespace {

class SecondCopyTest : public ShellRun, public ::testing::WithParamInterface<bool> {
protected:
  // The copies find each other through sockets in the runtime folder: one of this test's own,
  // so that copies of other tests running beside it stay out of reach.
  void SetUp() override
  {
    ShellRun::SetUp();
    runtime = std::filesystem::temp_directory_path() / ("quimbalt-run-" + std::to_string(getpid()));
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }

  void TearDown() override
  {
    unsetenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(runtime, ignored);
    ShellRun::TearDown();
  }

  std::filesystem::path runtime;

  struct Copy {
    pid_t pid = 0;
    int status = -1;
    uint32_t started = 0;
  };

  static void start_copy(Copy& copy)
  {
    char* argv[] = {const_cast<char*>(SECOND_COPY_PATH), nullptr};
    ASSERT_EQ(posix_spawn(&copy.pid, SECOND_COPY_PATH, nullptr, nullptr, argv, environ), 0);
    copy.started = now();
  }

  // True once the copy has ended; one that still runs after 20 s of the clock is killed.
  static bool ended(Copy& copy)
  {
    int status = 0;
    if (waitpid(copy.pid, &status, WNOHANG) == copy.pid) {
      copy.status = status;
      return true;
    }
    if (now() - copy.started > 20000) {
      kill(copy.pid, SIGKILL);
      waitpid(copy.pid, &status, 0);
      ADD_FAILURE() << "the second copy did not end";
      return true;
    }
    usleep(1000);
    return false;
  }
};

TEST_P(SecondCopyTest, RaisesAndRestoresTheFirstAndEndsWithZero)
{
  const bool minimized = GetParam();
  win::test::link_to_other_programs();
  auto copy = std::make_shared<Copy>();
  then("the first copy runs", [minimized] {
    if (!shell_loop_started)
      return false;
    test::press_key(VK_ESCAPE);
    if (minimized)
      ShowWindow(shell_main_window, SW_MINIMIZE);
    return true;
  });
  then("a second copy starts", [copy, minimized] {
    if (minimized && !IsIconic(shell_main_window))
      return false;
    start_copy(*copy);
    return true;
  });
  then("the second copy ends", [copy] { return ended(*copy); });
  then("the first is restored and in front", [] {
    EXPECT_FALSE(IsIconic(shell_main_window));
    EXPECT_EQ(GetActiveWindow(), shell_main_window);
    EXPECT_EQ(shell_unique_message != 0, !BUILD_16) << "the 16-bit build registers no message for it";
    return true;
  });
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
  ASSERT_TRUE(WIFEXITED(copy->status));
  EXPECT_EQ(WEXITSTATUS(copy->status), 0);
}

INSTANTIATE_TEST_SUITE_P(FirstCopy, SecondCopyTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Minimized" : "Shown"; });

} // namespace
