// The string table, as the resource script holds it. Texts are exact, trailing
// blanks included; "\n" is a line break.
#include "shell/strings.h"

#include <algorithm>
#include <array>

namespace {

// Maps a string id to its text by binary search in a table fixed at compile time.
// string_table_find is the one way in; the static_assert guards the id order that the search
// relies on. The views point at string literals, so a returned text stays valid for the whole run
// and nobody has to free it. Several texts are printf formats: their placeholders must match, in
// number and type, the arguments their callers pass, such as the long that goes with the %8ld of
// IDS_SCORE.
struct StringEntry {
  int id;
  std::string_view text;
};

// In ascending id order, for the binary search below.
constexpr std::array string_table = {
  StringEntry{IDS_LIFE_FORCE, "Life Force: %2d"},
  StringEntry{IDS_LEVEL, "Level: %3d "},
  StringEntry{IDS_CHALLENGE, "Challenge!"},
  StringEntry{IDS_TIMER, "Timer %02d:%02d"},
  StringEntry{IDS_ELAPSED_TIME, "Elapsed Time %02d:%02d"},
  StringEntry{IDS_CONTINUE_PROMPT, "Click left mouse button or hit spacebar to continue..."},
  StringEntry{IDS_SAVE_CURRENT_GAME, "Save current game?"},
  StringEntry{IDS_SAVED_GAME_FILTER, "Saved Game Files (*.QSG)|*.QSG|"},
  StringEntry{IDS_NO_EXPERIENCE_SELECTED, "No Game Experience selected!"},
  StringEntry{IDS_GAME_NOT_AVAILABLE, "Selected game not available!"},
  StringEntry{IDS_EXTENSION_NOT_ALLOWED, "File .EXT (%s) not allowed."},
  StringEntry{IDS_FILE_OPEN_FAILED, "File open failed! (%s)"},
  StringEntry{IDS_FILE_SAVE_FAILED, "File save failed! (%s)"},
  StringEntry{IDS_DISPLAY_HINT, "To enjoy Quimbalt to the fullest, screen resolution should be 640x480 256 colors."},
  StringEntry{IDS_DISPLAY_HINT_CAPTION, "Quimbalt Hint"},
  StringEntry{IDS_PLAY_GAME, "&Play Game"},
  StringEntry{IDS_CANNOT_READ_TITLE, "Quimbalt cannot read 'title.lbm'!\n File may be damaged or missing."},
  StringEntry{IDS_CANNOT_READ_TEXTURE, "Quimbalt cannot read 'texture.lbm'!\n File may be damaged or missing."},
  StringEntry{IDS_OUT_OF_MEMORY, "Quimbalt has run out of memory."},
  StringEntry{IDS_APP_TITLE, "Quimbalt"},
  StringEntry{IDS_REPLAY_GAME, "&Replay Game"},
  StringEntry{IDS_SCORE, "Score:%8ld00"},
  StringEntry{IDS_KEY_IN_USE, "Key is already in use.\nPlease select a different key."},
  StringEntry{IDS_SELECT_NEW_GAME, "Select &New Game"},
  StringEntry{IDS_BEST_TIMES_TITLE, "Quimbalt Best Times: "},
  StringEntry{IDS_RECORD_BEST_TIMES, "Record Best Times"},
  StringEntry{IDS_CLEAR_TIMES, "Clear Times"},
  StringEntry{IDS_HIGH_SCORES_TITLE, "Quimbalt High Scores"},
  StringEntry{IDS_RECORD_HIGH_SCORES, "Record High Scores"},
  StringEntry{IDS_CLEAR_SCORES, "Clear Scores"},
  StringEntry{IDS_HIGH_SCORE_LEVEL, "Level %2d"},
  StringEntry{IDS_SCORE_NONE, "Score:    0"},
  StringEntry{IDS_TRANSCENDING, "Transcending..."},
  StringEntry{IDS_ASCENDING, "Ascending..."},
  StringEntry{IDS_WIN_AFFIRMATION_1, "You can have and do and be anything"},
  StringEntry{IDS_WIN_AFFIRMATION_2, "You are powerful and strong and good"},
  StringEntry{IDS_LOSE_AFFIRMATION_1, "Trust that all is well"},
  StringEntry{IDS_LOSE_AFFIRMATION_2, "Expect a miracle"},
  StringEntry{IDS_BONUS_LEVEL, "Bonus Level"},
  StringEntry{IDS_LEVEL_TOTAL, "of %3d "},
  StringEntry{IDS_QUICKENING, "Quickening"},
  StringEntry{IDS_LONGEVITY, "Longevity"},
  StringEntry{BLD_CannotRun, "Cannot run "},
  StringEntry{BLD_CannotCreate, "Cannot create dialog box "},
  StringEntry{BLD_CannotLoadMenu, "Cannot load menu "},
  StringEntry{BLD_CannotLoadIcon, "Cannot load icon "},
  StringEntry{BLD_CannotLoadBitmap, "Cannot load bitmap "},
  StringEntry{BLD_CannotCreateWindow, "Cannot create window "},
};

// A row put in the wrong place stops the build here instead of making lookups fail at run time.
// Equal ids would pass this check, and the search would then return the first of them.
static_assert(std::ranges::is_sorted(string_table, {}, &StringEntry::id));

} // namespace

std::optional<std::string_view> string_table_find(int id)
{
  // Finds the first row whose id is not below the one asked for, which need not be a match: id 56
  // lands on the row of 57 and id 92 on that of 4000. Both are refused by the comparison below. An
  // id above 4005 gives the end, which must be tested before the row is read.
  const auto it = std::ranges::lower_bound(string_table, id, {}, &StringEntry::id);
  if (it == string_table.end() || it->id != id)
    return std::nullopt;
  return it->text;
}
