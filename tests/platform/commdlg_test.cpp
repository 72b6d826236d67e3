// The file chooser: what it lists, what it refuses, what it asks, and what it hands back.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "platform/commdlg/commdlg.h"
#include "platform/files.h"
#include "platform/rect.h"
#include "platform/user/input.h"
#include "platform/user/msgbox.h"
#include "ui_fixture.h"

using namespace win;
namespace fs = std::filesystem;

namespace {

// Pairs of a description and a pattern, each ended by a zero. The literal's own closing zero makes
// the second one in a row, which ends the list.
constexpr char SAVED_GAMES[] = "Saved Game Files (*.QSG)\0*.QSG\0";
constexpr char TWO_FILTERS[] = "Saved Game Files (*.QSG)\0*.QSG\0All Files (*.*)\0*.*\0";

POINT centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Gives each test a main window as owner and a fresh folder tree on disk, with names in both
// letter cases, a file of another type, a sub-folder and a hidden folder. A test fills a request,
// hands it to run with a script of steps, and looks afterwards at the snapshots its steps took and
// at the file buffer.
class ChooserTest : public MainWindowTest {
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    // The random number keeps test processes that run at the same time out of each other's
    // folders.
    root = fs::temp_directory_path() / ("quimbalt_chooser_" + std::to_string(std::random_device{}()));
    for (const char* file : {"SAVES/GAME1.QSG", "SAVES/game2.qsg", "SAVES/notes.txt", "SAVES/Deep/DEEP.QSG", "other/x.qsg"}) {
      fs::create_directories((root / file).parent_path());
      std::ofstream(root / file) << "x";
    }
    // There to be left out: the listing test expects Deep to be the last row of the tree.
    fs::create_directories(root / "SAVES" / ".hidden");
    saves = windows_form((root / "SAVES").string());
  }
  void TearDown() override
  {
    fs::remove_all(root);
    MainWindowTest::TearDown();
  }

  // The request borrows its strings and writes into the fixture's buffer, so filter and
  // initial_dir must live until the chooser returns. What the buffer holds at the start is the
  // name the chooser proposes, so a test that runs several choosers clears it in between when an
  // earlier choice would get in the way.
  OPENFILENAME request(const char* filter, DWORD flags, const char* initial_dir)
  {
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = main;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = initial_dir;
    ofn.Flags = flags;
    return ofn;
  }

  // Runs the chooser; each time it waits for input the next step runs, and after the last
  // step it must have ended.
  BOOL run(BOOL (*chooser)(OPENFILENAME*), OPENFILENAME& ofn, std::vector<std::function<void()>> steps)
  {
    // The index moves on before the step is called. If a step itself leads to another wait, such
    // as a message box, the hook goes on with the following step and does not repeat the same one.
    // A chooser that returns too early leaves the index short of the number of steps, which the
    // check after the call reports.
    size_t next = 0;
    test::set_idle_hook([&] {
      if (next == steps.size())
        return false;
      steps[next++]();
      return true;
    });
    const BOOL result = chooser(&ofn);
    // The hook refers to locals of this function, so it must be gone before they are.
    test::set_idle_hook(nullptr);
    EXPECT_EQ(next, steps.size()) << "the chooser ended before the script did";
    return result;
  }

  // A part that is not shown has no rectangle; the failed assertion then leaves just this
  // function, and the step that called it goes on. For lists the index is the row, counted from 0.
  static void click_part(test::FileChooserPart part, int index = 0, bool twice = false)
  {
    const std::optional<RECT> r = test::file_chooser_rect(part, index);
    ASSERT_TRUE(r.has_value());
    if (twice)
      test::double_click(centre(*r));
    else
      test::click(centre(*r));
  }

  // Rows are looked up by name because their number depends on how deep the temporary folder lies.
  // A missing name gives -1.
  static int row_of(const std::vector<std::string>& rows, const std::string& name)
  {
    const auto it = std::find(rows.begin(), rows.end(), name);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
  }

  fs::path root;
  // Kept as a member since requests point into it.
  std::string saves;
  char file[260] = "";
};

} // namespace

