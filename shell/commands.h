// The command ids of the menus and the quick-play buttons, and the dispatcher that
// every window and dialog procedure of the shell offers its WM_COMMAND to first.
#pragma once

#include "platform/windef.h"

enum CommandId : int {
  IDM_SelectNewGame = 4000,
  IDM_ReplayGame = 4001,
  IDM_ResumeGame = 4002,
  IDM_SaveGame = 4003,
  IDM_SaveGameAs = 4004,
  IDM_PlaySavedGame = 4005,
  IDM_Exit = 4006,
  IDM_Music = 4007,
  IDM_SoundEffects = 4008,
  IDM_NoSound = 4009,
  IDM_ColorAnimation = 4010,
  IDM_TexturedCube = 4011,
  IDM_ShowGameStatus = 4012,
  IDM_SaveGameAlert = 4013,
  IDM_QuickPlayButtons = 4014,
  IDM_ShowBestTimes = 4015,
  IDM_ShowHighScores = 4016,
  IDM_SetMouseSensitivi = 4017,
  IDM_SetKeyboardContro = 4018,
  IDM_Contents = 4019,
  IDM_AboutQuimbalt = 4020,
  IDM_SetLightBodyStart = 4021,
  IDM_SetLifeForcePosit = 4022,
  IDM_ResetBoard = 4023,
  IDM_OpenLevelDefs = 4024,
  IDM_Save = 4025,
  IDM_SaveAs = 4026,
  IDM_Close = 4027,
  IDM_CopyLevel = 4028,
  IDM_PasteLevel = 4029,
  IDM_SetupBoardViews = 4030,
  IDM_EditExperienceSet = 4031,
  IDM_EditBonusLevels = 4032,
  IDM_EditGameLevels = 4033,
  IDM_Save4034 = 4034,
  IDM_Restore = 4035,
  IDM_Close4036 = 4036,
};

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
