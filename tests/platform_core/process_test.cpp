// WinExec: which file runs, that no shell reads the command line, and the show command it gets.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>

#include "platform/dirs.h"
#include "platform/files.h"
#include "platform/process.h"
#include "temp_folder.h"

using namespace win;

namespace {

// Runs real host processes and looks at the log that the recording program leaves. A start adds a
// line with the program's host path and the show command, and the lines of several starts in one
// test follow each other. The variable with the log's path is set before a test's first start and
// removed afterwards.
class WinExecTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    std::filesystem::create_directories(folder.path() / "bin");
    setenv("QUIMBALT_TEST_STARTED_LOG", (folder.path() / "started.log").c_str(), 1);
  }
  void TearDown() override { unsetenv("QUIMBALT_TEST_STARTED_LOG"); }

  // A link to the recording program under the given name below the folder.
  std::string program(const std::string& name) const
  {
    const std::filesystem::path path = folder.path() / "bin" / name;
    std::filesystem::create_symlink(STAND_IN_PROGRAM, path);
    return path.string();
  }
  std::string started() const { return folder.read("started.log"); }

  TempFolder folder;
};

} // namespace

TEST_F(WinExecTest, AProgramNamedWithOrWithoutExeRunsWithTheShowCommand)
{
  const std::string game = program("quimbalt");
  // A result of 32 or more means that the program was started; the smaller ones are error codes.
  EXPECT_GE(WinExec((windows_form(folder / "bin") + "\\QUIMBALT.EXE").c_str(), 9), 32u);
  EXPECT_EQ(started(), game + " 9\n") << "the host's program without the ending, found in any case";
  const std::string launcher = program("cd_qmbt.exe");
  EXPECT_GE(WinExec(windows_form(launcher).c_str(), 1), 32u);
  EXPECT_EQ(started(), game + " 9\n" + launcher + " 1\n");
}

TEST_F(WinExecTest, NoShellReadsTheCommandLineAndMissingProgramsAreNotFound)
{
  program("game");
  const std::string marker = folder / "marker";
  // A shell would create the marker from the first three lines. The second one begins with a
  // program that exists, yet even that is not started, and the last names a folder instead of a
  // program.
  for (const std::string& line : {windows_form(folder / "bin") + "\\game; touch " + marker,
                                  windows_form(folder / "bin") + "\\game $(touch " + marker + ")",
                                  std::string("touch ") + marker, windows_form(folder / "bin")}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(WinExec(line.c_str(), 1), 2u);
  }
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_TRUE(started().empty());
  EXPECT_EQ(WinExec("", 1), 2u);
  EXPECT_EQ(WinExec(nullptr, 1), 2u);
}

TEST_F(WinExecTest, ABareNameIsLookedForInTheProgramsFolderAndOnThePath)
{
  const std::string tool = program("qtool");
  const char* old_path = std::getenv("PATH");
  // Copied before PATH is changed, as setenv may invalidate the pointer that getenv returned.
  const std::string saved = old_path ? old_path : "";
  // The relative entry comes first, so the search has to get past it to reach the folder.
  setenv("PATH", ("relative/bin:" + (folder / "bin")).c_str(), 1);
  EXPECT_GE(WinExec("QTOOL", 5), 32u);
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(started(), tool + " 5\n");
  // The same name fails once PATH is restored, which proves that the start above came from the
  // changed PATH.
  EXPECT_EQ(WinExec("QTOOL", 5), 2u);
}

TEST_F(WinExecTest, AFileThatCannotRunIsRefusedAndACreatedProgramCanRun)
{
  std::ofstream(folder / "bin/data.exe") << "not a program";
  // The file is found but is no program, so the result is 11 and not the 2 of a missing file.
  EXPECT_EQ(WinExec(windows_form(folder / "bin/data.exe").c_str(), 1), 11u);
  std::ifstream in(STAND_IN_PROGRAM, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string copy = windows_form(folder / "bin") + "\\COPY.EXE";
  // Nothing here sets an execute permission afterwards, so the file that _lcreat makes has to be
  // runnable as it is.
  const HFILE file = _lcreat(copy.c_str(), 0);
  ASSERT_NE(file, HFILE_ERROR);
  ASSERT_EQ(_lwrite(file, bytes.data(), static_cast<uint32_t>(bytes.size())), bytes.size());
  // Closed before the start, as a host may refuse to run a file that is still open for writing.
  ASSERT_EQ(_lclose(file), 0);
  EXPECT_GE(WinExec(copy.c_str(), 9), 32u);
  EXPECT_EQ(started(), host_path(copy.c_str()) + " 9\n");
}