TEST_F(ChooserTest, ListsTheFolderTreeAndTheFilesOfTheFilterInEitherCase)
{
  OPENFILENAME ofn = request(TWO_FILTERS, OFN_HIDEREADONLY, saves.c_str());
  // Optional, so that a step that never ran is told apart from an empty listing.
  std::optional<test::FileChooserShown> first, all, typed;
  bool owner_enabled = true;
  const BOOL result = run(GetOpenFileName, ofn,
                          {[&] {
                             first = test::file_chooser();
                             // Has to be read while the chooser is open: the owner is disabled for
                             // that time and enabled again once the call returns.
                             owner_enabled = IsWindowEnabled(main);
                             // The focus starts in the name field; three Tabs bring it to the
                             // filter list, where Down picks the second filter. The outcome is
                             // read in the next step, when the chooser has worked through these
                             // keys.
                             test::press_key(VK_TAB);
                             test::press_key(VK_TAB);
                             test::press_key(VK_TAB);
                             test::press_key(VK_DOWN);
                           },
                           [&] {
                             all = test::file_chooser();
                             click_part(test::FileChooserPart::NAME);
                             // The pattern is in capitals and the file on disk in small letters,
                             // so a match also shows that case is ignored.
                             test::type_text("*.TXT");
                             test::press_key(VK_RETURN);
                           },
                           [&] {
                             typed = test::file_chooser();
                             test::press_key(VK_ESCAPE);
                           }});
  EXPECT_FALSE(result);
  EXPECT_EQ(CommDlgExtendedError(), 0u) << "a cancel is no error";
  ASSERT_TRUE(first && all && typed);
  EXPECT_FALSE(owner_enabled);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(GetFocus(), main);
  EXPECT_EQ(first->owner, main);
  EXPECT_EQ(first->caption, "Open");
  EXPECT_EQ(first->folder, saves);
  EXPECT_EQ(first->filter, "Saved Game Files (*.QSG)");
  EXPECT_EQ(first->files, (std::vector<std::string>{"GAME1.QSG", "game2.qsg"}));
  // The tree runs from the drive down to the current folder and then lists its sub-folders. The
  // rows between depend on the machine's temporary folder, so the test looks at the two ends
  // alone.
  const std::vector<std::string> tree_end(first->folders.end() - 2, first->folders.end());
  EXPECT_EQ(tree_end, (std::vector<std::string>{"SAVES", "Deep"})) << "the folder, then its sub-folders, hidden ones left out";
  EXPECT_EQ(first->folders.front(), "C:\\");

  EXPECT_EQ(all->filter, "All Files (*.*)");
  EXPECT_EQ(all->files, (std::vector<std::string>{"GAME1.QSG", "game2.qsg", "notes.txt"}));
  EXPECT_EQ(typed->files, (std::vector<std::string>{"notes.txt"})) << "a typed pattern lists what it matches";
  EXPECT_EQ(typed->name, "*.TXT");
}

TEST_F(ChooserTest, OpenHandsBackTheChosenPathWithItsNameAndExtensionOffsets)
{
  // One way of choosing a file and the path it must give. The chosen part keeps the letters as
  // typed: "Game1.qsg" comes back like that although the disk has GAME1.QSG.
  struct Case {
    const char* name;
    std::function<void()> choose;
    std::string chosen; // below SAVES
  };
  const Case cases[] = {
      {"a double click on a file", [] { click_part(test::FileChooserPart::FILES, 1, true); }, "game2.qsg"},
      {"a file picked by the arrows, then Enter",
       [] {
         test::press_key(VK_TAB);
         test::press_key(VK_DOWN);
         test::press_key(VK_RETURN);
       },
       "GAME1.QSG"},
      {"a typed name in other letters, then OK",
       [] {
         test::type_text("Game1.qsg");
         click_part(test::FileChooserPart::OK);
       },
       "Game1.qsg"},
      {"a path through a sub-folder", [] { test::type_text("deep\\deep.qsg"); test::press_key(VK_RETURN); }, "deep\\deep.qsg"},
  };
  for (const Case& c : cases) {
    // Otherwise the path chosen in the previous case would be proposed as the name in this one.
    file[0] = '\0';
    OPENFILENAME ofn = request(SAVED_GAMES, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, saves.c_str());
    ASSERT_TRUE(run(GetOpenFileName, ofn, {c.choose})) << c.name;
    const std::string expected = saves + "\\" + c.chosen;
    EXPECT_STREQ(file, expected.c_str()) << c.name;
    // Both offsets count from the start of the buffer. For C:\S\GAME1.QSG the last backslash is at
    // 4, so the name starts at 5; the length is 14, so the extension starts at 11, just after the
    // dot. Subtracting 3 works because the names in the table end in three-letter extensions.
    EXPECT_EQ(ofn.nFileOffset, expected.find_last_of('\\') + 1) << c.name;
    EXPECT_EQ(ofn.nFileExtension, expected.size() - 3) << c.name;
    EXPECT_EQ(CommDlgExtendedError(), 0u);
  }
}

