/*
 * Keeps the score table in memory and its file in step. The current catalogue entry and the
 * install directory give the path, and the saved mark decides whether a write is due. The
 * catalogue writes before it changes the current entry and reads afterwards, since both calls work
 * out the path anew from that entry.
 */
#include "files/highscore_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "files/catalog_impl.h"
#include "files/chunk_file.h"
#include "files/highscore_file_impl.h"
#include "files/options_impl.h"
#include "files/paths_impl.h"
#include "rules/highscore.h"

namespace {

constexpr SingleChunkFormat HIGH_SCORE_FILE{"QHSC", 1, "HISC"};

// Rows beyond the count hold whatever was last written there.
bool table_sound(const HighScoreTable& table)
{
  // Tested first, because count bounds the walk over the rows.
  if (table.count < 0 || table.count > SCORE_ROWS)
    return false;
  return std::all_of(table.rows, table.rows + table.count, score_row_sound);
}

// Tables live only in memory while there is no current entry or no install directory.
bool table_has_home() { return catalog_current_file_name() != nullptr && *options_install_directory() != '\0'; }

void empty_table()
{
  game_score_clear();
  // The mark keeps hiscore_write from storing the empty table over a file that could not be read.
  game_score_mark_saved();
}

} // namespace

char* hiscore_path(char (&buffer)[PATH_BUFFER_BYTES])
{
  buffer[0] = '\0';
  if (!table_has_home())
    return buffer;
  std::string path = options_install_directory();
  if (path.back() != '\\')
    path += '\\';
  const std::string_view name = catalog_current_file_name();
  // With "C:\Q" and "MAZE.2.qlv" the result is "C:\Q\MAZE.qhs".
  path += name.substr(0, name.find('.'));
  path += ".qhs";
  // Strictly less, to leave room for the NUL; a longer path leaves buffer empty, which the callers
  // here take as a failure.
  if (path.size() < sizeof buffer)
    std::memcpy(buffer, path.c_str(), path.size() + 1);
  return buffer;
}

HiscoreResult hiscore_write()
{
  if (game_score_is_saved() || !table_has_home())
    return HISCORE_OK;
  if (*hiscore_path(path_buffer) == '\0' ||
      chunk_write_single(path_buffer, HIGH_SCORE_FILE, game_score_table(), sizeof(HighScoreTable)) != CHUNK_OK)
    return HISCORE_FAILED;
  game_score_mark_saved();
  return HISCORE_OK;
}

HiscoreResult hiscore_read()
{
  HighScoreTable table;
  if (*hiscore_path(path_buffer) == '\0' ||
      chunk_read_single(path_buffer, HIGH_SCORE_FILE, &table, sizeof table) != CHUNK_OK || !table_sound(table)) {
    empty_table();
    return HISCORE_FAILED;
  }
  *game_score_table() = table;
  game_score_mark_saved();
  return HISCORE_OK;
}
