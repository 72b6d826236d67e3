// The menu commands of the resource script, as WM_COMMAND carries them.
#pragma once

// Numbers the menu commands in one unbroken run, 4000 to 4020, which arrives in the low word of
// wParam. shell/dispatch.h carries the run on from 4021 to 4036, and shell_dispatch_command takes
// that whole range, so a value added here must not collide with the ones there.
inline constexpr int IDM_SelectNewGame = 4000;
inline constexpr int IDM_ReplayGame = 4001;
inline constexpr int IDM_ResumeGame = 4002;
inline constexpr int IDM_SaveGame = 4003;
inline constexpr int IDM_SaveGameAs = 4004;
inline constexpr int IDM_PlaySavedGame = 4005;
inline constexpr int IDM_Exit = 4006;
inline constexpr int IDM_Music = 4007;
inline constexpr int IDM_SoundEffects = 4008;
inline constexpr int IDM_NoSound = 4009;
inline constexpr int IDM_ColorAnimation = 4010;
inline constexpr int IDM_TexturedCube = 4011;
inline constexpr int IDM_ShowGameStatus = 4012;
inline constexpr int IDM_SaveGameAlert = 4013;
inline constexpr int IDM_QuickPlayButtons = 4014;
inline constexpr int IDM_ShowBestTimes = 4015;
inline constexpr int IDM_ShowHighScores = 4016;
inline constexpr int IDM_SetMouseSensitivi = 4017;
inline constexpr int IDM_SetKeyboardContro = 4018;
inline constexpr int IDM_Contents = 4019;
inline constexpr int IDM_AboutQuimbalt = 4020;
