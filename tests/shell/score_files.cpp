/*
 * Builds high-score tables in memory, turns them into file bytes as a 12-byte header followed by
 * the raw table, and reads them back by that same layout.
 */
#include "score_files.h"

#include <cstring>
#include <fstream>
#include <iterator>

HighScoreTable table_of(std::initializer_list<ScoreRow> rows)
{
  HighScoreTable table{};
  for (const ScoreRow& row : rows) {
    HighScoreEntry& entry = table.rows[table.count++];
    // The table starts zeroed, so leaving the last byte uncopied keeps a long name terminated.
    std::strncpy(entry.name, row.name, sizeof entry.name - 1);
    entry.value = row.value;
    entry.levels = row.levels;
  }
  return table;
}

std::string score_file_bytes(const HighScoreTable& table)
{
  std::string bytes = "QHSC";
  // The explicit length keeps the zero byte, at which a plain literal would end.
  bytes += std::string("\1\0", 2);
  bytes += "HISC";
  bytes += std::string("\x06\x01", 2);
  bytes.append(reinterpret_cast<const char*>(&table), sizeof table);
  return bytes;
}

std::string read_bytes(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

HighScoreTable score_table_in(const std::filesystem::path& path)
{
  const std::string bytes = read_bytes(path);
  HighScoreTable table{};
  if (bytes.size() == 12 + sizeof table)
    std::memcpy(&table, bytes.data() + 12, sizeof table);
  else
    table.count = -1;
  return table;
}
