#include "files/savegame.h"

#include <cstring>
#include <string>
#include <string_view>

#include "files/catalog.h"
#include "files/chunk_file.h"
#include "files/file_dialog.h"
#include "files/options_impl.h"
#include "files/savegame_impl.h"
#include "platform/files.h"
#include "rules/field_text.h"
#include "rules/flow.h"
#include "rules/game_records.h"
#include "rules/level_checks.h"
#include "rules/text.h"
#include "shell/message_box.h"
#include "shell/strings.h"

char savegame_path[SAVEGAME_PATH_CHARS + 1];
int savegame_ask_name = 0;
int file_dialog_used = 0;

namespace {

constexpr SingleChunkFormat SAVED_GAME_FILE{"QSVG", 9, "QGST"};

SavegameDialogPort dialog_port{};

using FileDialog = int (*)(const char*, const char*, char*, int, uint32_t);

const char* initial_directory()
{
  const char* directory = options_install_directory();
  return !file_dialog_used && *directory != '\0' ? directory : nullptr;
}

// Runs a dialog with name as its starting text; 1 with the chosen name in it.
int run_dialog(FileDialog dialog, char (&name)[FILE_NAME_CHARS], uint32_t flags)
{
  if (dialog == nullptr)
    return 0;
  const std::string filter = file_dialog_filter(text_load_string(IDS_SAVED_GAME_FILTER, 0));
  const int chosen = dialog(filter.c_str(), initial_directory(), name, FILE_NAME_CHARS, flags);
  name[FILE_NAME_CHARS - 1] = '\0';
  return chosen;
}

std::string with_extension(std::string name)
{
  const std::string_view end = name.size() >= 4 ? std::string_view(name).substr(name.size() - 4) : "";
  if (end != ".QSG" && end != ".qsg")
    name += ".QSG";
  return name;
}

// The chosen name becomes the saved game's path; 0, as if cancelled, when it does not fit.
int take_name(const std::string& name)
{
  if (name.size() > SAVEGAME_PATH_CHARS)
    return 0;
  std::memcpy(savegame_path, name.c_str(), name.size() + 1);
  file_dialog_used = 1;
  return 1;
}

bool file_exists(const std::string& name) { return win::GetFileAttributes(name.c_str()) != win::INVALID_FILE_ATTRIBUTES; }

} // namespace

void savegame_set_dialog_port(const SavegameDialogPort& port) { dialog_port = port; }

SavegameResult savegame_write()
{
  if ((savegame_ask_name || savegame_path[0] == '\0') && !savegame_save_dialog())
    return SAVEGAME_NOT_DONE;
  if (chunk_write_single(savegame_path, SAVED_GAME_FILE, state_get_block(), static_cast<uint16_t>(state_get_size())) != CHUNK_OK)
    return SAVEGAME_NOT_DONE;
  return SAVEGAME_OK;
}

SavegameResult savegame_read()
{
  if (!savegame_open_dialog())
    return SAVEGAME_NOT_DONE;
  GameState saved;
  if (chunk_read_single(savegame_path, SAVED_GAME_FILE, &saved, sizeof saved) != CHUNK_OK || !saved_game_sound(saved) ||
      !catalog_lists_title(field_text<sizeof saved.title>(saved.title).data())) {
    ui_report_game_not_available();
    return SAVEGAME_NOT_DONE;
  }
  *state_get_block() = saved;
  return SAVEGAME_OK;
}

int savegame_open_dialog()
{
  char name[FILE_NAME_CHARS] = "";
  if (!run_dialog(dialog_port.open_file_name, name, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY))
    return 0;
  return take_name(with_extension(name));
}

int savegame_save_dialog()
{
  // The question about replacing a file is asked here rather than by the dialog, so
  // that it names the file that is written, extension and all. After No the dialog
  // opens again with the name as typed.
  char name[FILE_NAME_CHARS] = "";
  while (run_dialog(dialog_port.save_file_name, name, OFN_PATHMUSTEXIST | OFN_HIDEREADONLY)) {
    const std::string chosen = with_extension(name);
    if (!file_exists(chosen))
      return take_name(chosen);
    if (dialog_port.confirm_replace == nullptr)
      return 0;
    if (dialog_port.confirm_replace(chosen.c_str()))
      return take_name(chosen);
  }
  return 0;
}

int savegame_save_as()
{
  savegame_ask_name = 1;
  game_save();
  savegame_ask_name = 0;
  return 1;
}
