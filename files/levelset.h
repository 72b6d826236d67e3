// Level-set files and the level set in play: its title record (`experience`),
// the reader that fills the level arrays of the rules in place, and the
// level-set file dialog.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rules/game_records.h"

inline constexpr int TITLE_FIELD = 30;
inline constexpr int DESCRIPTION_FIELD = 160;

#pragma pack(push, 1)

// The title record of a level set, the payload of its "LVTL" chunk. Texts end
// with a NUL inside their fields.
struct ExperienceRecord {
  char title[TITLE_FIELD];
  char win_screen[NAME_FIELD];   // read and kept; the win picture is picked at random
  char lose_screen[NAME_FIELD];  // picture in \art after a lost game
  char win_loop[NAME_FIELD];     // rhythm loop after a won game; "nosound.wav" for none
  char lose_loop[NAME_FIELD];
  char texture[NAME_FIELD];      // texture sheet in \art
  int8_t play_mode;              // PlayMode
  int8_t challenge;              // 0 Easy, 1 Harder, 2 Hardest
  char description[DESCRIPTION_FIELD];
};

#pragma pack(pop)

static_assert(sizeof(ExperienceRecord) == 257);
static_assert(offsetof(ExperienceRecord, title) == 0);
static_assert(offsetof(ExperienceRecord, win_screen) == 30);
static_assert(offsetof(ExperienceRecord, lose_screen) == 43);
static_assert(offsetof(ExperienceRecord, win_loop) == 56);
static_assert(offsetof(ExperienceRecord, lose_loop) == 69);
static_assert(offsetof(ExperienceRecord, texture) == 82);
static_assert(offsetof(ExperienceRecord, play_mode) == 95);
static_assert(offsetof(ExperienceRecord, challenge) == 96);
static_assert(offsetof(ExperienceRecord, description) == 97);

// What reading a level set came to.
enum LevelsetResult : int {
  LEVELSET_OK = 0,
  LEVELSET_FAILED = 1,
};

// Reads the current level set's file into `experience` and the level arrays. The file
// is read and checked whole before anything is replaced, so a failed read changes nothing.
[[nodiscard]] LevelsetResult levelset_reload();

const char* levelset_title();
const char* levelset_lose_screen();
const char* levelset_win_loop();
const char* levelset_lose_loop();
const char* levelset_texture();
// PlayMode of the level set in play.
int levelset_play_mode();
void levelset_set_play_mode(int mode);
// The setters cut a text that does not fit its field.
void levelset_set_lose_screen(const char* text);
void levelset_set_texture(const char* text);

// The platform's file-open dialog and message box, as the level-set dialog uses
// them. The shell installs the real ones; tests script them.
struct LevelsetDialogPort {
  // Runs the file-open dialog with a filter of NUL-separated pairs ending in two NULs;
  // 1 with the chosen full name in name (size bytes), 0 when cancelled.
  int (*open_file_name)(void* owner, const char* filter, char* name, int size, uint32_t flags);
  // Shows text in a message box; a null caption asks for the platform's default one.
  int (*message_box)(void* owner, const char* text, const char* caption, uint32_t flags);
};

// Installs the dialog services; nothing is shown until this has been called.
void levelset_set_dialog_port(const LevelsetDialogPort& port);
// Formats format with argument for its "%s" (the argument may be null for a text
// without one) and shows it with the exclamation icon; the box's result.
int levelset_message_box(void* owner, const char* format, const char* argument);
// Lets the player pick and load a level-set file; 1 when one was loaded.
int levelset_open_dialog(void* owner);
// The level editor's Save As: nothing to do here.
int levelset_save_as();
