// The sample sounds: the 17 effects of "sfx", the rhythm loops of "rloops" (the title,
// win and lose loops and every loop the level sets name, each also under the mapped name
// the 16-bit build asks for) and the audio disc "cdaudio", whose tracks the level records
// name for a game played to the CD.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/qgen/levelset_writer.h"

namespace qgen {

// Writes the sounds below the game directory; false when a file cannot be written.
bool write_sounds(const std::filesystem::path& game_dir, const std::vector<LevelSet>& sets);

} // namespace qgen
