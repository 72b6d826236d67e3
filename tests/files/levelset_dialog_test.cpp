// The level-set file dialog and the level set's message box, through a scripted port.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/levelset.h"
#include "files/levelset_impl.h"
#include "files/paths.h"
#include "game_dir.h"
#include "tools/qgen/fixtures.h"

namespace {

// One call of the message box port, kept so that a test can look at it afterwards.
struct Box {
  void* owner;
  std::string text;
  bool default_caption;
  uint32_t flags;
};

// Shared by the two port functions below and the tests. A test sets answer and chosen before the
// call; the port functions fill in the other members. It is assigned afresh before each test, so
// nothing carries over.
struct Script {
  int answer = 1;        // of the file dialog
  std::string chosen;    // the name it returns
  std::string filter;    // what it was given, NULs and all
  uint32_t flags = 0;
  int name_size = 0;
  std::vector<Box> boxes;
} script;

int scripted_open(void*, const char* filter, char* name, int size, uint32_t flags)
{
  // The filter is a list of NUL-terminated strings closed by one more NUL, so a plain string copy
  // would stop after the first. The loop halts on the first of two NULs in a row, and end + 2
  // takes both of them in.
  const char* end = filter;
  while (end[0] != '\0' || end[1] != '\0')
    ++end;
  script.filter.assign(filter, end + 2);
  script.flags = flags;
  script.name_size = size;
  // The dialog has to be handed an empty name; leftover text would show up here as a failure.
  EXPECT_STREQ(name, "");
  std::snprintf(name, static_cast<size_t>(size), "%s", script.chosen.c_str());
  return script.answer;
}

int scripted_box(void* owner, const char* text, const char* caption, uint32_t flags)
{
  script.boxes.push_back({owner, text, caption == nullptr, flags});
  return 1;
}

class LevelSetDialogTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The level arrays have to exist before a level set can be loaded into them. TearDown takes
    // the port away before it frees them, so the scripted functions do not stay installed after
    // the test.
    ASSERT_EQ(game_alloc_level_arrays(), LEVEL_ARRAYS_OK);
    script = Script{};
    levelset_set_dialog_port({scripted_open, scripted_box});
    dir.write("QLVRL/FIXTURE.QLV", qgen::levelset_file(qgen::fixture_level_set()));
  }
  void TearDown() override
  {
    levelset_set_dialog_port({});
    game_free_level_arrays();
  }

  GameDir dir;
  int owner = 0;
};

constexpr uint32_t MB_ICONEXCLAMATION = 0x30;

TEST_F(LevelSetDialogTest, AsksForALevelSetFileAndLoadsIt)
{
  script.chosen = "D:\\GAME\\QLVRL\\FIXTURE";  // no extension: .QLV is added
  EXPECT_EQ(levelset_open_dialog(&owner), 1);
  // The explicit length keeps the NULs inside the literal: 23 characters and a NUL, 5 characters
  // and two NULs make 31.
  EXPECT_EQ(script.filter, std::string("Level Set Files (*.QLV)\0*.QLV\0\0", 31));
  EXPECT_EQ(script.flags, 0x1804u);  // path and file must exist, no read-only box
  EXPECT_EQ(script.name_size, 260);
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_STREQ(levelset_title(), "Fixture Set");
  EXPECT_EQ(levelset_relative_path(), std::string("QLVRL\\FIXTURE.QLV"));
}

TEST_F(LevelSetDialogTest, RefusesOtherExtensionsAndReportsFailedReads)
{
  struct Case {
    int answer;
    const char* chosen;
    int result;
    const char* box;  // nullptr: none
  };
  // The extension is compared with case, so ".qlv" is refused although ".QLV" is accepted. A name
  // without an extension gets .QLV before the file is opened, which is why the last message shows
  // MISSING.QLV.
  const Case cases[] = {
    {0, "D:\\GAME\\QLVRL\\FIXTURE.QLV", 0, nullptr},  // cancelled
    {1, "D:\\GAME\\QLVRL\\FIXTURE.QLV", 1, nullptr},
    {1, "D:\\GAME\\QLVRL\\FIXTURE.qlv", 0, "File .EXT (D:\\GAME\\QLVRL\\FIXTURE.qlv) not allowed."},
    {1, "D:\\GAME\\QLVRL\\FIXTURE.TXT", 0, "File .EXT (D:\\GAME\\QLVRL\\FIXTURE.TXT) not allowed."},
    {1, "D:\\GAME\\QLVRL\\MISSING.QLV", 0, "File open failed! (D:\\GAME\\QLVRL\\MISSING.QLV)"},
    {1, "D:\\GAME\\QLVRL\\MISSING", 0, "File open failed! (D:\\GAME\\QLVRL\\MISSING.QLV)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    // A fresh script for each case, so the number of boxes counted below belongs to that case
    // alone.
    script = Script{};
    script.answer = c.answer;
    script.chosen = c.chosen;
    EXPECT_EQ(levelset_open_dialog(&owner), c.result);
    // An assertion, since the checks below index the first box.
    ASSERT_EQ(script.boxes.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(script.boxes[0].text, c.box);
      EXPECT_EQ(script.boxes[0].owner, &owner);
      EXPECT_TRUE(script.boxes[0].default_caption);
      EXPECT_EQ(script.boxes[0].flags, MB_ICONEXCLAMATION);
    }
  }
}

TEST_F(LevelSetDialogTest, MessageBoxFormatsItsOneArgument)
{
  EXPECT_EQ(levelset_message_box(&owner, "No Game Experience selected!", nullptr), 1);
  // Only the first conversion is filled in: "%%" becomes "%", "%s" takes the argument, and "%d"
  // stays in the text because there is no second argument for it.
  EXPECT_EQ(levelset_message_box(&owner, "100%% sure: %s, %d", "it"), 1);
  EXPECT_EQ(levelset_message_box(&owner, "%s", std::string(2000, 'a').c_str()), 1);
  ASSERT_EQ(script.boxes.size(), 3u);
  EXPECT_EQ(script.boxes[0].text, "No Game Experience selected!");
  EXPECT_EQ(script.boxes[1].text, "100% sure: it, %d");
  // The 2000 characters are cut to 1023.
  EXPECT_EQ(script.boxes[2].text.size(), 1023u);
}

TEST_F(LevelSetDialogTest, WithoutAPortNothingIsShown)
{
  // An empty port stands for a program without a user interface: the dialog then answers as if
  // cancelled and the message box returns 0.
  levelset_set_dialog_port({});
  EXPECT_EQ(levelset_open_dialog(&owner), 0);
  EXPECT_EQ(levelset_message_box(&owner, "text", nullptr), 0);
}

} // namespace
