// The help file's reader and the help viewer: contents, links, search, and files it cannot show.
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/files.h"
#include "platform/help/help_file.h"
#include "platform/help/winhelp.h"
#include "platform/user/input.h"
#include "platform/user/msgbox.h"
#include "tools/qgen/help_writer.h"
#include "ui_fixture.h"

using namespace win;
using win::detail::help_parse;
namespace fs = std::filesystem;

namespace {

// Tests the parser of help texts by itself, then the viewer that WinHelp opens. The parser tests
// give help_parse a string and check the file it builds, or the line and fault it reports. The
// viewer tests write this sample into a temporary folder, call WinHelp, act on the window by mouse
// and keys, and read its state through shown, which handles waiting messages first. Topic order
// and indents in the sample matter: the tests refer to topics, rows and links by index.
constexpr char SAMPLE[] = "%HELP 1\r\n"
                          "%title Sample Help\r\n"
                          "; the list of what the file holds\r\n"
                          "%contents\r\n"
                          "+ Playing\r\n"
                          "  - rolling\r\n"
                          "  - scoring\r\n"
                          "- keys\r\n"
                          "%topic rolling Rolling the Cube\r\n"
                          "%keywords steering, tumble\r\n"
                          "The cube rolls over its edges. Points are in\r\n"
                          "{Scoring|scoring}; keys are in {the key list|keys}.\r\n"
                          "\r\n"
                          "A second paragraph with a {{brace}.\r\n"
                          "%topic scoring Scoring\r\n"
                          "Every square counts. Back to {rolling|rolling}.\r\n"
                          "%topic keys Keys\r\n"
                          "Arrows steer.\r\n";

POINT centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class HelpTest : public MainWindowTest {
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    // The random number keeps test processes that run side by side out of each other's folder.
    folder = fs::temp_directory_path() / ("quimbalt_help_" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    path = write("SAMPLE.HLP", SAMPLE);
  }
  void TearDown() override
  {
    // The program's file name outlives a single test, so it is put back here for tests that do not
    // set it.
    test::set_module_file_name(nullptr);
    fs::remove_all(folder);
    MainWindowTest::TearDown();
  }

  // Binary mode keeps the line ends exactly as the text has them. The stream is a temporary,
  // closed at the end of its statement, so the file is complete when its path is returned, in the
  // form a Windows program would pass.
  std::string write(const char* name, const std::string& text) const
  {
    std::ofstream(folder / name, std::ios::binary) << text;
    return windows_form((folder / name).string());
  }

  // Without a viewer the check fails but the function still returns an empty state, so the
  // caller's comparisons fail too instead of reading an empty optional.
  static test::HelpViewerShown shown()
  {
    test::pump_messages();
    const std::optional<test::HelpViewerShown> viewer = test::help_viewer();
    EXPECT_TRUE(viewer.has_value());
    return viewer.value_or(test::HelpViewerShown{});
  }

  // The rectangle is asked for at each click, since links and rows move with the page shown. A
  // failed ASSERT leaves this function only; the calling test goes on.
  static void click_part(test::HelpViewerPart part, int index = 0, bool twice = false)
  {
    const std::optional<RECT> r = test::help_viewer_rect(part, index);
    ASSERT_TRUE(r.has_value());
    if (twice)
      test::double_click(centre(*r));
    else
      test::click(centre(*r));
  }

  // WinHelp while it shows a message box: returns its result and the box's text.
  std::pair<BOOL, std::string> help_with_box(const std::string& file)
  {
    std::string said;
    // WinHelp does not return until its message box is answered, so the answer has to come from
    // the idle hook while the call is still running. The first idle call notes the text and
    // presses Enter; later ones find the text noted and do nothing. "(no box)" also counts as
    // noted, so Enter is pressed once either way.
    test::set_idle_hook([&] {
      if (!said.empty())
        return false;
      said = test::message_box() ? test::message_box()->text : "(no box)";
      test::press_key(VK_RETURN);
      return true;
    });
    const BOOL result = WinHelp(main, file.c_str(), HELP_CONTENTS, 0);
    // The hook refers to local variables of this function and must be gone before they are.
    test::set_idle_hook(nullptr);
    return {result, said};
  }

  fs::path folder;
  std::string path;
};

} // namespace

