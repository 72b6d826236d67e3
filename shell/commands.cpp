// The command dispatcher of every window and dialog of the shell, and its handlers.
#include "shell/dispatch.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "files/levelset.h"
#include "files/savegame.h"
#include "platform/user/menu.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "render/game_palette.h"
#include "rules/flow.h"
#include "shell/frame.h"
#include "shell/help.h"
#include "shell/dialogs_impl.h"
#include "shell/main_window_impl.h"
#include "shell/mainwin.h"
#include "shell/message_box.h"
#include "shell/quick_play.h"
#include "shell/quick_play_buttons_impl.h"
#include "shell/resources_impl.h"
#include "shell/strings.h"
#include "shell/surface_impl.h"
#include "sound/sound.h"

using namespace win;

namespace {

// Asked for anew each time, because switching menus destroys the previous handle.
HMENU main_menu() { return GetMenu(mainwin_handle()); }

bool same_name(std::string_view a, std::string_view b)
{
  // Texts of different length are never equal. The cast matters because toupper is undefined for
  // negative values, which a signed char gives for accented letters.
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

// The old value is the item's check mark; the new one, its opposite, is checked and returned.
int toggle_check(UINT id)
{
  const UINT state = GetMenuState(main_menu(), id, MF_BYCOMMAND);
  // A missing item reports 0xFFFFFFFF, which has the MF_CHECKED bit set too. Without the first
  // test it would pass for a checked item and give 0; with it the result is 1.
  const int value = state != 0xFFFFFFFF && (state & MF_CHECKED) ? 0 : 1;
  CheckMenuItem(main_menu(), id, value ? MF_CHECKED : MF_UNCHECKED);
  return value;
}

void ui_cmd_resume_game(HWND) { mainwin_enter_play_mode(); }
void ui_cmd_save_game(HWND) { game_save(); }
void ui_cmd_play_saved_game(HWND) { game_restore(); }
// Sends the message directly instead of calling DestroyWindow, so the window's own WM_DESTROY
// handling runs before this returns.
void ui_cmd_exit(HWND window) { SendMessage(window, WM_DESTROY, 0, 0); }

void ui_cmd_sound_mode(UINT id)
{
  // The three items act as one choice: all marks are cleared, then the chosen one is set.
  for (const UINT item : {IDM_NoSound, IDM_SoundEffects, IDM_Music})
    CheckMenuItem(main_menu(), item, MF_UNCHECKED);
  CheckMenuItem(main_menu(), id, MF_CHECKED);
  // An id that is neither no sound nor music selects the effects.
  sound_set_mode(id == IDM_NoSound ? SOUND_NONE : id == IDM_Music ? SOUND_MUSIC : SOUND_EFFECTS);
}

void ui_cmd_color_animation() { palette_set_color_animation(toggle_check(IDM_ColorAnimation)); }
void ui_cmd_textured_cube() { cube_set_textured(toggle_check(IDM_TexturedCube)); }

void ui_cmd_toggle_option(UINT id)
{
  const int value = toggle_check(id);
  if (id == IDM_ShowGameStatus) {
    game_set_show_status(value);
  } else if (id == IDM_SaveGameAlert) {
    game_set_save_alert(value);
  } else {
    // Only the quick play item gets here. The option is stored and applied at once, and buttons
    // are removed only if they are on screen.
    ui_set_quick_play_option(value);
    if (value)
      ui_show_quick_play_buttons();
    else if (ui_quick_play_buttons_shown())
      ui_remove_quick_play_buttons();
  }
}

// Makes menu 2 or 4 bring its accelerator table; menus 3 and 5 have none.
int shell_load_menu_and_accelerators(HWND window, int number)
{
  const HMENU menu = LoadMenu(shell_instance, MAKEINTRESOURCE(static_cast<WORD>(number)));
  // The new menu is loaded before anything is changed, so a failure leaves the window with its old
  // menu and accelerators.
  if (!menu)
    return 0;
  const HMENU old = GetMenu(window);
  SetMenu(window, menu);
  // The accelerator table is shared by the shell, so a menu change in another window must not
  // replace it.
  if (window == shell_main_window) {
    shell_accelerators = number == IDR_QMBALT || number == IDR_LEVEL_EDITOR
                             ? LoadAccelerators(shell_instance, MAKEINTRESOURCE(static_cast<WORD>(number)))
                             : nullptr;
  }
  // Destroyed only after SetMenu has detached it; the window would otherwise hold a dead handle.
  DestroyMenu(old);
  DrawMenuBar(window);
  return 1;
}

} // namespace

void ui_cmd_select_new_game(HWND window)
{
  // The alert comes first, while the current game still exists to be saved.
  game_save_alert();
  dialog_select_game(window);
}

void ui_cmd_replay_game(HWND)
{
  // Starting replaces the running game, so the chance to save it comes before.
  game_save_alert();
  game_start();
}

int shell_dispatch_command(HWND window, UINT, WPARAM wParam, LPARAM)
{
  // The high word tells accelerators and control notifications apart. Dropping it lets a menu item
  // and its shortcut take the same branch.
  const UINT id = LOWORD(wParam);
  switch (id) {
  case IDM_SelectNewGame: ui_cmd_select_new_game(window); break;
  case IDM_ReplayGame: ui_cmd_replay_game(window); break;
  case IDM_ResumeGame: ui_cmd_resume_game(window); break;
  case IDM_SaveGame: ui_cmd_save_game(window); break;
  case IDM_SaveGameAs: savegame_save_as(); break;
  case IDM_PlaySavedGame: ui_cmd_play_saved_game(window); break;
  case IDM_Exit: ui_cmd_exit(window); break;
  case IDM_Music:
  case IDM_SoundEffects:
  case IDM_NoSound: ui_cmd_sound_mode(id); break;
  case IDM_ColorAnimation: ui_cmd_color_animation(); break;
  case IDM_TexturedCube: ui_cmd_textured_cube(); break;
  case IDM_ShowGameStatus:
  case IDM_SaveGameAlert:
  case IDM_QuickPlayButtons: ui_cmd_toggle_option(id); break;
  case IDM_ShowBestTimes: ui_cmd_show_best_times(window); break;
  case IDM_ShowHighScores: ui_cmd_show_high_scores(window); break;
  case IDM_SetMouseSensitivi: dialog_mouse_sensitivity(window); break;
  case IDM_SetKeyboardContro: dialog_keyboard_control(window); break;
  case IDM_Contents: ui_cmd_help_topics(window); break;
  case IDM_AboutQuimbalt: dialog_about(window); break;
  case IDM_OpenLevelDefs: levelset_open_dialog(window); break;
  case IDM_SaveAs: levelset_save_as(); break;
  // The result tells the caller whether to pass the message on: 1 for ids in the shell's own
  // range, even without an action, and 0 for others.
  default:
    // The level editor's other commands have nothing to do.
    return id >= IDM_SelectNewGame && id <= IDM_Close4036 ? 1 : 0;
  }
  return 1;
}

int shell_switch_menu(HWND window, const char* menu_name)
{
  HWND target = window;
  // A menu bar belongs to a window that is no child, so a child hands the request to its parent,
  // one level up.
  if (GetWindowLongPtr(target, GWL_STYLE) & WS_CHILD)
    target = GetParent(target);
  // These names stand for menus stored under numbers; any other name is looked up as it is.
  constexpr struct {
    const char* name;
    int number;
  } named[] = {{"QMBALT", IDR_QMBALT}, {"QLV_POPUPS", IDR_QLV_POPUPS}, {"LEVEL_EDITOR", IDR_LEVEL_EDITOR},
               {"BV_MENU", IDR_BV_MENU}};
  for (const auto& entry : named) {
    if (same_name(menu_name, entry.name))
      return shell_load_menu_and_accelerators(target, entry.number);
  }
  // A menu loaded by name leaves the current accelerators as they are. If it cannot be found, the
  // user is told its name and the old menu stays.
  const HMENU menu = LoadMenu(shell_instance, menu_name);
  if (!menu) {
    ui_message_box(target, BLD_CannotLoadMenu, menu_name, MB_ICONINFORMATION);
    return 0;
  }
  // The old handle is fetched before SetMenu replaces it and destroyed only once the window no
  // longer uses it.
  const HMENU old = GetMenu(target);
  SetMenu(target, menu);
  DestroyMenu(old);
  DrawMenuBar(target);
  return 1;
}
