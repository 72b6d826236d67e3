// The high-score file of the current level set: its name, what is written when, and
// the files that are refused.
#include <string>
#include <vector>

#include "data_files_fixture.h"
#include "files/catalog.h"
#include "files/highscore_file.h"
#include "files/highscore_file_impl.h"
#include "flow_doubles.h"
#include "files/paths_impl.h"
#include "rules/highscore.h"
#include "tools/qgen/chunk_writer.h"
#include "tools/qgen/le_writer.h"

namespace {

struct Row {
  std::string name;
  int32_t value;
  int16_t levels;
};

// The table's 262 bytes, spelled out field by field; a name of 20 characters has no NUL.
std::vector<uint8_t> table_bytes(int count, const std::vector<Row>& rows)
{
  // A count of 2 bytes and ten rows of 20 + 4 + 2 bytes make 262. The count is written as given,
  // whatever the number of rows, so a test can store 11 or -1; rows that are not supplied are
  // written as an empty name and zeros.
  qgen::LeWriter w;
  w.i16(count);
  for (size_t i = 0; i < 10; ++i) {
    const Row row = i < rows.size() ? rows[i] : Row{"", 0, 0};
    w.fixed(row.name, 20);
    w.i32(row.value);
    w.i16(row.levels);
  }
  return w.bytes();
}

// The defaults give a well-formed file, and each argument lets a test spoil one part of it: the
// file tag, the version or the chunk tag. The payload goes in at the length it has, so a table one
// byte too long or too short makes a chunk of the wrong size.
std::vector<uint8_t> score_file(const std::vector<uint8_t>& table, const char* tag = "QHSC", int version = 1,
                                const char* chunk_tag = "HISC")
{
  return qgen::chunk_file_bytes({tag, version, {}, {{chunk_tag, table, std::nullopt}}});
}

const std::vector<Row> TWO_ROWS{{"Ada", 500, 3}, {"Brook", 320, 2}};

class HighScoreFileTest : public DataFilesTest {
protected:
  void SetUp() override
  {
    // The level set and the install directory are in place before the catalogue starts. The path
    // test keeps to the same order when it adds a second set: it frees the catalogue and starts it
    // again.
    DataFilesTest::SetUp();
    add_level_set("EASY1.QLV", "One", qgen::QUICKENING);
    install_in_scores();
    start_catalogue();
  }

  std::filesystem::path table_file() const { return dir.drive() / "SCORES" / "EASY1.qhs"; }
  // SCORES lies beside GAME on the drive, while GameDir::write works below GAME, hence the step
  // up.
  void write_table_file(const std::vector<uint8_t>& bytes) const { dir.write("../SCORES/EASY1.qhs", bytes); }

  static void expect_empty_and_saved()
  {
    EXPECT_EQ(game_score_count(), 0);
    EXPECT_EQ(game_score_is_saved(), 1);
  }
};

TEST_F(HighScoreFileTest, PathReplacesTheExtensionInTheInstallDirectory)
{
  EXPECT_STREQ(hiscore_path(path_buffer), "D:\\SCORES\\EASY1.qhs");

  add_level_set("TWO.PART.QLV", "Two", qgen::QUICKENING);
  folders.write_options_ini("[Options]\nInstall Directory=D:\\\n");
  catalog_free();
  start_catalogue();
  catalog_select("Two");
  // The name is cut at its first dot, so "TWO.PART.QLV" gives "TWO.qhs" and not "TWO.PART.qhs". An
  // install directory that already ends in a backslash gets no second one.
  EXPECT_STREQ(hiscore_path(path_buffer), "D:\\TWO.qhs");

  catalog_free();
  // With no catalogue there is no current level set, and the path comes back empty.
  EXPECT_STREQ(hiscore_path(path_buffer), "");
}

TEST_F(HighScoreFileTest, ChangedTableIsWrittenAndReadBack)
{
  EXPECT_EQ(hiscore_write(), HISCORE_OK);  // unchanged: nothing to write
  EXPECT_FALSE(std::filesystem::exists(table_file()));

  flow_log.typed_name = "Ada";  // what the player types into the entry dialog
  game_score_insert(410, 4);
  ASSERT_EQ(game_score_is_saved(), 0);
  EXPECT_EQ(hiscore_write(), HISCORE_OK);
  EXPECT_EQ(game_score_is_saved(), 1);
  const std::vector<uint8_t> bytes = read_host_file(table_file());
  ASSERT_EQ(bytes.size(), 274u);
  // Six bytes of file header (tag and version 1) and six of chunk header (tag and size). The size
  // is little-endian: 0x06, 0x01 is 0x0106, or 262, which with the 12 header bytes makes the 274
  // checked above.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12),
            (std::vector<uint8_t>{'Q', 'H', 'S', 'C', 1, 0, 'H', 'I', 'S', 'C', 0x06, 0x01}));