TEST(HelpFile, ReadsContentsTopicsKeywordsAndLinks)
{
  const detail::HelpParse parse = help_parse(SAMPLE);
  ASSERT_TRUE(parse.file.has_value()) << parse.line << ": " << parse.fault;
  const detail::HelpFile& file = *parse.file;
  EXPECT_EQ(file.title, "Sample Help");
  // One heading and three topics; the line that starts with a semicolon is a comment and adds
  // nothing.
  ASSERT_EQ(file.contents.size(), 4u);
  EXPECT_EQ(file.contents[0].heading, "Playing");
  // Two blanks of indent make one level: "  - rolling" has depth 1, "- keys" depth 0.
  EXPECT_EQ(file.contents[1].depth, 1);
  EXPECT_EQ(file.contents[1].topic, "rolling");
  EXPECT_EQ(file.contents[3].depth, 0);
  ASSERT_EQ(file.topics.size(), 3u);
  const detail::HelpTopic& rolling = file.topics[0];
  EXPECT_EQ(rolling.title, "Rolling the Cube");
  EXPECT_EQ(rolling.keywords, (std::vector<std::string>{"steering", "tumble"}));
  ASSERT_EQ(rolling.paragraphs.size(), 2u) << "a blank line ends a paragraph";
  const std::vector<detail::HelpRun>& first = rolling.paragraphs[0];
  // Text and links alternate: text, the link Scoring, "; keys are in ", the link to keys, and the
  // full stop. The links are therefore runs 1 and 3.
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(first[0].text, "The cube rolls over its edges. Points are in ") << "lines of a paragraph join with a blank";
  EXPECT_EQ(first[1].text, "Scoring");
  EXPECT_EQ(first[1].link, "scoring");
  EXPECT_EQ(first[3].link, "keys");
  // A doubled opening brace stands for a plain one and starts no link.
  EXPECT_EQ(rolling.paragraphs[1][0].text, "A second paragraph with a {brace}.");

  EXPECT_EQ(detail::help_search(file, "TUMBLE"), (std::vector<int>{0})) << "keywords, in either case";
  EXPECT_EQ(detail::help_search(file, "square counts"), (std::vector<int>{1})) << "every word in the text";
  EXPECT_EQ(detail::help_search(file, "rolling"), (std::vector<int>{0, 1})) << "titles and link texts";
  // Every word has to be found: "cube" is in the first topic, but "nowhere" is in none.
  EXPECT_TRUE(detail::help_search(file, "cube nowhere").empty());
}

TEST(HelpFile, MalformedFilesAreRefusedAtTheFaultyLine)
{
  struct Case {
    std::string text;
    int line;
    const char* fault;
  };
  const std::string head = "%HELP 1\n%topic a A\n";
  // Topic names are compared without regard to case, so "A" repeats "a". A link or contents entry
  // to an unknown topic is reported where it stands, not at the end of the file, although its
  // topic could still have followed.
  const Case cases[] = {
      {"", 1, "not a help file"},
      {"%HELP 2\n%topic a A\n", 1, "not a help file"},
      {"%HELP 1\n", 1, "no topic"},
      {"%HELP 1\ntext first\n%topic a A\n", 2, "text outside a topic"},
      {"%HELP 1\n%keywords x\n%topic a A\n", 2, "keywords outside a topic"},
      {"%HELP 1\n%topic a\n", 2, "a name and a title"},
      {head + "%topic A Again\n", 3, "a second topic"},
      {head + "%picture x\n", 3, "an unknown line"},
      {head + "See {this|a\n", 3, "without its '}'"},
      {head + "See {this}.\n", 3, "a text and a topic"},
      {head + "See {|a}.\n", 3, "a text and a topic"},
      {head + "line\nSee {that|b}.\n", 4, "no topic of the name b"},
      {"%HELP 1\n%contents\n- a\n- b\n%topic a A\n", 4, "no topic of the name b"},
      {"%HELP 1\n%contents\n  - a\n%topic a A\n", 3, "deeper than a heading"},
      {"%HELP 1\n%contents\n+ H\n   - a\n%topic a A\n", 4, "odd number"},
      {"%HELP 1\n%contents\n* a\n%topic a A\n", 3, "\"+ heading\" or \"- topic\""},
  };
  for (const Case& c : cases) {
    const detail::HelpParse parse = help_parse(c.text);
    EXPECT_FALSE(parse.file.has_value()) << c.text;
    EXPECT_EQ(parse.line, c.line) << c.text;
    // Only a part of the message is compared, so its wording around that part may change.
    EXPECT_NE(parse.fault.find(c.fault), std::string::npos) << c.text << " -> " << parse.fault;
  }
}

