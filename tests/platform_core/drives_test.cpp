// Drive letters over the host's mounts and the CD folder setting; the reported Windows version.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/dirs.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/version.h"
#include "temp_folder.h"

using namespace win;

namespace {

class DrivesTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The settings file is looked for in the Windows directory, so this comes before the drives
    // are read again and keeps the user's own settings out.
    test::set_windows_directory(folder / "windows");
    test::reload_drives();
  }
  void TearDown() override
  {
    test::set_windows_directory("");
    test::set_windows_version(0, 0);
    test::set_mount_table("");
    test::reload_drives();
  }
  void write_layer_settings(const std::string& text) const
  {
    // The folder may not exist yet, and opening the stream would then fail. Each call replaces the
    // whole file, so earlier settings do not add up.
    std::filesystem::create_directories(folder.path() / "windows");
    std::ofstream(folder.path() / "windows" / "layer.ini") << text;
  }

  TempFolder folder;
};

} // namespace

TEST(MountTable, OpticalMountsAreRemoteDrivesRemovableOnesRemovableOthersNoDrive)
{
  // The mount table writes a space in a path as the octal escape \040, which must come back as a
  // space in the drive's folder.
  const char* table = "/dev/nvme0n1p2 / ext4 rw 0 0\n"
                      "proc /proc proc rw 0 0\n"
                      "/dev/sr0 /media/user/GAME\\040DISC iso9660 ro 0 0\n"
                      "/dev/sdb1 /media/user/STICK vfat rw 0 0\n"
                      "/dev/sda1 /home ext4 rw 0 0\n"
                      "/dev/sr1 /mnt/dvd udf ro 0 0\n"
                      "broken line\n";
  // Stands in for asking the host about a device, so the result does not depend on the machine.
  const auto removable = [](const std::string& device) { return device == "/dev/sdb1"; };
  const std::vector<detail::MountedDrive> drives = detail::drives_in_mount_table(table, removable);
  // Of seven lines three become drives: the iso9660 and udf mounts by their file system, and the
  // vfat one because its device is removable. The line that cannot be read is skipped without
  // ending the list.
  ASSERT_EQ(drives.size(), 3u);
  EXPECT_EQ(drives[0].folder, "/media/user/GAME DISC");
  EXPECT_EQ(drives[0].type, DRIVE_REMOTE);
  EXPECT_EQ(drives[1].folder, "/media/user/STICK");
  EXPECT_EQ(drives[1].type, DRIVE_REMOVABLE);
  EXPECT_EQ(drives[2].folder, "/mnt/dvd");
  EXPECT_EQ(drives[2].type, DRIVE_REMOTE);
}

TEST_F(DrivesTest, TheCdFolderSettingIsARemoteDriveThatNamesItsFilesAndPrograms)
{
  const std::filesystem::path cd = folder.path() / "cd";
  std::filesystem::create_directories(cd / "setup");
  std::ofstream(cd / "setup" / "SETUP.TXT") << "x";
  write_layer_settings("[Drives]\nCD Folder=" + cd.string() + "\n");
  test::reload_drives();
  // GetDriveType counts drives from zero, so A is 0 and C is 2.
  EXPECT_EQ(GetDriveType('C' - 'A'), DRIVE_FIXED);
  char letter = 0;
  // The letter is searched for, not assumed to be D, because the host's own mounts may have taken
  // letters first.
  for (int d = 'D' - 'A'; d < 26 && !letter; ++d) {
    if (GetDriveType(d) == DRIVE_REMOTE && detail::drive_root(static_cast<char>('A' + d)) == cd.string())
      letter = static_cast<char>('A' + d);
  }
  ASSERT_NE(letter, 0) << "the folder got a letter of its own";
  const std::string name = std::string(1, letter) + ":\\setup\\setup.txt";
  // The name is given in small letters and the file is SETUP.TXT: the result must carry the
  // spelling found on disk.
  EXPECT_EQ(host_path(name.c_str()), (cd / "setup" / "SETUP.TXT").string());
  EXPECT_EQ(windows_form((cd / "setup" / "prog").string()), std::string(1, letter) + ":\\setup\\prog")
    << "a file on the CD is named by the CD's letter";
  // A path on no other drive belongs to C, whose root is the host's root.
  EXPECT_EQ(windows_form("/usr/bin/env"), "C:\\usr\\bin\\env");
  // The numbers run from 0 to 25; those just outside give 0 and do not fail.
  EXPECT_EQ(GetDriveType(-1), 0u);
  EXPECT_EQ(GetDriveType(26), 0u);
}

