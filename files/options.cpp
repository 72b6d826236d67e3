// The options INI: every key, its default, and the owner each value goes to.
#include "files/options.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "files/board_view_file.h"
#include "files/catalog.h"
#include "files/options_impl.h"
#include "files/paths_impl.h"
#include "render/game_palette.h"
#include "platform/dirs.h"
#include "platform/profile.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "rules/highscore.h"
#include "shell/key_bindings.h"
#include "shell/quick_play.h"
#include "shell/select_game.h"
#include "shell/steering.h"
#include "sound/sound.h"

namespace {

// Empty until options_read fills it; options_install_directory hands out this very buffer, so a
// later read changes what earlier callers see.
char install_directory[INSTALL_DIRECTORY_CHARS + 1];

constexpr char INI_NAME[] = "Quimbalt.ini";
constexpr int WINDOWS_DIRECTORY_CHARS = 260;

// One row ties an INI key to its owner's getter and setter, so reading and writing can loop over a
// table. Plain function pointers suffice because the lambdas in the table capture nothing; they
// adapt owners that take a direction or another number type.
struct Option {
  const char* key;
  std::optional<int> fallback;  // none: the owner's value at the time of reading
  int (*get)();
  void (*set)(int);
};

// Recording is on exactly when the stored value is 1; the owner offers only a toggle.
void set_record_times(int value)
{
  // Toggling only when the two states differ keeps a repeated read from flipping the setting. A
  // stored 2 counts as off: it toggles when recording is on and does nothing otherwise.
  if ((value == 1) != (game_get_record_times() == 1))
    game_toggle_record_times();
}

// In the order of reading.
constexpr std::array<Option, 13> OPTIONS{{
  {"Record Winning Times", 1, game_get_record_times, set_record_times},
  {"Show Game Status", 1, game_get_show_status, game_set_show_status},
  {"Save Game Alert", 1, game_get_save_alert, game_set_save_alert},
  {"Sound Status", SOUND_MUSIC, sound_get_mode, sound_set_mode},
  {"Color Animation", 1, palette_get_color_animation, palette_set_color_animation},
  {"Textured Cube", 1, cube_get_textured, cube_set_textured},
  {"Mouse Sensitivity", 10, [] { return static_cast<int>(mainwin_get_mouse_sensitivity()); },
   [](int v) { mainwin_set_mouse_sensitivity(v); }},
  {"Play Mode Showing", 0, ui_get_play_mode_filter, ui_set_play_mode_filter},
  {"Quick Play Buttons", 1, ui_get_quick_play_option, ui_set_quick_play_option},
  {"Cube Left", std::nullopt, [] { return ui_get_cube_key(DIR_LEFT); }, [](int k) { ui_set_cube_key(DIR_LEFT, k); }},
  {"Cube Right", std::nullopt, [] { return ui_get_cube_key(DIR_RIGHT); }, [](int k) { ui_set_cube_key(DIR_RIGHT, k); }},
  {"Cube Up", std::nullopt, [] { return ui_get_cube_key(DIR_UP); }, [](int k) { ui_set_cube_key(DIR_UP, k); }},
  {"Cube Down", std::nullopt, [] { return ui_get_cube_key(DIR_DOWN); }, [](int k) { ui_set_cube_key(DIR_DOWN, k); }},
}};

// The writer keeps an order of its own.
constexpr std::array<std::string_view, OPTIONS.size()> WRITE_ORDER{
  "Show Game Status", "Save Game Alert", "Sound Status", "Color Animation", "Textured Cube",
  "Record Winning Times", "Mouse Sensitivity", "Play Mode Showing", "Quick Play Buttons",
  "Cube Left", "Cube Right", "Cube Down", "Cube Up",
};

// The key must be spelled exactly as in OPTIONS, since the search result is dereferenced without a
// test. A key added to WRITE_ORDER therefore needs its row in the table.
const Option& option_of(std::string_view key)
{
  return *std::find_if(OPTIONS.begin(), OPTIONS.end(), [key](const Option& o) { return o.key == key; });
}

// The setup entry wins. Only when it is empty is the default folder asked for, and a reported
// length that reaches the buffer's size empties the buffer again.
void read_install_directory(const char* ini)
{
  win::GetPrivateProfileString("Options", "Install Directory", "", install_directory, sizeof install_directory, ini);
  // Without setup's entry the game still needs a home for high scores and saved games.
  if (install_directory[0] == '\0' &&
      win::default_install_directory(install_directory, sizeof install_directory) >= sizeof install_directory)
    install_directory[0] = '\0';
}

// Relies on path_buffer still holding the INI path that options_write put there, so no other path
// may be built in between. Without a current title the stored entry stays as it was.
void write_last_game_played()
{
  const char* title = catalog_current_title();
  if (title == nullptr)
    return;
  // A leading blank would be trimmed away on reading.
  std::string value = title;
  // Only the first character changes: " Maze" is stored as "_Maze".
  if (!value.empty() && value[0] == ' ')
    value[0] = '_';
  win::WritePrivateProfileString(OPTIONS_SECTION, LAST_GAME_KEY, value.c_str(), path_buffer);
}

} // namespace

char* options_ini_path(char (&buffer)[PATH_BUFFER_BYTES])
{
  char directory[WINDOWS_DIRECTORY_CHARS + 1];
  const uint32_t length = win::GetWindowsDirectory(directory, sizeof directory);
  std::string path;
  // A length of 0 or one that does not fit leaves the path empty, so only the bare file name
  // follows. Past this test the directory has at least one character, which back() needs.
  if (length > 0 && length < sizeof directory) {
    path = directory;
    if (path.back() != '\\')
      path += '\\';
  }
  path += INI_NAME;
  // The longest result fits: 260 directory characters, a backslash, 12 for the name and the NUL
  // make 274 of 288 bytes.
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return buffer;
}

BoardviewResult options_read()
{
  // A local buffer keeps the INI path intact even if path_buffer is overwritten during the reads.
  char ini[PATH_BUFFER_BYTES];
  options_ini_path(ini);
  // The getter runs for every row, though its value counts only where no fallback is given; a
  // missing cube key thus hands the owner its present key back.
  for (const Option& o : OPTIONS)
    o.set(win::GetPrivateProfileInt(OPTIONS_SECTION, o.key, o.fallback.value_or(o.get()), ini));
  read_install_directory(ini);
  return boardview_read();
}

int options_write()
{
  options_ini_path(path_buffer);
  for (std::string_view key : WRITE_ORDER) {
    // Looked up by name because the orders differ: here "Cube Down" comes before "Cube Up", in the
    // table after it.
    const Option& o = option_of(key);
    win::WritePrivateProfileString(OPTIONS_SECTION, o.key, std::to_string(o.get()).c_str(), path_buffer);
  }
  write_last_game_played();
  return 0;
}

const char* options_install_directory() { return install_directory; }
