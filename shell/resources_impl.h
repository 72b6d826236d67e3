// The resource script: menus, accelerator tables and the program's icon, registered
// with the window layer before the first window is made.
#pragma once

#include "platform/windef.h"

// Menu and accelerator resource numbers.
inline constexpr int IDR_QMBALT = 2;
inline constexpr int IDR_QLV_POPUPS = 3;
inline constexpr int IDR_LEVEL_EDITOR = 4;
inline constexpr int IDR_BV_MENU = 5;

// The program's icon, drawn in the caption and by the dialogs.
inline constexpr char ICON_QUIMBALT[] = "QUIMBALT";

// 1 when every resource was registered.
int shell_register_resources();
