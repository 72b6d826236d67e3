/*
 * Checks the listing of files by wildcard pattern against a temporary folder filled anew for each
 * test. The names there differ in case, extension and length, and include a hidden file and a
 * folder, so that each pattern has something to leave out. Paths are given both in the host's form
 * and in Windows form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dir_list.h"
#include "temp_folder.h"

namespace {

using Names = std::vector<std::string>;

class DirList : public ::testing::Test {
protected:
  void SetUp() override
  {
    for (const char* name : {"B.QLV", "a.qlv", "c.Qlv", "x.qlv", "X.QLV", "notes.txt", "d.qlvx", ".hidden.qlv", "ab.qlv"})
      folder.write(name, "");
    // A folder whose name matches the patterns: it must not turn up among the files.
    std::filesystem::create_directory(folder.path() / "sub.qlv");
  }
  // The folder in Windows form, its own name in capitals.
  std::string windows_folder() const
  {
    // Only the last part is put in capitals, so the folder is found only if its name is matched
    // without regard to case.
    std::string name = folder.path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return on_drive_c(folder.path().parent_path() / name);
  }
  TempFolder folder;
};

TEST_F(DirList, ListsMatchingFilesSortedWhateverTheirCase)
{
  struct Case {
    const char* pattern;
    Names names;
  };
  // Names sort without regard to case, and of two that differ in nothing else the capitals come
  // first: X.QLV before x.qlv. "?" stands for one character, so ab.qlv drops out; d.qlvx needs the
  // trailing star.
  const Case cases[] = {
      {"*.QLV", {"a.qlv", "ab.qlv", "B.QLV", "c.Qlv", "X.QLV", "x.qlv"}},
      {"*.qlv", {"a.qlv", "ab.qlv", "B.QLV", "c.Qlv", "X.QLV", "x.qlv"}},
      {"?.qlv", {"a.qlv", "B.QLV", "c.Qlv", "X.QLV", "x.qlv"}},
      {"a*", {"a.qlv", "ab.qlv"}},
      {"*.qlv*", {"a.qlv", "ab.qlv", "B.QLV", "c.Qlv", "d.qlvx", "X.QLV", "x.qlv"}},
      {"NOTES.TXT", {"notes.txt"}},
      {"*.lbm", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(win::dir_list_files(folder.path().string() + "/" + c.pattern), c.names);
  }
}

TEST_F(DirList, ResolvesAWindowsStyleFolder)
{
  EXPECT_EQ(win::dir_list_files(windows_folder() + "\\*.txt"), Names{"notes.txt"});
}

TEST_F(DirList, MissingFolderListsNothing)
{
  EXPECT_EQ(win::dir_list_files(folder.path().string() + "/absent/*.qlv"), Names{});
  // A plain file in the folder's place gives an empty list too, not an error.
  EXPECT_EQ(win::dir_list_files(folder.path().string() + "/notes.txt/*.qlv"), Names{});
}

} // namespace
