// FindWindow and SendMessage reach the window of another process of the user.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "ui_fixture.h"

using namespace win;

namespace {

HWND wait_for_window(const std::string& class_name, bool present)
{
  for (int i = 0; i < 100; ++i) {
    const HWND found = FindWindow(class_name.c_str(), nullptr);
    if ((found != nullptr) == present)
      return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return nullptr;
}

// The other process gives up its module claim as it exits, a moment after its window went, so
// this process may have to ask again before it is the first copy.
bool wait_to_be_first_copy(const std::string& module_name)
{
  for (int i = 0; i < 100; ++i) {
    if (GetPreviousInstance(module_name.c_str()) == nullptr)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

} // namespace

TEST_F(UiTest, FindWindowAndARegisteredMessageReachAnotherProcess)
{
  test::link_to_other_programs();
  const std::string class_name = "QPEER" + std::to_string(std::random_device{}() % 1000000);
  ASSERT_EQ(std::system((std::string(UI_DEMO_PATH) + " peer " + class_name + " &").c_str()), 0);
  const HWND peer = wait_for_window(class_name, true);
  ASSERT_NE(peer, nullptr);
  EXPECT_TRUE(IsWindow(peer));
  EXPECT_NE(GetPreviousInstance(class_name.c_str()), nullptr) << "the peer runs as the module";
  EXPECT_EQ(FindWindow(class_name.c_str(), "no such title"), nullptr);
  EXPECT_EQ(FindWindow(class_name.c_str(), "PEER"), peer) << "titles compare without regard to case";

  // The calls a copy of the 16-bit build makes on the first copy's window reach it.
  EXPECT_FALSE(IsIconic(peer));
  EXPECT_FALSE(OpenIcon(peer)) << "it is not minimized";
  EXPECT_TRUE(BringWindowToTop(peer));

  // Messages that carry pointers cannot cross; a registered one is answered.
  EXPECT_EQ(SendMessage(peer, WM_SETTEXT, 0, 0), 0);
  EXPECT_EQ(SendMessage(peer, RegisterWindowMessage("QuimbaltUniqueMsgString"), 41, 0), 42);
  EXPECT_EQ(wait_for_window(class_name, false), nullptr) << "the peer ended and its socket went with it";
  EXPECT_FALSE(BringWindowToTop(peer)) << "nobody answers for it";
  EXPECT_TRUE(wait_to_be_first_copy(class_name)) << "the peer's module claim went when it ended";
  EXPECT_EQ(GetPreviousInstance(class_name.c_str()), nullptr) << "this process holds the claim now";
}

TEST_F(UiTest, FindWindowFindsThisProgramsOwnWindowsByClassAndTitle)
{
  const HWND main = make_main();
  EXPECT_EQ(FindWindow("testwindow", nullptr), main);
  EXPECT_EQ(FindWindow("TestWindow", "MAIN"), main);
  EXPECT_EQ(FindWindow("TestWindow", "Other"), nullptr);
  EXPECT_EQ(FindWindow("NoSuchClass", nullptr), nullptr);
}

TEST_F(UiTest, FindWindowGivesUpOnAnotherProcessThatDiesOrStopsAnswering)
{
  char folder[] = "/tmp/quimbalt-ipc-test-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved_runtime = runtime ? runtime : "";
  setenv("XDG_RUNTIME_DIR", folder, 1);
  test::link_to_other_programs();

  // A stand-in for the other copy: it listens where the class is published and then misbehaves.
  const std::string path = std::string(folder) + "/qwin-QSTUCK.sock";
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);

  enum class Peer { DIES_AT_ONCE, DIES_AFTER_THE_QUESTION, NEVER_ANSWERS, TRICKLES };
  for (const Peer peer : {Peer::DIES_AT_ONCE, Peer::DIES_AFTER_THE_QUESTION, Peer::NEVER_ANSWERS, Peer::TRICKLES}) {
    std::thread other([&] {
      const int fd = accept(listener, nullptr, nullptr);
      char question[64];
      if (peer != Peer::DIES_AT_ONCE)
        recv(fd, question, sizeof question, 0);
      if (peer == Peer::NEVER_ANSWERS)
        recv(fd, question, sizeof question, 0); // until the asker hangs up
      if (peer == Peer::TRICKLES) {
        for (int i = 0; i < 20 && send(fd, "Q", 1, MSG_NOSIGNAL) == 1; ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(400));
      }
      close(fd);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FindWindow("QStuck", nullptr), nullptr) << static_cast<int>(peer);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::seconds(3)) << static_cast<int>(peer);
    other.join();
  }
  close(listener);
  unlink(path.c_str());
  rmdir(folder);
  if (runtime)
    setenv("XDG_RUNTIME_DIR", saved_runtime.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(UiTest, AModuleClaimIsTakenOverOnlyFromACopyThatNoLongerListens)
{
  char folder[] = "/tmp/quimbalt-claim-test-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved_runtime = runtime ? runtime : "";
  setenv("XDG_RUNTIME_DIR", folder, 1);
  test::link_to_other_programs();
  const std::string path = std::string(folder) + "/qmod-QCLAIM.sock";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);

  // Another copy that listens holds the claim.
  const int holder = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(bind(holder, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(holder, 4), 0);
  EXPECT_NE(GetPreviousInstance("QClaim"), nullptr);
  close(holder);

  // Its name outlives it: nobody listens there, so this process takes the claim.
  EXPECT_EQ(GetPreviousInstance("QClaim"), nullptr);
  const int asker = socket(AF_UNIX, SOCK_STREAM, 0);
  EXPECT_EQ(connect(asker, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
      << "the claim's name answers as soon as it exists";
  close(asker);

  test::reset(); // gives up this process's claims
  EXPECT_FALSE(std::filesystem::exists(path));

  // A copy starting now and then never finds a name that refuses it while the claim is alive.
  std::atomic<bool> done{false};
  std::atomic<int> refused{0};
  std::thread starter([&] {
    while (!done) {
      // A refusal counts only while the same socket still holds the name (its inode number may
      // be reused, its change time is not): one refused as the claim goes has lost its name first.
      struct stat before {}, after {};
      if (stat(path.c_str(), &before) != 0)
        continue;
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno == ECONNREFUSED &&
          stat(path.c_str(), &after) == 0 && after.st_ino == before.st_ino &&
          after.st_ctim.tv_sec == before.st_ctim.tv_sec && after.st_ctim.tv_nsec == before.st_ctim.tv_nsec)
        ++refused;
      close(fd);
    }
  });
  for (int i = 0; i < 500; ++i) {
    test::link_to_other_programs();
    EXPECT_EQ(GetPreviousInstance("QClaim"), nullptr);
    test::reset();
  }
  done = true;
  starter.join();
  EXPECT_EQ(refused, 0) << "the name appeared before its socket listened, or outlived it";
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "no name of the claim's making is left";
  rmdir(folder);
  if (runtime)
    setenv("XDG_RUNTIME_DIR", saved_runtime.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
}
