// Windows-style paths over a real host folder, file handles, and the data paths
// built below the program directory with and without the CD file-name mapping.
#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "files/paths.h"
#include "game_dir.h"
#include "files/paths_impl.h"
#include "platform/files.h"
#include "win16/flavour.h"

namespace {

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

// Works on a small tree whose names mix upper and lower case, so that Windows spellings have to be
// matched against differing host names.
class HostPathTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    dir.write("Art/Win/Sun_1.LBM", bytes_of("sun"));
    dir.write("Art/texture.lbm", bytes_of("sheet"));
    dir.write("QLVRL/first.qlv", bytes_of("first"));
    dir.write("both/x.txt", bytes_of("lower"));
    // Differs from the file before it only in case, so the pair needs a host file system that
    // distinguishes case.
    dir.write("both/X.TXT", bytes_of("upper"));
  }

  std::string relative(const std::string& host) const
  {
    const std::string root = dir.drive().string();
    // rfind with position 0 tests for the root as a prefix. A path elsewhere gets the "outside:"
    // mark, so it cannot pass for an expected one, and the drive itself becomes the empty string.
    return host.rfind(root, 0) == 0 ? host.substr(root.size()) : "outside:" + host;
  }

  GameDir dir;
};

TEST_F(HostPathTest, ComponentsMatchIgnoringCaseWhenTheExactNameIsMissing)
{
  struct Case {
    const char* windows;
    const char* host;
  };
  // Below a folder that does not exist there is nothing to match, so "art" keeps its spelling
  // after "Missing". A ".." leads back to an existing folder, and matching resumes there. For
  // x.TXT neither file is exact, and X.TXT wins because 'X' sorts before 'x' in byte order.
  const Case cases[] = {
    {"D:\\GAME\\Art\\Win\\Sun_1.LBM", "/GAME/Art/Win/Sun_1.LBM"},
    {"D:\\GAME\\art\\win\\SUN_1.lbm", "/GAME/Art/Win/Sun_1.LBM"},
    {"d:\\game\\ART\\TEXTURE.LBM", "/GAME/Art/texture.lbm"},
    {"D:/GAME/qlvrl/FIRST.QLV", "/GAME/QLVRL/first.qlv"},
    {"D:\\GAME\\\\art\\.\\win\\..\\texture.lbm", "/GAME/Art/texture.lbm"},
    {"D:\\..\\..\\GAME\\QLVRL\\first.qlv", "/GAME/QLVRL/first.qlv"},  // ".." stops at the drive's root
    {"D:\\GAME\\both\\x.txt", "/GAME/both/x.txt"},                   // an exact name wins
    {"D:\\GAME\\both\\X.TXT", "/GAME/both/X.TXT"},
    {"D:\\GAME\\both\\x.TXT", "/GAME/both/X.TXT"},                   // of two matches, the first in byte order
    {"D:\\GAME\\art\\New.lbm", "/GAME/Art/New.lbm"},                 // a new file keeps its own name
    {"D:\\GAME\\Missing\\art\\x.lbm", "/GAME/Missing/art/x.lbm"},
    {"D:\\GAME\\Missing\\..\\ART\\TEXTURE.LBM", "/GAME/Art/texture.lbm"},
    {"D:", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windows);
    EXPECT_EQ(relative(win::host_path(c.windows)), c.host);
  }
}

TEST_F(HostPathTest, DrivesRootsAndRelativePaths)
{
  // Goes through the real host root, so the test relies on /etc/passwd being there to be matched
  // in lower case.
  EXPECT_EQ(win::host_path("\\ETC\\PASSWD"), "/etc/passwd");  // no drive: C:, the host root
  EXPECT_EQ(win::host_path("C:\\etc"), "/etc");
  EXPECT_EQ(win::host_path("Q:\\GAME\\x"), "");                  // a drive nothing is mapped to
  EXPECT_EQ(win::host_path("win\\x.lbm"), "win/x.lbm");          // below the current directory
}