TEST_F(ChooserTest, OpenRefusesAFileOrFolderThatIsNotThere)
{
  struct Case {
    const char* typed;
    const char* said;
  };
  // Each name fails for a different reason: no such file in a folder that exists, no such folder,
  // and a character that Windows allows in no file name.
  const Case cases[] = {
      {"missing.qsg", "The file cannot be found."},
      {"nowhere\\game.qsg", "The folder does not exist."},
      {"bad|name.qsg", "This file name is not valid."},
  };
  for (const Case& c : cases) {
    OPENFILENAME ofn = request(SAVED_GAMES, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, saves.c_str());
    std::optional<test::MessageBoxShown> box;
    std::optional<test::FileChooserShown> after;
    // The refusal is a message box with a wait of its own, so it takes the second step. Enter
    // closes it, and the third step finds the chooser again, which must still hold the refused
    // name for the player to correct.
    const BOOL result = run(GetOpenFileName, ofn,
                            {[&] {
                               test::type_text(c.typed);
                               test::press_key(VK_RETURN);
                             },
                             [&] {
                               box = test::message_box();
                               test::press_key(VK_RETURN);
                             },
                             [&] {
                               after = test::file_chooser();
                               test::press_key(VK_ESCAPE);
                             }});
    EXPECT_FALSE(result) << c.typed;
    ASSERT_TRUE(box.has_value()) << c.typed;
    EXPECT_NE(box->text.find(c.said), std::string::npos) << box->text;
    EXPECT_EQ(box->caption, "Open");
    ASSERT_TRUE(after.has_value()) << "the chooser stays open after the refusal";
    EXPECT_EQ(after->name, c.typed);
  }
}

TEST_F(ChooserTest, SaveAsksBeforeReplacingAnExistingFileOnlyWhenTold)
{
  // The script of a case is built from its answers, so the number of questions expected is the
  // number of answers given.
  struct Case {
    const char* name;
    DWORD flags;
    const char* typed;
    std::vector<int> answers; // to the questions asked, in turn; after a last No the player cancels
    std::string chosen;       // below SAVES; empty: cancelled
  };
  // The last case types "game2", which becomes game2.QSG and meets game2.qsg on disk. It shows
  // that the extension is added before the search for an existing file, and that the search
  // ignores case.
  const Case cases[] = {
      {"No, then Yes", OFN_OVERWRITEPROMPT, "GAME1.QSG", {IDNO, IDYES}, "GAME1.QSG"},
      {"no question without the flag", 0, "GAME1.QSG", {}, "GAME1.QSG"},
      {"a new name gets the default extension", OFN_OVERWRITEPROMPT, "fresh", {}, "fresh.QSG"},
      {"the default extension names an existing file", OFN_OVERWRITEPROMPT, "game2", {IDNO, IDNO}, ""},
  };
  for (const Case& c : cases) {
    file[0] = '\0';
    OPENFILENAME ofn = request(SAVED_GAMES, c.flags | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, saves.c_str());
    ofn.lpstrDefExt = "QSG";
    std::vector<std::string> asked;
    // The first step asks to save; the rest follow from the answers. No then Yes makes four steps:
    // type and Enter, No, Enter again, Yes. No and No makes five, the last being Escape. A case
    // without answers keeps this step alone.
    std::vector<std::function<void()>> steps{[&] {
      test::type_text(c.typed);
      test::press_key(VK_RETURN);
    }};
    for (size_t i = 0; i < c.answers.size(); ++i) {
      // The loop counter is copied because the step runs after the loop has ended; the case and
      // the list of questions are still alive then and are taken by reference.
      steps.push_back([&, i] {
        if (const auto box = test::message_box()) {
          asked.push_back(box->text);
          // The low four bits of the type hold the set of buttons; an icon or a default button is
          // kept in higher bits and does not matter here.
          EXPECT_EQ(box->type & 0xF, MB_YESNO);
        }
        test::click_message_box_button(c.answers[i]);
      });
      // After a No the chooser is back with the same name, so Enter alone brings the next
      // question.
      if (c.answers[i] == IDNO && i + 1 < c.answers.size())
        steps.push_back([] { test::press_key(VK_RETURN); });
    }
    if (!c.answers.empty() && c.answers.back() == IDNO)
      steps.push_back([] { test::press_key(VK_ESCAPE); });
    const BOOL result = run(GetSaveFileName, ofn, steps);
    // Catches a question too few as well as the case without the flag, where none may be asked.
    EXPECT_EQ(asked.size(), c.answers.size()) << c.name;
    for (const std::string& text : asked)
      EXPECT_NE(text.find("already exists"), std::string::npos) << text;
    EXPECT_EQ(result, c.chosen.empty() ? FALSE : TRUE) << c.name;
    if (!c.chosen.empty()) {
      EXPECT_EQ(std::string(file), saves + "\\" + c.chosen) << c.name;
    }
  }
}

