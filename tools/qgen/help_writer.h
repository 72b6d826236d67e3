// The game's help files in the help viewer's text format: how to play, the play modes, the
// menus and keys, the options and the dialogs. The 32-bit build reads QUIMBA95.HLP, the 16-bit
// build QUIMBALT.HLP; they differ where the builds do (the Help menu, menus during play).
#pragma once

#include <filesystem>
#include <string>

namespace qgen {

enum class HelpBuild { WIN32, WIN16 };

std::string help_text(HelpBuild build);
// Writes QUIMBA95.HLP and QUIMBALT.HLP into dir; false (with a message) when one cannot be written.
bool write_help_files(const std::filesystem::path& dir);

} // namespace qgen