TEST_F(HostPathTest, AttributesTellFilesFoldersAndNothing)
{
  EXPECT_EQ(win::GetFileAttributes("D:\\GAME\\ART\\TEXTURE.LBM"), win::FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(win::GetFileAttributes("D:\\GAME\\art"), win::FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(win::GetFileAttributes("D:\\GAME\\art\\none.lbm"), win::INVALID_FILE_ATTRIBUTES);
  // A drive without a mapping gives the same answer as a missing file, so callers cannot tell the
  // two apart.
  EXPECT_EQ(win::GetFileAttributes("Q:\\GAME"), win::INVALID_FILE_ATTRIBUTES);
}

TEST_F(HostPathTest, ReadHandlesReadSeekAndStopAtTheEnd)
{
  EXPECT_EQ(win::_lopen("D:\\GAME\\art\\none.lbm", win::OF_READ), win::HFILE_ERROR);
  EXPECT_EQ(win::_lopen("D:\\GAME\\art", win::OF_READ), win::HFILE_ERROR);

  const win::HFILE file = win::_lopen("D:\\GAME\\QLVRL\\FIRST.QLV", win::OF_READ);
  ASSERT_NE(file, win::HFILE_ERROR);
  // A seek returns the new position, so seeking to the end yields the file's length: 5 for
  // "first".
  EXPECT_EQ(win::_llseek(file, 0, win::FILE_END), 5);
  EXPECT_EQ(win::_llseek(file, 1, win::FILE_BEGIN), 1);
  // Zeroed so that the 4 bytes read from offset 1 end in a null for the string comparison; the
  // read itself is not relied on to add one.
  char buffer[16] = {};
  EXPECT_EQ(win::_lread(file, buffer, sizeof buffer), 4u);
  EXPECT_STREQ(buffer, "irst");
  EXPECT_EQ(win::_lread(file, buffer, sizeof buffer), 0u);
  EXPECT_EQ(win::_lwrite(file, "x", 1), 0u);  // a read handle writes nothing
  EXPECT_EQ(win::_lclose(file), 0);
  // A handle is dead after its first close: a second close reports an error, while a read from it
  // just returns 0, the same as at the end of a file.
  EXPECT_EQ(win::_lclose(file), win::HFILE_ERROR);
  EXPECT_EQ(win::_lread(file, buffer, 1), 0u);
}

TEST_F(HostPathTest, CreatedFileReplacesTheOldOneOnlyWhenClosed)
{
  const std::filesystem::path target = dir.host("Art/texture.lbm");
  // The spelling differs from the file on disk, yet the new content has to replace texture.lbm and
  // not land in a second file beside it.
  const win::HFILE file = win::_lcreat("D:\\GAME\\ART\\Texture.lbm", 0);
  ASSERT_NE(file, win::HFILE_ERROR);
  EXPECT_EQ(win::_lwrite(file, "new sheet", 9), 9u);
  EXPECT_EQ(read_host_file(target), bytes_of("sheet"));  // the old file stands while writing

  EXPECT_EQ(win::_lclose(file), 0);
  EXPECT_EQ(read_host_file(target), bytes_of("new sheet"));
  // The two entries are the folder Win and texture.lbm.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.parent_path()), {}), 2);  // no temporary left
}

TEST_F(HostPathTest, CreatedFileThatCannotBePutInPlaceLeavesNoTrace)
{
  dir.write("blocked/inside/keep.txt", bytes_of("keep"));
  // Creating and writing both succeed although the target is a folder. The failure appears only at
  // _lclose, so a writer has to check that result to know whether the file was stored.
  const win::HFILE file = win::_lcreat("D:\\GAME\\blocked\\inside", 0);  // a folder stands in the way
  ASSERT_NE(file, win::HFILE_ERROR);
  EXPECT_EQ(win::_lwrite(file, "data", 4), 4u);
  EXPECT_EQ(win::_lclose(file), win::HFILE_ERROR);
  EXPECT_EQ(read_host_file(dir.host("blocked/inside/keep.txt")), bytes_of("keep"));
  // The one entry is the folder that was in the way; the data written has been dropped with its
  // temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.host("blocked")), {}), 1);
  EXPECT_EQ(win::_lcreat("D:\\GAME\\no such folder\\x.txt", 0), win::HFILE_ERROR);
}

TEST_F(HostPathTest, DeleteRemovesOneFile)
{
  EXPECT_EQ(win::DeleteFile("D:\\GAME\\qlvrl\\first.QLV"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.host("QLVRL/first.qlv")));
  EXPECT_EQ(win::DeleteFile("D:\\GAME\\qlvrl\\first.QLV"), 0);
}

TEST(ModuleFileName, ReportsTheRunningProgramInWindowsForm)
{
  char name[260];
  const uint32_t n = win::GetModuleFileName(nullptr, name, sizeof name);
  ASSERT_GT(n, 3u);
  // The host root is drive C:, so the running program's absolute path starts there.
  EXPECT_EQ(std::string(name, 3), "C:\\");
  EXPECT_EQ(std::strchr(name, '/'), nullptr);
  EXPECT_NE(std::string(name).find("files_tests"), std::string::npos);
}

TEST(ModuleFileName, CutsToTheBufferAndSaysSo)
{
  win::test::set_module_file_name("D:\\GAME\\QUIMBALT.EXE");
  char name[8];
  // Seven characters and the terminating null fill the buffer. A result equal to the buffer size
  // marks the cut; a name that fits returns its length without the null, 20 for the full name
  // below.
  EXPECT_EQ(win::GetModuleFileName(nullptr, name, sizeof name), 8u);
  EXPECT_STREQ(name, "D:\\GAME");
  char whole[64];
  EXPECT_EQ(win::GetModuleFileName(nullptr, whole, sizeof whole), 20u);
  EXPECT_STREQ(whole, "D:\\GAME\\QUIMBALT.EXE");
  // The name holds beyond this test, so it is cleared again; the test of the running program's
  // name depends on that.
  win::test::set_module_file_name(nullptr);
}

// Builds data paths below the program directory of a GameDir, whose folder starts out with the
// title loop under its own name.
class DataPathTest : public ::testing::Test {
protected:
  std::string build(const char* subdirectory, const char* name) { return path_build(subdirectory, name); }
  GameDir dir;
};

TEST_F(DataPathTest, ACdThatCarriesTheTitleLoopRunsUnmapped)
{
  if constexpr (BUILD_16)
    GTEST_SKIP() << "the 16-bit build maps every name without looking for the title loop";
  EXPECT_EQ(path_mapping_on(), 0);
  EXPECT_STREQ(path_module_directory(), "D:\\GAME");
  EXPECT_EQ(build("\\rloops", "!102RHYT.WAV"), "D:\\GAME\\rloops\\!102RHYT.WAV");
  EXPECT_EQ(build("\\art", "win\\SUN-1.LBM"), "D:\\GAME\\art\\win\\SUN-1.LBM");
  // An empty subdirectory gives a single backslash before the name, and the trailing one in the
  // next call is not doubled.
  EXPECT_EQ(build("", "QUIMBALT.BVW"), "D:\\GAME\\QUIMBALT.BVW");
  EXPECT_EQ(build("\\art\\", "texture.lbm"), "D:\\GAME\\art\\texture.lbm");
}

TEST_F(DataPathTest, ACdWithMappedNamesMapsOnlyTheFileName)
{
  std::filesystem::remove(dir.host("rloops/!102RHYT.WAV"));
  dir.write("rloops/X102RHYT.WAV", bytes_of("loop"));
  // Comes after the change of files, so that the mapping state checked next belongs to a folder
  // without the title loop.
  dir.set_program("D:\\GAME\\QUIMBALT.EXE");
  EXPECT_EQ(path_mapping_on(), 1);
  EXPECT_EQ(build("\\rloops", "!102RHYT.WAV"), "D:\\GAME\\rloops\\X102RHYT.WAV");
  EXPECT_EQ(build("\\art", "win\\SUN-1.LBM"), "D:\\GAME\\art\\win\\SUN_1.LBM");

  std::filesystem::create_directories(dir.drive() / "MY-GAME!" / "rloops");
  dir.set_program("D:\\MY-GAME!\\QUIMBALT.EXE");
  EXPECT_EQ(path_mapping_on(), 1);
  // '-' becomes '_' and '!' becomes 'X', but only after the last backslash. The program directory,
  // the subdirectory and the folder within the name hold the same characters and keep them.
  EXPECT_EQ(build("\\a-b!", "win\\A-B!.LBM"), "D:\\MY-GAME!\\a-b!\\win\\A_BX.LBM");
}

TEST_F(DataPathTest, TheMappingTestFindsTheTitleLoopIgnoringCase)
{
  if constexpr (BUILD_16)
    GTEST_SKIP() << "the 16-bit build maps every name without looking for the title loop";
  // Removes the folder first, so that the differently cased one is the only candidate on a host
  // that distinguishes case.
  std::filesystem::remove_all(dir.host("rloops"));
  dir.write("RLOOPS/!102rhyt.wav", bytes_of("loop"));
  dir.set_program("D:\\GAME\\QUIMBALT.EXE");
  EXPECT_EQ(path_mapping_on(), 0);
}

TEST_F(DataPathTest, OnlyThe32BitBuildFindsATitleLoopUnderItsOwnName)
{
  std::filesystem::remove_all(dir.drive() / "GAME" / "rloops");
  std::filesystem::create_directories(dir.drive() / "GAME" / "rloops");
  std::ofstream(dir.drive() / "GAME" / "rloops" / "!102RHYT.WAV") << "loop";
  dir.set_program("D:\\GAME\\QUIMBALT.EXE");
  const std::string loop = build("\\rloops", "!102RHYT.WAV");
  // With mapping fixed on, the 16-bit build asks for X102RHYT.WAV, which is not in the folder, so
  // the path is well formed but leads to no file.
  if constexpr (BUILD_16) {
    EXPECT_EQ(loop, "D:\\GAME\\rloops\\X102RHYT.WAV");
    EXPECT_EQ(win::GetFileAttributes(loop.c_str()), win::INVALID_FILE_ATTRIBUTES);
  }
  else {
    EXPECT_EQ(loop, "D:\\GAME\\rloops\\!102RHYT.WAV");
    EXPECT_NE(win::GetFileAttributes(loop.c_str()), win::INVALID_FILE_ATTRIBUTES);
  }
}

TEST_F(DataPathTest, ProgramDirectoryFromTheProgramFileName)
{
  struct Case {
    const char* program;
    const char* directory;
    const char* texture;
  };
  // The directory is what stands before the last backslash, without the backslash itself;
  // path_build puts one in, which is why "D:" still gives "D:\\art".
  const Case cases[] = {
    {"D:\\GAME\\QUIMBALT.EXE", "D:\\GAME", "D:\\GAME\\art\\texture.lbm"},
    {"D:\\QUIMBALT.EXE", "D:", "D:\\art\\texture.lbm"},           // the root of a drive
    {"D:QUIMBALT.EXE", "D:", "D:\\art\\texture.lbm"},             // no backslash: cut after the colon
    {"", "", "\\art\\texture.lbm"},                                // no name: the current drive's root
    {"\\QUIMBALT.EXE", "\\QUIMBALT.EXE", "\\QUIMBALT.EXE\\art\\texture.lbm"},  // index 0 is never looked at
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    dir.set_program(c.program);
    EXPECT_STREQ(path_module_directory(), c.directory);
    EXPECT_EQ(build("\\art", "texture.lbm"), c.texture);
  }
}

TEST_F(DataPathTest, ALongProgramNameIsCutTo259Characters)
{
  const std::string program = "D:\\" + std::string(300, 'g') + "\\QUIMBALT.EXE";
  dir.set_program(program.c_str());
  // The cut keeps "D:\\" and 256 of the g's, so the last backslash left is the one at index 2 and
  // the directory shrinks to the drive.
  EXPECT_STREQ(path_module_directory(), "D:");  // the backslash before the name lies beyond the cut
}

TEST_F(DataPathTest, APathThatWouldNotFitComesBackEmpty)
{
  // One byte of the buffer goes to the terminating null and 8 to the program directory with its
  // backslash. The name fills the rest exactly, and one more character gives an empty string
  // instead of a shortened path.
  const std::string fits(PATH_BUFFER_BYTES - 1 - std::strlen("D:\\GAME\\"), 'n');
  EXPECT_EQ(build("", fits.c_str()).size(), static_cast<size_t>(PATH_BUFFER_BYTES - 1));
  EXPECT_EQ(build("", (fits + "n").c_str()), "");
}

} // namespace