TEST_F(ChooserTest, FoldersOpenByKeysAndDoubleClicksAndTheNextChooserStartsThere)
{
  OPENFILENAME ofn = request(SAVED_GAMES, OFN_HIDEREADONLY, saves.c_str());
  std::optional<test::FileChooserShown> below, above;
  ASSERT_TRUE(run(GetOpenFileName, ofn,
                  {[&] {
                     // Alt+F moves the focus to the folder list. End goes to its last row, which
                     // is Deep, the one visible sub-folder of SAVES, and Enter opens it.
                     test::key(VK_MENU, true);
                     test::press_key('F');
                     test::key(VK_MENU, false);
                     test::press_key(VK_END);
                     test::press_key(VK_RETURN);
                   },
                   [&] {
                     below = test::file_chooser();
                     // The tree has one row for each level of the path, so the row above SAVES is
                     // its parent, the root of the test's tree.
                     click_part(test::FileChooserPart::FOLDERS, row_of(below->folders, "SAVES") - 1, true);
                   },
                   [&] {
                     above = test::file_chooser();
                     // At the root both SAVES and other are listed below it, so the row is again
                     // found by name.
                     click_part(test::FileChooserPart::FOLDERS, row_of(above->folders, "other"), true);
                   },
                   [&] { click_part(test::FileChooserPart::FILES, 0, true); }}));
  ASSERT_TRUE(below && above);
  EXPECT_EQ(below->folder, saves + "\\Deep");
  EXPECT_EQ(below->files, (std::vector<std::string>{"DEEP.QSG"}));
  EXPECT_EQ(above->folder, windows_form(root.string()));
  EXPECT_EQ(std::string(file), windows_form((root / "other" / "x.qsg").string()));

  std::optional<test::FileChooserShown> again;
  // No initial folder is given this time, and the buffer still holds the path picked above. The
  // chooser has to open in the folder of that path and not in SAVES.
  OPENFILENAME next = request(SAVED_GAMES, OFN_HIDEREADONLY, nullptr);
  run(GetOpenFileName, next, {[&] {
        again = test::file_chooser();
        click_part(test::FileChooserPart::CANCEL);
      }});
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->folder, windows_form((root / "other").string()));
}

