// The commands the shell carries out for every window and dialog: the dispatcher, the
// level editor's commands (which do nothing) and the quick-play buttons.
#pragma once

#include "platform/windef.h"
#include "shell/commands.h"

inline constexpr int IDM_SetLightBodyStart = 4021;
inline constexpr int IDM_SetLifeForcePosit = 4022;
inline constexpr int IDM_ResetBoard = 4023;
inline constexpr int IDM_OpenLevelDefs = 4024;
inline constexpr int IDM_Save = 4025;
inline constexpr int IDM_SaveAs = 4026;
inline constexpr int IDM_Close = 4027;
inline constexpr int IDM_CopyLevel = 4028;
inline constexpr int IDM_PasteLevel = 4029;
inline constexpr int IDM_SetupBoardViews = 4030;
inline constexpr int IDM_EditExperienceSet = 4031;
inline constexpr int IDM_EditBonusLevels = 4032;
inline constexpr int IDM_EditGameLevels = 4033;
inline constexpr int IDM_Save4034 = 4034;
inline constexpr int IDM_Restore = 4035;
inline constexpr int IDM_Close4036 = 4036;

// The quick-play buttons: play or replay, and Select New Game.
enum QuickPlayButton : int {
  QUICK_PLAY_REPLAY = 100,
  QUICK_PLAY_SELECT = 101,
};

// 1 when the low word of wParam is a command 4000..4036, which has been carried out.
int shell_dispatch_command(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

// Replaces the menu of the window (or of its parent when it is a child) by a menu
// resource; "QMBALT", "QLV_POPUPS", "LEVEL_EDITOR" and "BV_MENU" name menus 2 to 5.
// 0 when the menu cannot be loaded.
int shell_switch_menu(win::HWND window, const char* menu_name);

void ui_cmd_select_new_game(win::HWND window);
void ui_cmd_replay_game(win::HWND window);
