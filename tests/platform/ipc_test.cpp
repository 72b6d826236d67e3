// FindWindow and SendMessage reach the window of another process of the user.
#include <chrono>
#include <cstdlib>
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

  // Messages that carry pointers cannot cross; a registered one is answered.
  EXPECT_EQ(SendMessage(peer, WM_SETTEXT, 0, 0), 0);
  EXPECT_EQ(SendMessage(peer, RegisterWindowMessage("QuimbaltUniqueMsgString"), 41, 0), 42);
  EXPECT_EQ(wait_for_window(class_name, false), nullptr) << "the peer ended and its socket went with it";
  EXPECT_EQ(GetPreviousInstance(class_name.c_str()), nullptr) << "now this process is the first copy";
  EXPECT_EQ(GetPreviousInstance(class_name.c_str()), nullptr);
}

TEST_F(UiTest, FindWindowFindsThisProgramsOwnWindowsByClassAndTitle)
{
  const HWND main = make_main();
  EXPECT_EQ(FindWindow("testwindow", nullptr), main);
  EXPECT_EQ(FindWindow("TestWindow", "MAIN"), main);
  EXPECT_EQ(FindWindow("TestWindow", "Other"), nullptr);
  EXPECT_EQ(FindWindow("NoSuchClass", nullptr), nullptr);
}
