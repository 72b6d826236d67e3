// The sample data tree: the game experiences, the board views and the
// affirmations that the game reads from its directory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/qgen/boardview_writer.h"
#include "tools/qgen/levelset_writer.h"

namespace qgen {

std::vector<LevelSet> sample_level_sets();
std::vector<View> sample_board_views();
// Lose texts, the "[Win Messages]" marker, win texts; lines end with CR LF.
std::string sample_affirmations();

// Writes QLVRL/*.QLV, QUIMBALT.BVW, QUIMISMS.TXT, the art folder, the sounds and the help
// files below dir; false (with a message on stderr) when a level is not playable as
// described or a file cannot be written.
bool write_tree(const std::filesystem::path& dir);

} // namespace qgen