  // The table in memory is emptied first, so the row found after the read can only have come from
  // the file.
  game_score_clear();
  game_score_mark_saved();
  EXPECT_EQ(hiscore_read(), HISCORE_OK);
  ASSERT_EQ(game_score_count(), 1);
  EXPECT_STREQ(game_score_name(0), "Ada");
  EXPECT_EQ(game_score_value(0), 410);
  EXPECT_EQ(game_score_levels(0), 4);
  EXPECT_EQ(game_score_is_saved(), 1);
}

TEST_F(HighScoreFileTest, DamagedFilesGiveAnEmptyTableAndStayAsTheyWere)
{
  std::vector<uint8_t> short_payload = score_file(table_bytes(2, TWO_ROWS));
  // Both headers stay whole and still announce 262 bytes, but only 100 of them follow.
  short_payload.resize(12 + 100);
  std::vector<Row> unterminated = TWO_ROWS;
  unterminated[1].name = std::string(20, 'N');
  const std::vector<Row> negative_value{{"Ada", -5, 3}};
  const std::vector<Row> negative_levels{{"Ada", 5, -1}};
  std::vector<uint8_t> long_chunk = table_bytes(2, TWO_ROWS);
  long_chunk.push_back(0);
  std::vector<uint8_t> short_chunk = table_bytes(2, TWO_ROWS);
  short_chunk.pop_back();

  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
    {"file tag", score_file(table_bytes(2, TWO_ROWS), "QHSX")},
    {"version 2", score_file(table_bytes(2, TWO_ROWS), "QHSC", 2)},
    {"chunk tag", score_file(table_bytes(2, TWO_ROWS), "QHSC", 1, "HISX")},
    {"chunk of 263 bytes", score_file(long_chunk)},
    {"chunk of 261 bytes", score_file(short_chunk)},
    {"payload cut short", short_payload},
    {"header cut short", std::vector<uint8_t>{'Q', 'H', 'S', 'C', 1}},
    {"count of 11", score_file(table_bytes(11, TWO_ROWS))},
    {"negative count", score_file(table_bytes(-1, TWO_ROWS))},
    {"name without its NUL", score_file(table_bytes(2, unterminated))},
    {"negative value", score_file(table_bytes(1, negative_value))},
    {"negative level count", score_file(table_bytes(1, negative_levels))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_table_file(c.bytes);
    // The insertion also leaves the table changed. A refused read has to clear that mark as well
    // as the rows, or the write that follows would replace the refused file with an empty table.
    game_score_insert(999, 9);  // a table that a refused file must not leak into
    EXPECT_EQ(hiscore_read(), HISCORE_FAILED);
    expect_empty_and_saved();
    EXPECT_EQ(hiscore_write(), HISCORE_OK);  // the emptied table is not written back
    EXPECT_EQ(read_host_file(table_file()), c.bytes);
  }
}

TEST_F(HighScoreFileTest, RowsBeyondTheCountMayHoldAnything)
{
  std::vector<Row> rows = TWO_ROWS;
  // This row would be refused on three grounds if it counted: no NUL, a negative value and a
  // negative level count. With a count of 2 it is the third row and is not checked.
  rows.push_back({std::string(20, 'X'), -40, -2});
  write_table_file(score_file(table_bytes(2, rows)));
  EXPECT_EQ(hiscore_read(), HISCORE_OK);
  EXPECT_EQ(game_score_count(), 2);
  EXPECT_STREQ(game_score_name(1), "Brook");
}

TEST_F(HighScoreFileTest, FailedWriteKeepsTheOldFileAndTheTableChanged)
{
  const std::vector<uint8_t> old_file = score_file(table_bytes(2, TWO_ROWS));
  write_table_file(old_file);
  ASSERT_EQ(hiscore_read(), HISCORE_OK);
  game_score_insert(600, 5);
  {
    // The limit of 100 bytes is below the 274 the file needs, so the write breaks off part way.
    // The block ends the limit before the second attempt.
    FileSizeLimit limit(100);
    EXPECT_EQ(hiscore_write(), HISCORE_FAILED);
  }
  EXPECT_EQ(read_host_file(table_file()), old_file);
  EXPECT_EQ(temporary_files_in(dir.drive() / "SCORES"), 0);
  EXPECT_EQ(game_score_is_saved(), 0);

  // The next occasion tries again.
  EXPECT_EQ(hiscore_write(), HISCORE_OK);
  EXPECT_EQ(read_host_file(table_file()).size(), 274u);
  EXPECT_EQ(game_score_is_saved(), 1);
}

} // namespace
