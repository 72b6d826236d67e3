// The sample art of the game's "art" folder: texture sheets, level backgrounds,
// colour-range pictures, the title, the win pictures and the lose picture.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/qgen/iff_writer.h"

namespace qgen {

struct ArtPicture {
  std::string name;  // relative to the art folder, '/' between folders
  IffPicture picture;
};

std::vector<ArtPicture> sample_art();
// Writes every picture of sample_art below art_dir; false (with a message on stderr)
// when a file cannot be written.
bool write_art(const std::filesystem::path& art_dir);

} // namespace qgen
