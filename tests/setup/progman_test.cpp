// The layer's Program Manager: its command strings, and menu entries that mean what they were sent
// to mean whatever the names hold.
#include <fstream>
#include <sstream>

#include "dde_fixture.h"
#include "platform/files.h"
#include "platform/progman/commands.h"
#include "platform/progman/entries.h"
#include "tests/launcher/programs.h"

using progman::Command;

namespace {

struct ParseCase {
  const char* text;
  std::vector<std::vector<std::string>> commands; // name, then parameters; empty: refused
};

// Turns each command into one list, its name followed by its parameters, so that a parse can be
// compared with the expected lists by plain equality.
std::vector<std::vector<std::string>> flat(const std::vector<Command>& commands)
{
  std::vector<std::vector<std::string>> out;
  for (const Command& c : commands) {
    out.push_back({c.name});
    out.back().insert(out.back().end(), c.parameters.begin(), c.parameters.end());
  }
  return out;
}

std::string read(const std::filesystem::path& file)
{
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

} // namespace

// Quotes protect commas and parentheses: "Games (new), 2" stays one parameter. Blanks around
// commands and parameters are dropped. One bad command refuses the whole string, so the valid
// CreateGroup(x) before the faulty AddItem is not returned either.
TEST(ProgmanCommands, PlainOrQuotedParametersAndNothingThatCouldEndOneEarly)
{
  const std::vector<ParseCase> cases = {
    {"[CreateGroup(Quimbalt)]", {{"CreateGroup", "Quimbalt"}}},
    {"[AddItem(C:\\Q\\cd_qmbt.exe,Quimbalt)]", {{"AddItem", "C:\\Q\\cd_qmbt.exe", "Quimbalt"}}},
    {" [CreateGroup( \"Games (new), 2\" )]\n[ShowGroup(x, 1)] ",
     {{"CreateGroup", "Games (new), 2"}, {"ShowGroup", "x", "1"}}},
    {"[Reload]", {{"Reload"}}},
    {"[CreateGroup(Games (new))]", {}},
    {"[CreateGroup(a]", {}},
    {"[CreateGroup(a\"b)]", {}},
    {"[CreateGroup(\"a)]", {}},
    {"[AddItem(x,y)][", {}},
    {"[AddItem(x,y)]junk", {}},
    {"[CreateGroup(x)][AddItem(a]b,c)]", {}},
    {"", {}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = progman::parse_commands(c.text);
    // A refused parse has no value and is compared as an empty list, the form the cases use for
    // it.
    EXPECT_EQ(parsed ? flat(*parsed) : std::vector<std::vector<std::string>>{}, c.commands);
  }
}

// Uses the fixture's folders and logs but no DDE conversation: the tests call the progman
// functions directly.
class ProgmanEntriesTest : public DdeTest {};

TEST_F(ProgmanEntriesTest, AProgramWithShellAndFieldCodeCharactersRunsAsItselfFromAValidEntry)
{
  // Blanks, dollar sign, quotes, backticks and percent sign each mean something to a shell or in
  // an Exec line, so the path survives only if the entry escapes them all.
  const std::filesystem::path folder = root.path() / "we$ird \"dir\" `100%`";
  std::filesystem::create_directories(folder);
  std::filesystem::create_symlink(STAND_IN_PROGRAM, folder / "cd_qmbt.exe");
  // The command line names the file in upper case while the link is in lower case; the program
  // must be found all the same and started under its name on disk.
  const std::string command_line = win::windows_form((folder / "CD_QMBT.EXE").string());
  ASSERT_TRUE(progman::add_item("Quimbalt", command_line, "Quimbalt = \xBD; [fun]"));
  const std::filesystem::path entry = data / "applications" / progman::item_file_name("Quimbalt", "Quimbalt = \xBD; [fun]");
  EXPECT_TRUE(valid_desktop_entry(entry));
  // The title's single byte 0xBD must be written as the two bytes 0xC2 0xBD.
  EXPECT_NE(read(entry).find("Name=Quimbalt = \xC2\xBD; [fun]\n"), std::string::npos) << "in UTF-8";
  ASSERT_TRUE(run_desktop_entry(entry));
  ASSERT_EQ(started().size(), 1u);
  // The whole line is compared, because this path contains spaces itself.
  EXPECT_EQ(started()[0], (folder / "cd_qmbt.exe").string() + " -");
}

TEST_F(ProgmanEntriesTest, NamesWithControlCharactersAndItemsOfNoProgramAreRefused)
{
  const std::string launcher = launcher_copy();
  // launcher_copy has created the "install" folder, so it must run before this file is written.
  std::ofstream(root.path() / "install" / "notes.txt") << "text";
  const std::string not_runnable = win::windows_form((root.path() / "install" / "notes.txt").string());
  // A desktop entry holds one key per line, so a line break in a name would let the rest of it
  // pass as a key of its own.
  EXPECT_FALSE(progman::create_group("Line\nType=Link"));
  EXPECT_FALSE(progman::create_group(""));
  EXPECT_FALSE(progman::add_item("Quimbalt", launcher, "Title\rExec=x"));
  EXPECT_FALSE(progman::add_item("Quimbalt", "C:\\no\\such.exe", "Quimbalt"));
  // The file exists but is no program; being present is not enough.
  EXPECT_FALSE(progman::add_item("Quimbalt", not_runnable, "Quimbalt"));
  EXPECT_FALSE(progman::add_item("Quimbalt", "", "Quimbalt"));
  // Refusals must leave no files behind. The empty folder also means that the one group found
  // below comes from the accepted call.
  EXPECT_TRUE(files_in(data / "applications").empty());
  EXPECT_TRUE(files_in(data / "desktop-directories").empty());

  ASSERT_TRUE(progman::create_group("Spiele f\xFCr alle"));
  const auto groups = files_in(data / "desktop-directories");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_TRUE(valid_desktop_entry(groups[0]));
  EXPECT_NE(read(groups[0]).find("Name=Spiele f\xC3\xBCr alle\n"), std::string::npos);
}
