// Review images of the running game, for a person to look at: the title, a running level with
// the score board, a paused game with the Game menu open, and the help viewer. Runs only when
// QUIMBALT_REVIEW_DIR names a folder (the Xvfb test sets it); the images stay out of git.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui_test.h"
#include "platform/user/input.h"
#include "platform/user/msgbox.h"
#include "rules/game_records.h"
#include "shell/dispatch.h"
#include "shell/frame.h"
#include "shell/play_mode.h"
#include "shell_run.h"

using namespace win;

namespace {

class ReviewTest : public ShellRun {
protected:
  // A step that saves the frame as it would reach the display.
  static Step shot(std::string folder, const char* name)
  {
    return [folder, name] {
      int width = 0;
      int height = 0;
      const std::vector<uint32_t> frame = test::composed_frame(&width, &height);
      std::vector<uint8_t> rgb;
      rgb.reserve(frame.size() * 3);
      for (const uint32_t p : frame) {
        rgb.push_back(static_cast<uint8_t>(p >> 16));
        rgb.push_back(static_cast<uint8_t>(p >> 8));
        rgb.push_back(static_cast<uint8_t>(p));
      }
      const std::string path = folder + "/" + name;
      EXPECT_NE(stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3), 0) << path;
      return true;
    };
  }
};

TEST_F(ReviewTest, SavesImagesOfTheGame)
{
  const char* folder = std::getenv("QUIMBALT_REVIEW_DIR");
  if (!folder)
    GTEST_SKIP() << "QUIMBALT_REVIEW_DIR is not set";
  start_game();
  // start_game leaves the title at once; the title is photographed in a second run below.
  wait_ms(2500);
  then("a running level with the score board", shot(folder, "running.png"));
  then("Alt+G", [] {
    test::key(VK_MENU, true);
    test::press_key('G');
    test::key(VK_MENU, false);
    return true;
  });
  then("the menu open", [folder] {
    if (!test::open_menu_item_rect(IDM_ResumeGame))
      return false;
    return shot(folder, "paused_menu.png")();
  });
  then("close the menu, ask for help", [] {
    test::press_key(VK_ESCAPE);
    test::press_key(VK_ESCAPE);
    return true;
  });
  then("F1", [] {
    if (test::open_menu_item_rect(IDM_ResumeGame))
      return false;
    test::press_key(VK_F1);
    return true;
  });
  wait_ms(300);
  then("the help viewer", [folder] {
    if (!test::help_viewer())
      return false;
    return shot(folder, "help.png")();
  });
  exit_by_ctrl_f4(true);
  EXPECT_EQ(run(), 0);

  reset_program_state();
  wait_ms(1500);
  then("the title", shot(folder, "title.png"));
  exit_by_ctrl_f4();
  EXPECT_EQ(run(), 0);
}

} // namespace
