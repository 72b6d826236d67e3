// The shell's message boxes, shown over the running program.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui_test.h"
#include "platform/user/msgbox.h"
#include "shell/frame.h"
#include "shell/help.h"
#include "shell/message_box.h"
#include "shell/strings.h"
#include "shell_run.h"
#include "win16/flavour.h"

using namespace win;

namespace {

class MessageBoxTest : public ShellRun {
protected:
  // What a box showed and what its call returned. The result starts at -1, so a call that never
  // returned cannot be mistaken for 0 or IDOK.
  struct Shown {
    std::string text;
    std::string caption;
    UINT type = 0;
    int result = -1;
  };

  // Opens ui_message_box(id, name, flags) over the title, and records what it showed.
  void show(int id, std::string name, UINT flags, const std::shared_ptr<Shown>& shown)
  {
    // Capturing by value copies the name and the shared pointer, as the caller's variables may be
    // gone when the step runs.
    then("open the box", [=] {
      if (!shell_loop_started)
        return false;
      // The call returns only after the next step has clicked OK, so the result is stored after
      // the text, caption and type.
      shown->result = ui_message_box(shell_main_window, id, name.empty() ? nullptr : name.c_str(), flags);
      return true;
    });
    then("read and close the box", [=] {
      const auto box = test::message_box();
      if (!box)
        return false;
      shown->text = box->text;
      shown->caption = box->caption;
      shown->type = box->type;
      test::click_message_box_button(IDOK);
      return true;
    });
  }
};

TEST_F(MessageBoxTest, TextsWithANameAppendedWhenBothFitTwoHundredCharacters)
{
  const std::string hint(string_table_find(IDS_DISPLAY_HINT).value());
  // One character is left for the space between the two: a hint of 120 characters gets a name of
  // 79, which makes exactly 200. One more n makes 201, and then the name is dropped and the hint
  // is shown alone.
  const std::string fits(200 - hint.size() - 1, 'n');
  struct Case {
    int id;
    std::string name;
    std::string text;
  };
  // Id 0 stands for no string, yet the space before the name remains.
  const Case cases[] = {
      {BLD_CannotCreateWindow, "overcoat", "Cannot create window  overcoat"},
      {IDS_GAME_NOT_AVAILABLE, "", "Selected game not available!"},
      {0, "alone", " alone"},
      {IDS_DISPLAY_HINT, fits, hint + " " + fits},
      {IDS_DISPLAY_HINT, fits + "n", hint},
  };
  std::vector<std::shared_ptr<Shown>> shown;
  // Each case queues its own pair of steps, so the boxes open one after another in a single run.
  for (const Case& c : cases) {
    shown.push_back(std::make_shared<Shown>());
    show(c.id, c.name, MB_ICONINFORMATION, shown.back());
  }
  exit_by_ctrl_f4();
  ASSERT_EQ(run(), 0);
  // The records are filled only during the run, so they are compared after it.
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i]->text, cases[i].text) << i;
    EXPECT_EQ(shown[i]->caption, "Quimbalt") << i;
    EXPECT_EQ(shown[i]->type, MB_ICONINFORMATION) << i;
    EXPECT_EQ(shown[i]->result, IDOK) << i;
  }
}

TEST_F(MessageBoxTest, AStringTheTableLacksIsReportedInASystemModalBox)
{
  auto shown = std::make_shared<Shown>();
  // The error box replaces the whole message: the name and the flags passed here do not appear,
  // and the call returns 0 although OK is clicked.
  show(9999, "name", MB_OK, shown);
  exit_by_ctrl_f4();
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(shown->text, "Cannot load string.");
  EXPECT_EQ(shown->caption, "Quimbalt");
  EXPECT_EQ(shown->type, MB_SYSTEMMODAL | MB_ICONHAND);
  EXPECT_EQ(shown->result, 0);
}

} // namespace

namespace {

TEST(HelpFilePath, BesideTheProgramWhenThereElseTheBareName)
{
  GameDir dir;
  char path[256] = "";
  const std::string name = BUILD_16 ? "QUIMBALT.HLP" : "QUIMBA95.HLP";
  help_file_path(path);
  // The folder has no help file yet, so the path is the bare name.
  EXPECT_EQ(path, name);
  // Only the file's presence counts, so a single byte is enough.
  dir.write(name, {'x'});
  help_file_path(path);
  EXPECT_EQ(path, "D:\\GAME\\" + name);
}

} // namespace
