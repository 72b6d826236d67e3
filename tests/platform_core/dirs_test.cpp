/*
 * Checks where the Windows directory and the default install directory lie, that asking for them
 * creates them, and how their paths are returned in a caller's buffer. The tests steer the folders
 * either through environment variables, put back by ScopedEnv, or through the layer's test hooks,
 * which they set back at their end. Temporary folders keep the user's own directories out of it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dirs.h"
#include "temp_folder.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const std::string& value) : name_(name)
  {
    // The old value is copied before setenv runs, since the pointer from getenv need not stay
    // valid after the environment changes.
    if (const char* old = std::getenv(name))
      old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
  const char* name_;
  std::string old_;
};

using FolderGetter = uint32_t (*)(char*, uint32_t);

struct FolderCase {
  const char* what;
  FolderGetter get;
  const char* variable;
  // The place under HOME that is used when the variable gives no usable folder.
  const char* below_home;
};

const FolderCase FOLDERS[] = {
    {"Windows directory", win::GetWindowsDirectory, "XDG_CONFIG_HOME", ".config"},
    {"default install directory", win::default_install_directory, "XDG_DATA_HOME", ".local/share"},
};

TEST(Dirs, FoldersFollowTheXdgVariablesAndAreCreated)
{
  for (const FolderCase& c : FOLDERS) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    ScopedEnv home("HOME", (folder.path() / "home").string());
    char buffer[300];
    {
      // The two trailing slashes must not show in the result, which is the folder followed by a
      // single separator and "quimbalt".
      ScopedEnv xdg(c.variable, (folder.path() / "xdg").string() + "//");
      const std::string expected = on_drive_c(folder.path() / "xdg" / "quimbalt");
      // On success the returned length leaves out the terminator.
      EXPECT_EQ(c.get(buffer, sizeof buffer), expected.size());
      EXPECT_EQ(buffer, expected);
      EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "xdg" / "quimbalt"));
    }
    {
      // A relative path in the variable is passed over, and the folder falls back to its place
      // under HOME.
      ScopedEnv relative(c.variable, "relative/ignored");
      const std::string expected = on_drive_c(folder.path() / "home" / c.below_home / "quimbalt");
      EXPECT_EQ(c.get(buffer, sizeof buffer), expected.size());
      EXPECT_EQ(buffer, expected);
      EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "home" / c.below_home / "quimbalt"));
    }
  }
}

TEST(Dirs, SmallBufferGetsTheSizeItNeeds)
{
  TempFolder folder;
  win::test::set_windows_directory(folder.path().string());
  const std::string expected = on_drive_c(folder.path());
  char small[4] = "abc";
  // When the buffer is too small the result counts the terminator as well, so a caller can
  // allocate exactly that much. A result below the buffer's size therefore means success.
  EXPECT_EQ(win::GetWindowsDirectory(small, sizeof small), expected.size() + 1);
  // The old "abc" is replaced by an empty string: the path is not cut to fit.
  EXPECT_STREQ(small, "");
  EXPECT_EQ(win::GetWindowsDirectory(nullptr, 0), expected.size() + 1);
  win::test::set_windows_directory("");
}

TEST(Dirs, TestHooksPointTheFoldersElsewhere)
{
  TempFolder folder;
  win::test::set_windows_directory((folder.path() / "windows").string());
  // Given with a trailing slash on purpose, to see it removed from the returned path.
  win::test::set_default_install_directory((folder.path() / "install/").string());
  char buffer[300];
  win::GetWindowsDirectory(buffer, sizeof buffer);
  EXPECT_EQ(buffer, on_drive_c(folder.path() / "windows"));
  win::default_install_directory(buffer, sizeof buffer);
  EXPECT_EQ(buffer, on_drive_c(folder.path() / "install")) << "no trailing backslash";
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "install"));
  win::test::set_windows_directory("");
  win::test::set_default_install_directory("");
}

} // namespace
