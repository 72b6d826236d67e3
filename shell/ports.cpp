/*
 * Connects the catalogue, the saved games and the level sets to real windows by handing each a set
 * of functions. Those modules pass plain types and untyped pointers, which are turned into window
 * handles here. Both kinds of file dialog fill their request through file_dialog and reduce the
 * answer to 1 or 0. Nothing reaches these functions until shell_install_ports has run.
 */
#include "shell/ports_impl.h"

#include <string>

#include "files/catalog.h"
#include "files/levelset.h"
#include "files/savegame.h"
#include "platform/commdlg/commdlg.h"
#include "platform/user/menu.h"
#include "platform/user/messages.h"
#include "platform/user/msgbox.h"
#include "shell/frame.h"

using namespace win;

namespace {

intptr_t send_to_control(void* control, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
  return SendMessage(static_cast<HWND>(control), message, wparam, lparam);
}

void grey_main_menu_item(int command)
{
  // Found by command identifier, not by position, so the item may move within the menu.
  EnableMenuItem(GetMenu(shell_main_window), static_cast<UINT>(command), MF_BYCOMMAND | MF_GRAYED);
}

// The result only points to the caller's strings, which must outlive the dialog. The name buffer
// works both ways: its text is the name first proposed, so it must hold a terminated string, and
// the chosen path replaces it. The size includes the terminator.
OPENFILENAME file_dialog(HWND owner, const char* filter, const char* initial_directory, char* name, int size,
                         uint32_t flags)
{
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter;
  // Filters count from 1, so this selects the first pair in the filter string.
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = name;
  ofn.nMaxFile = static_cast<DWORD>(size);
  ofn.lpstrInitialDir = initial_directory;
  ofn.Flags = flags;
  return ofn;
}

int open_saved_game(const char* filter, const char* initial_directory, char* name, int size, uint32_t flags)
{
  OPENFILENAME ofn = file_dialog(shell_main_window, filter, initial_directory, name, size, flags);
  // Cancelling and a failed dialog both give 0, so the caller cannot tell them apart.
  return GetOpenFileName(&ofn) ? 1 : 0;
}

// The saved games ask about replacing a file themselves, by the name they will write.
int save_saved_game(const char* filter, const char* initial_directory, char* name, int size, uint32_t flags)
{
  OPENFILENAME ofn = file_dialog(shell_main_window, filter, initial_directory, name, size, flags);
  return GetSaveFileName(&ofn) ? 1 : 0;
}

int confirm_replace(const char* name)
{
  const std::string text = std::string(name) + " already exists.\nDo you want to replace it?";
  // Only Yes gives 1; No or a box that could not be shown counts as a refusal to replace.
  return MessageBox(shell_main_window, text.c_str(), "Save As", MB_YESNO | MB_ICONEXCLAMATION) == IDYES ? 1 : 0;
}

int open_level_set(void* owner, const char* filter, char* name, int size, uint32_t flags)
{
  // With a null initial directory the dialog picks its own starting folder.
  OPENFILENAME ofn = file_dialog(static_cast<HWND>(owner), filter, nullptr, name, size, flags);
  return GetOpenFileName(&ofn) ? 1 : 0;
}

int level_set_message(void* owner, const char* text, const char* caption, uint32_t flags)
{
  return MessageBox(static_cast<HWND>(owner), text, caption, flags);
}

} // namespace

void shell_install_ports()
{
  // The functions are matched by place, so their order must follow the members of each port.
  catalog_set_port({send_to_control, grey_main_menu_item});
  savegame_set_dialog_port({open_saved_game, save_saved_game, confirm_replace});
  levelset_set_dialog_port({open_level_set, level_set_message});
}