// What the reader of a help file sees of a topic: its paragraphs' texts, links included.
std::string text_of(const detail::HelpTopic& topic)
{
  std::string text;
  for (const auto& paragraph : topic.paragraphs) {
    for (const detail::HelpRun& run : paragraph)
      text += run.text;
    text += '\n';
  }
  return text;
}

TEST(GameHelpFiles, ReadWholeWithEveryTopicInTheContentsAndTheBuildsOwnHelpMenu)
{
  struct Case {
    qgen::HelpBuild build;
    const char* help_item;
    const char* other_build_item;
  };
  const Case cases[] = {
      {qgen::HelpBuild::WIN32, "Help Topics (F1)", "Contents (F1)"},
      {qgen::HelpBuild::WIN16, "Contents (F1)", "Help Topics (F1)"},
  };
  for (const Case& c : cases) {
    const detail::HelpParse parse = help_parse(qgen::help_text(c.build));
    ASSERT_TRUE(parse.file.has_value()) << parse.line << ": " << parse.fault;
    const detail::HelpFile& file = *parse.file;
    for (const detail::HelpTopic& topic : file.topics) {
      // A topic counts as listed only if an entry names it directly; being linked from another
      // topic is not enough.
      const bool listed = std::any_of(file.contents.begin(), file.contents.end(),
                                      [&](const detail::HelpEntry& e) { return e.topic == topic.name; });
      EXPECT_TRUE(listed) << topic.name << " cannot be reached from the contents";
      EXPECT_FALSE(topic.keywords.empty()) << topic.name;
    }
    const std::string help_menu = text_of(file.topics[static_cast<size_t>(detail::help_topic_index(file, "help_menu"))]);
    // Both checks are needed: the first finds the build's own wording, the second makes sure the
    // other build's wording has not slipped in.
    EXPECT_NE(help_menu.find(c.help_item), std::string::npos) << help_menu;
    EXPECT_EQ(help_menu.find(c.other_build_item), std::string::npos) << help_menu;
    EXPECT_FALSE(detail::help_search(file, "Save Game As").empty());
  }
}

TEST_F(HelpTest, ContentsOpenATopicWhoseLinksLeadOnAndBackLeadsBack)
{
  ASSERT_TRUE(WinHelp(main, path.c_str(), HELP_CONTENTS, 0));
  test::HelpViewerShown viewer = shown();
  EXPECT_EQ(viewer.caption, "Sample Help");
  EXPECT_EQ(viewer.owner, main);
  EXPECT_FALSE(viewer.search_shown);
  // An empty topic name means that the contents are shown.
  EXPECT_EQ(viewer.topic, "");
  // A row shows the title of its topic, not the name used in the file: "rolling" appears as
  // "Rolling the Cube".
  EXPECT_EQ(viewer.rows, (std::vector<std::string>{"Playing", "Rolling the Cube", "Scoring", "Keys"}));
  EXPECT_EQ(GetFocus(), viewer.window) << "the viewer comes up active";
  EXPECT_TRUE(IsWindowEnabled(main)) << "the viewer is not modal";

  // Row 1 is the first topic, below the heading; the double click opens it.
  click_part(test::HelpViewerPart::LIST, 1, true);
  viewer = shown();
  EXPECT_EQ(viewer.topic, "rolling");
  EXPECT_EQ(viewer.links, (std::vector<std::string>{"Scoring", "the key list"}));

  // Links count from 0 in reading order, so 1 is "the key list", which leads to keys.
  click_part(test::HelpViewerPart::LINK, 1);
  EXPECT_EQ(shown().topic, "keys");
  click_part(test::HelpViewerPart::BACK);
  EXPECT_EQ(shown().topic, "rolling");

  // By keys alone: Tab to the first link, Enter follows it, Backspace goes back.
  test::press_key(VK_TAB);
  test::press_key(VK_RETURN);
  EXPECT_EQ(shown().topic, "scoring");
  test::press_key(VK_BACK);
  EXPECT_EQ(shown().topic, "rolling");
  click_part(test::HelpViewerPart::CONTENTS);
  EXPECT_EQ(shown().topic, "");

  ASSERT_TRUE(WinHelp(main, path.c_str(), HELP_QUIT, 0));
  EXPECT_FALSE(test::help_viewer().has_value());
  // The handle comes from the state read earlier, so it can still be tested after the viewer has
  // gone.
  EXPECT_FALSE(IsWindow(viewer.window));
}