TEST_F(ChooserTest, ANameWiderThanItsFieldScrollsSoTheCaretStaysInside)
{
  // Proposed through the buffer, not typed, so the field has to deal with a long name from the
  // start. The copy includes the closing zero.
  const std::string path = "Deep\\a game saved on a long way.QSG";
  std::memcpy(file, path.c_str(), path.size() + 1);
  OPENFILENAME ofn = request(SAVED_GAMES, OFN_HIDEREADONLY, saves.c_str());
  std::vector<uint32_t> at_end, at_home;
  RECT field{};
  int w = 0;
  int h = 0;
  // Two pictures of the same dialog are taken, one with the caret at the end of the name and one
  // with it at the start. Each key is pressed a step before its picture, so that the chooser has
  // drawn the change by then. Whatever differs between the two was drawn by the name field.
  run(GetSaveFileName, ofn,
      {[] { test::press_key(VK_END); },
       [&] {
         field = *test::file_chooser_rect(test::FileChooserPart::NAME);
         at_end = test::composed_frame(&w, &h);
         test::press_key(VK_HOME);
       },
       [&] {
         at_home = test::composed_frame(&w, &h);
         test::press_key(VK_ESCAPE);
       }});
  // The pixel loop uses one width and one index for both pictures, so they must be of equal size.
  ASSERT_EQ(at_end.size(), at_home.size());
  ASSERT_FALSE(at_end.empty());
  RECT host{};
  GetWindowRect(main, &host);
  // The field is given in screen coordinates, while the picture starts at the main window's
  // corner. With the field at 120 and the window at 100, the field begins in column 20.
  const RECT inside = detail::rect_offset(field, -host.left, -host.top);
  int outside_changes = 0;
  std::set<LONG> changed_columns;
  for (LONG y = 0; y < h; ++y) {
    for (LONG x = 0; x < w; ++x) {
      // Rows lie one after another: in a picture 640 wide, column 5 of row 2 is at 1285.
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
      if (at_end[i] == at_home[i])
        continue;
      if (detail::rect_contains(inside, {x, y}))
        changed_columns.insert(x);
      else
        ++outside_changes;
    }
  }
  EXPECT_EQ(outside_changes, 0) << "nothing of the name or its caret is drawn beyond the field";
  // Columns are counted, not pixels. A caret that moved without the text scrolling would change
  // just a few columns, however tall it is.
  EXPECT_GT(changed_columns.size(), 20u) << "the end of the name is shown with the caret, the start after Home";
}

TEST_F(ChooserTest, BadRequestsFailWithTheirReason)
{
  // These first two requests are called without a script because they must fail before the chooser
  // waits for any input.
  OPENFILENAME wrong_size = request(SAVED_GAMES, 0, saves.c_str());
  wrong_size.lStructSize = 12;
  EXPECT_FALSE(GetOpenFileName(&wrong_size));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);

  OPENFILENAME no_buffer = request(SAVED_GAMES, 0, saves.c_str());
  no_buffer.lpstrFile = nullptr;
  EXPECT_FALSE(GetSaveFileName(&no_buffer));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);

  OPENFILENAME small = request(SAVED_GAMES, 0, saves.c_str());
  // Too small for any path in the test's folder: "\GAME1.QSG" alone takes 10 characters. That is
  // found out when a file is chosen, so this request does need a step.
  small.nMaxFile = 8;
  EXPECT_FALSE(run(GetOpenFileName, small, {[] { click_part(test::FileChooserPart::FILES, 0, true); }}));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  const size_t needed = saves.size() + std::strlen("\\GAME1.QSG") + 1;
  // The size is stored low byte first: 300 would be 44 and then 1. The casts keep a byte above 127
  // from turning negative where char is signed.
  EXPECT_EQ(static_cast<unsigned char>(file[0]) | static_cast<unsigned char>(file[1]) << 8, static_cast<int>(needed))
      << "the size needed is in the buffer's first two bytes";
}

// Built on the plain fixture, as ChooserTest would create the main window that has to be absent
// here. So the folder, the request and the idle hook are set up by hand.
TEST_F(UiTest, AChooserWithoutOwnerOrMainWindowShowsAndAnswers)
{
  const fs::path folder = fs::temp_directory_path() / ("quimbalt_lone_chooser_" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  std::ofstream(folder / "ONLY.QSG") << "x";
  char file[260] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFilter = SAVED_GAMES;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  // Named, since the request keeps a pointer into it during the call.
  const std::string initial = windows_form(folder.string());
  ofn.lpstrInitialDir = initial.c_str();
  ofn.Flags = OFN_FILEMUSTEXIST;
  std::optional<test::FileChooserShown> shown;
  bool visible = false;
  int calls = 0;
  // The first wait takes the snapshot and picks the one file by keys; a later wait gets false, so
  // the script runs once.
  test::set_idle_hook([&] {
    if (calls++ > 0)
      return false;
    shown = test::file_chooser();
    visible = shown && IsWindowVisible(shown->window);
    test::press_key(VK_TAB);
    test::press_key(VK_DOWN);
    test::press_key(VK_RETURN);
    return true;
  });
  const BOOL result = GetOpenFileName(&ofn);
  test::set_idle_hook(nullptr);
  // Removed ahead of the checks, because a failed assertion leaves the test at once.
  fs::remove_all(folder);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->owner, nullptr);
  EXPECT_TRUE(visible);
  EXPECT_TRUE(result);
  EXPECT_EQ(std::string(file), initial + "\\ONLY.QSG");
}