TEST_F(DrivesTest, AMappedDriveNamesTheFilesBelowItAndALetterOfNothingHasNoType)
{
  test::map_drive('Q', (folder.path() / "q").string(), DRIVE_REMOVABLE);
  EXPECT_EQ(GetDriveType('Q' - 'A'), DRIVE_REMOVABLE);
  EXPECT_EQ(windows_form((folder.path() / "q").string()), "Q:\\");
  // The drive's folder must match whole path parts: "qq" begins with "q" but lies beside it, so it
  // is named through the parent folder.
  EXPECT_EQ(windows_form((folder.path() / "qq").string()), windows_form(folder.path().string()) + "\\qq")
    << "a folder whose name only begins like the drive's is not on it";
  test::map_drive('Q', "");
  EXPECT_EQ(GetDriveType('Q' - 'A'), 0u);
  EXPECT_EQ(host_path("Q:\\x"), "");
}

TEST_F(DrivesTest, ADriveThatAppearsLaterTakesAFreeLetterWhenOneIsAskedAboutAndNoLetterMoves)
{
  struct Case {
    const char* name;
    bool mounted; // else named by the CD folder setting
  };
  const std::filesystem::path mounts = folder.path() / "mounts";
  const std::filesystem::path first = folder.path() / "first";
  const std::filesystem::path later = folder.path() / "later";
  for (const Case& c : {Case{"a disc mounted", true}, Case{"a CD folder set", false}}) {
    SCOPED_TRACE(c.name);
    write_layer_settings("");
    // Opening without append empties the table, so each round starts with one disc whatever the
    // round before left.
    std::ofstream(mounts) << "/dev/sr0 " << first.string() << " iso9660 ro 0 0\n";
    test::set_mount_table(mounts.string());
    test::reload_drives();
    // D is the first letter after C, so the single disc gets it.
    ASSERT_EQ(detail::drive_root('D'), first.string());
    EXPECT_EQ(GetDriveType('E' - 'A'), 0u);

    if (c.mounted)
      std::ofstream(mounts, std::ios::app) << "/dev/sr1 " << later.string() << " udf ro 0 0\n";
    else
      write_layer_settings("[Drives]\nCD Folder=" + later.string() + "\n");
    // There is no reload between the change and this call: asking about a letter that has no drive
    // is what makes the layer look again.
    EXPECT_EQ(GetDriveType('E' - 'A'), DRIVE_REMOTE);
    EXPECT_EQ(detail::drive_root('E'), later.string());

    // Both discs are now gone from the table. The question about F makes the layer look again, and
    // even then D must keep its folder and type.
    std::ofstream(mounts) << "";
    EXPECT_EQ(host_path("F:\\x"), "") << "a letter of nothing stays so";
    EXPECT_EQ(detail::drive_root('D'), first.string()) << "the drive of a disc taken out keeps its letter";
    EXPECT_EQ(GetDriveType('D' - 'A'), DRIVE_REMOTE);
  }
}

TEST_F(DrivesTest, TheVersionIsWindows310UnlessTheSettingOrATestSaysOtherwise)
{
  // The low byte holds the major number and the next one the minor: 0x0A03 reads as 3 and 10.
  const auto version = [] { return std::pair<int, int>(GetVersion() & 0xFF, (GetVersion() >> 8) & 0xFF); };
  EXPECT_EQ(version(), std::make_pair(3, 10));
  // The setting takes effect without reloading the drives.
  write_layer_settings("[Version]\nWindows=3.95\n");
  EXPECT_EQ(version(), std::make_pair(3, 95));
  // A value that is no version counts as no setting, so 3.10 comes back.
  write_layer_settings("[Version]\nWindows=banana\n");
  EXPECT_EQ(version(), std::make_pair(3, 10));
  test::set_windows_version(4, 0);
  EXPECT_EQ(version(), std::make_pair(4, 0));
}
