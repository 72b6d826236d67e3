// Files for the readers' tests: a small sound level set, and malformed level sets,
// board-view files and affirmation files, each named after what is wrong with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/qgen/boardview_writer.h"
#include "tools/qgen/levelset_writer.h"

namespace qgen {

struct Fixture {
  std::string name;
  std::vector<uint8_t> bytes;
};

// Two game levels and one bonus level, sound in every file version (no clock
// decrease; the bonus level fills a solid square every play time x 10 tenths).
LevelSet fixture_level_set();
// The views of the board-view fixtures: eight distinct presets.
std::vector<View> fixture_views();

std::vector<Fixture> levelset_fixtures();
std::vector<Fixture> boardview_fixtures();
std::vector<Fixture> affirmation_fixtures();

// Writes the three groups below dir/levelsets, dir/boardviews and dir/affirmations.
bool write_fixtures(const std::filesystem::path& dir);

} // namespace qgen
