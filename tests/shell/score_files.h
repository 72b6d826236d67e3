// High-score files for the shell's tests: tables written into the data folder and read back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "rules/highscore.h"

struct ScoreRow {
  const char* name;
  int32_t value;
  int16_t levels;
};

HighScoreTable table_of(std::initializer_list<ScoreRow> rows);
// The high-score file: "QHSC" version 1 and one "HISC" chunk of the table.
std::string score_file_bytes(const HighScoreTable& table);
std::string read_bytes(const std::filesystem::path& path);
// The table in a high-score file; a count of -1 when the file is not one.
HighScoreTable score_table_in(const std::filesystem::path& path);