TEST_F(HelpTest, TheViewerStepsAsideWhenTheProgramsWindowIsActivatedAndComesBackWithTheNextCall)
{
  ASSERT_TRUE(WinHelp(main, path.c_str(), HELP_CONTENTS, 0));
  const HWND viewer = shown().window;
  RECT over{};
  GetWindowRect(viewer, &over);
  RECT beside{};
  GetWindowRect(main, &beside);
  // The click below lands 2 pixels inside the main window's left edge. If the viewer reached that
  // far it would take the click itself, and the test would prove nothing.
  ASSERT_GT(over.left, beside.left + 4) << "room for a click into the main window beside the viewer";
  test::click({beside.left + 2, (over.top + over.bottom) / 2});
  test::pump_messages();
  EXPECT_EQ(GetActiveWindow(), main);
  // The viewer is hidden, not destroyed: the next call is expected to show the same handle again.
  EXPECT_FALSE(IsWindowVisible(viewer));

  ASSERT_TRUE(WinHelp(main, path.c_str(), HELP_FINDER, 0));
  EXPECT_EQ(shown().window, viewer) << "one viewer";
  EXPECT_TRUE(IsWindowVisible(viewer));
  EXPECT_EQ(GetActiveWindow(), viewer);
  EXPECT_TRUE(shown().search_shown);
}

TEST_F(HelpTest, TheFinderListsTheTopicsThatHoldTheTypedWords)
{
  ASSERT_TRUE(WinHelp(main, path.c_str(), HELP_FINDER, 0));
  test::HelpViewerShown viewer = shown();
  EXPECT_TRUE(viewer.search_shown);
  EXPECT_EQ(viewer.focus, test::HelpViewerPart::SEARCH);
  EXPECT_EQ(viewer.rows.size(), 4u) << "the contents until a word is typed";

  test::type_text("Tumble");
  viewer = shown();
  EXPECT_EQ(viewer.search, "Tumble");
  EXPECT_EQ(viewer.rows, (std::vector<std::string>{"Rolling the Cube"})) << "found by its keyword";
  // Three steps back leave "Tum", and the two letters typed next make "Tumxt".
  test::press_key(VK_BACK);
  test::press_key(VK_BACK);
  test::press_key(VK_BACK);
  test::type_text("xt");
  EXPECT_TRUE(shown().rows.empty()) << "no topic holds \"Tumxt\"";

  // Five steps back for the five letters of "Tumxt"; anything left over would be joined to the
  // next word.
  for (int i = 0; i < 5; ++i)
    test::press_key(VK_BACK);
  test::type_text("arrows");
  EXPECT_EQ(shown().rows, (std::vector<std::string>{"Keys"}));
  // Enter opens the topic found, with no need to leave the search field first.
  test::press_key(VK_RETURN);
  EXPECT_EQ(shown().topic, "keys");

  test::press_key(VK_ESCAPE);
  test::pump_messages();
  EXPECT_FALSE(test::help_viewer().has_value()) << "Esc closes the viewer";
}

TEST_F(HelpTest, ABareNameIsFoundBesideTheProgram)
{
  fs::rename(folder / "SAMPLE.HLP", folder / "QUIMBA95.HLP");
  // Only the folder of this path matters to the search; no program file is written there.
  test::set_module_file_name(windows_form((folder / "QUIMBALT.EXE").string()).c_str());
  ASSERT_TRUE(WinHelp(main, "QUIMBA95.HLP", HELP_FINDER, 0));
  EXPECT_EQ(shown().caption, "Sample Help");
  // Quitting needs no file name.
  EXPECT_TRUE(WinHelp(main, nullptr, HELP_QUIT, 0));
  EXPECT_FALSE(test::help_viewer().has_value());
}

TEST_F(HelpTest, AFileItCannotShowIsReportedByTheViewerAndGivesFalse)
{
  const auto [missing, missing_said] = help_with_box("NOSUCH.HLP");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing_said.find("Cannot open the help file NOSUCH.HLP"), std::string::npos) << missing_said;

  const std::string damaged = write("DAMAGED.HLP", "%HELP 1\n%topic a A\nSee {b|nowhere}.\n");
  const auto [bad, bad_said] = help_with_box(damaged);
  EXPECT_FALSE(bad);
  EXPECT_NE(bad_said.find("is damaged.\nLine 3: no topic of the name nowhere"), std::string::npos) << bad_said;

  EXPECT_FALSE(test::help_viewer().has_value());
  // The file is the good sample, so the refusal can only come from the command.
  EXPECT_FALSE(WinHelp(main, path.c_str(), 0x0101, 0)) << "a command the viewer does not know";
}
