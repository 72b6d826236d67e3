/*
 * Reads and writes settings files through the profile calls and compares the results with tables
 * of cases. The read table runs each key through both the text and the number call on one sample
 * file, while the write table compares the whole file byte for byte before and after one call. The
 * remaining tests cover a round trip, a file named without a folder, and writes that fail. They
 * work on real files in a temporary folder of their own; the Windows directory is program-wide
 * state, which the one test that sets it puts back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "platform/dirs.h"
#include "platform/profile.h"
#include "temp_folder.h"

namespace {

// The lines differ in blanks, signs, quotes and comments, so that each parsing rule has a key of
// its own. "Options" is also the tail of "Quimbalt Options", which checks that section names are
// compared whole.
const char* const SETTINGS = "; written by hand\n"
                             "[Quimbalt Options]\n"
                             "Sound Status=2\n"
                             "  Mouse Sensitivity  =  15  \n"
                             "Negative=-42\n"
                             "Plus=+7\n"
                             "Word=abc\n"
                             "Mixed=12abc\n"
                             "Empty=\n"
                             "Quoted=\"  padded  \"\n"
                             "Title=The Moon Garden\n"
                             "; Commented=5\n"
                             "[ Options ]\n"
                             "Install Directory=C:\\GAMES\\QUIMBALT\n";

// One key read twice, as text and as a number. A number of 99 means that the fallback was used,
// and 0 that a value was there but began with no digits.
struct ReadCase {
  const char* what;
  const char* section;
  const char* key;
  const char* fallback; // for the text; the number's fallback is always 99
  // Room for the characters and the closing zero: a size of 9 cuts "The Moon Garden" to the 8
  // characters of "The Moon".
  uint32_t size;
  const char* text;
  // Characters stored, without the closing zero.
  uint32_t count;
  int number;
};

// An empty value counts as present for the text, which is "" and not the fallback "x", but as
// missing for the number, which is 99. The text fallback is treated like a value in two ways:
// "dflt  " loses its trailing blanks, and "fallback" in a buffer of 4 becomes "fal" with a count
// of 3.
const ReadCase READS[] = {
    {"section and key in another case", "quimbalt OPTIONS", "sound status", "x", 80, "2", 1, 2},
    {"blanks around key and value", "Quimbalt Options", "Mouse Sensitivity", "x", 80, "15", 2, 15},
    {"negative number", "Quimbalt Options", "Negative", "x", 80, "-42", 3, -42},
    {"plus sign", "Quimbalt Options", "Plus", "x", 80, "+7", 2, 7},
    {"no digits", "Quimbalt Options", "Word", "x", 80, "abc", 3, 0},
    {"digits then text", "Quimbalt Options", "Mixed", "x", 80, "12abc", 5, 12},
    {"empty value", "Quimbalt Options", "Empty", "x", 80, "", 0, 99},
    {"quotes removed, blanks inside kept", "Quimbalt Options", "Quoted", "x", 80, "  padded  ", 10, 0},
    {"cut to the buffer", "Quimbalt Options", "Title", "x", 9, "The Moon", 8, 0},
    {"buffer of one", "Quimbalt Options", "Title", "x", 1, "", 0, 0},
    {"missing key", "Quimbalt Options", "Textured Cube", "dflt  ", 80, "dflt", 4, 99},
    {"missing key, fallback cut", "Quimbalt Options", "Textured Cube", "fallback", 4, "fal", 3, 99},
    {"missing key, null fallback", "Quimbalt Options", "Textured Cube", nullptr, 80, "", 0, 99},
    {"a commented key is missing", "Quimbalt Options", "Commented", "x", 80, "x", 1, 99},
    {"key of another section", "Options", "Sound Status", "x", 80, "x", 1, 99},
    {"blanks inside the brackets", "options", "install directory", "x", 260, "C:\\GAMES\\QUIMBALT", 17, 0},
    {"missing section", "Window", "Maximized", "x", 80, "x", 1, 99},
};

TEST(Profile, ReadsAsWindowsDoes)
{
  TempFolder folder;
  folder.write("Quimbalt.ini", SETTINGS);
  const std::string file = folder / "Quimbalt.ini";
  for (const ReadCase& c : READS) {
    SCOPED_TRACE(c.what);
    // Filled with '#' so that a missing closing zero or an untouched buffer shows in the
    // comparison below. With a size of 1 the zero is all that fits.
    std::vector<char> buffer(c.size, '#');
    EXPECT_EQ(win::GetPrivateProfileString(c.section, c.key, c.fallback, buffer.data(), c.size, file.c_str()), c.count);
    EXPECT_STREQ(buffer.data(), c.text);
    EXPECT_EQ(win::GetPrivateProfileInt(c.section, c.key, 99, file.c_str()), c.number);
  }
}

TEST(Profile, MissingFileGivesTheFallbacks)
{
  TempFolder folder;
  const std::string file = folder / "absent.ini";
  char buffer[16] = "#";
  // The fallback has 14 characters and fits whole with its zero into the 16 bytes.
  EXPECT_EQ(win::GetPrivateProfileString("Options", "Executable", "quimbalt\\Q.exe", buffer, sizeof buffer, file.c_str()),
            14u);
  EXPECT_STREQ(buffer, "quimbalt\\Q.exe");
  EXPECT_EQ(win::GetPrivateProfileInt("Options", "Executable", -3, file.c_str()), -3);
}

// One write and the exact file it must leave. Where the write is refused, the text afterwards
// equals the text before.
struct WriteCase {
  const char* what;
  const char* before; // nullptr: no file yet
  const char* section;
  const char* key;
  const char* value;
  bool written;
  const char* after;
};

// Has a comment ahead of the first section, another between two keys and a blank line between the
// sections, so a line that is lost or moved shows in the comparison.
const char* const TWO_SECTIONS = "; keep me\n[A]\nx=1\nKey=old\n; note\ny=2\n\n[B]\nz=3\n";

// A new key goes behind the last filled line of its section, so w=5 lands after y=2 and before the
// blank line. A new section is set off by a blank line unless the file is empty or new. A CR
// before the LF belongs to the value in a file with LF lines, so "k=v\r" keeps it, while a CRLF
// file needs a second CR for that. Line breaks are refused, since "1\n[Evil]" would otherwise add
// a section of its own.
const WriteCase WRITES[] = {
    {"existing key: spelling, comments and order kept", TWO_SECTIONS, "a", "KEY", "new", true,
     "; keep me\n[A]\nx=1\nKey=new\n; note\ny=2\n\n[B]\nz=3\n"},
    {"new key at the end of its section", TWO_SECTIONS, "A", "w", "5", true,
     "; keep me\n[A]\nx=1\nKey=old\n; note\ny=2\nw=5\n\n[B]\nz=3\n"},
    {"new key in the last section", TWO_SECTIONS, "B", "v", "-1", true,
     "; keep me\n[A]\nx=1\nKey=old\n; note\ny=2\n\n[B]\nz=3\nv=-1\n"},
    {"new section at the end", TWO_SECTIONS, "Window", "Maximized", "1", true,
     "; keep me\n[A]\nx=1\nKey=old\n; note\ny=2\n\n[B]\nz=3\n\n[Window]\nMaximized=1\n"},
    {"only the first of two equal keys", "[A]\nk=1\nk=2\n", "A", "k", "3", true, "[A]\nk=3\nk=2\n"},
    {"no file yet", nullptr, "Options", "Install Directory", "C:\\GAMES", true, "[Options]\nInstall Directory=C:\\GAMES\n"},
    {"empty file", "", "S", "k", "v", true, "[S]\nk=v\n"},
    {"last line without its end", "[S]\nk=1", "S", "j", "2", true, "[S]\nk=1\nj=2\n"},
    {"CRLF lines stay CRLF", "[S]\r\nk=1\r\n", "S", "k", "2", true, "[S]\r\nk=2\r\n"},
    // A value that ends in CR, line ends of both kinds, and a CR that ends the file.
    {"CR ending a value in an LF file", "[S]\nk=v\r\nj=1\n", "S", "j", "2", true, "[S]\nk=v\r\nj=2\n"},
    {"two CRs in a CRLF file", "[S]\r\nk=v\r\r\nj=1\r\n", "S", "j", "2", true, "[S]\r\nk=v\r\r\nj=2\r\n"},
    {"mixed line ends kept", "[S]\r\nk=1\nj=1\r\n", "S", "k", "2", true, "[S]\r\nk=2\nj=1\r\n"},
    {"CR at the end of the file", "[S]\nk=1\nv=x\r", "S", "k", "2", true, "[S]\nk=2\nv=x\r"},
    {"new key after a last line ending in CR", "[S]\nv=x\r", "S", "k", "2", true, "[S]\nv=x\r\nk=2\n"},
    {"new section after a last line without its end", "[S]\nv=x", "T", "k", "2", true, "[S]\nv=x\n\n[T]\nk=2\n"},
    {"line break in the value refused", TWO_SECTIONS, "A", "x", "1\n[Evil]", false, TWO_SECTIONS},
    {"carriage return in the key refused", TWO_SECTIONS, "A", "x\r", "1", false, TWO_SECTIONS},
    {"line break in the section refused", TWO_SECTIONS, "A]\n[B", "x", "1", false, TWO_SECTIONS},
    {"null value refused", TWO_SECTIONS, "A", "x", nullptr, false, TWO_SECTIONS},
    {"null key refused", TWO_SECTIONS, "A", nullptr, "1", false, TWO_SECTIONS},
};

TEST(Profile, WritesKeepingEveryOtherLine)
{
  for (const WriteCase& c : WRITES) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, so that a file left by one case cannot reach the next.
    TempFolder folder;
    if (c.before)
      folder.write("q.ini", c.before);
    const std::string file = folder / "q.ini";
    EXPECT_EQ(win::WritePrivateProfileString(c.section, c.key, c.value, file.c_str()), c.written);
    // Reading a missing file gives an empty text, so a case whose file was not created fails here
    // as well.
    EXPECT_EQ(folder.read("q.ini"), c.after ? c.after : "");
  }
}

TEST(Profile, ValuesComeBackAsWritten)
{
  TempFolder folder;
  const std::string file = folder / "q.ini";
  // The lowest 32-bit number, whose digits without the sign would already be too large for an int.
  ASSERT_TRUE(win::WritePrivateProfileString("Quimbalt Options", "Cube Left", "-2147483648", file.c_str()));
  ASSERT_TRUE(win::WritePrivateProfileString("Quimbalt Options", "Last Game Played", "_Moon", file.c_str()));
  // Spelled as a difference because 2147483648 does not fit an int, so the plain negative literal
  // would have a wider type.
  EXPECT_EQ(win::GetPrivateProfileInt("Quimbalt Options", "Cube Left", 37, file.c_str()), -2147483647 - 1);
  char title[30];
  EXPECT_EQ(win::GetPrivateProfileString("Quimbalt Options", "Last Game Played", "", title, sizeof title, file.c_str()), 5u);
  EXPECT_STREQ(title, "_Moon");
}

TEST(Profile, FileWithoutFolderLiesInTheWindowsDirectory)
{
  TempFolder folder;
  // Must come before the calls below, which give a file name without any folder.
  win::test::set_windows_directory(folder.path().string());
  EXPECT_TRUE(win::WritePrivateProfileString("Options", "CD ROM Volume", "E:\\", "Quimbalt.ini"));
  char volume[8];
  // Section and file name are in another case than in the write and must still find the entry. The
  // count is 3 for the characters E, colon and backslash.
  EXPECT_EQ(win::GetPrivateProfileString("OPTIONS", "CD ROM Volume", "", volume, sizeof volume, "QUIMBALT.INI"), 3u);
  EXPECT_STREQ(volume, "E:\\");
  EXPECT_EQ(folder.read("Quimbalt.ini"), "[Options]\nCD ROM Volume=E:\\\n");
  // The setting outlives this test but the folder does not, so it is replaced before the folder is
  // removed.
  win::test::set_windows_directory("");
}

TEST(Profile, WriteIntoMissingFolderFails)
{
  TempFolder folder;
  const std::string file = folder / "no/such/folder/q.ini";
  EXPECT_FALSE(win::WritePrivateProfileString("S", "k", "v", file.c_str()));
  // Looks for the topmost of the missing folders, as the failed write may not create even a part
  // of the path.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "no"));
}

TEST(Profile, FailedRewriteLeavesTheOldFile)
{
  TempFolder folder;
  folder.write("q.ini", TWO_SECTIONS);
  const std::string file = folder / "q.ini";
  {
    // The old file has 46 bytes and the new one would be longer, so a limit of 16 stops the write
    // part of the way. The inner block ends the limit before the folder is examined.
    FileSizeLimit limit(16);
    EXPECT_FALSE(win::WritePrivateProfileString("A", "Key", "a value long enough to pass the limit", file.c_str()));
  }
  EXPECT_EQ(folder.read("q.ini"), TWO_SECTIONS);
  // Counts what lies in the folder: a partial file left beside the old one would make it 2.
  const auto entries = std::distance(std::filesystem::directory_iterator(folder.path()), {});
  EXPECT_EQ(entries, 1) << "the partial file is removed";
}

} // namespace
