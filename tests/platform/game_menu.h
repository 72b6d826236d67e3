// The game's main menu and accelerator table, as the resource script will register them.
#pragma once

#include "platform/user/input.h"
#include "platform/user/resource.h"

namespace game_menu {

using namespace win;

// The nested menu is one flat list: an MF_POPUP item opens a submenu whose items follow it at
// once, and MF_END marks the last item of a level. The MF_END on "&No Sound" returns to Options,
// while the one on "&Help" ends the menu bar before Help's own items. register_resources hands
// this list and the key table to the layer.
inline constexpr MenuTemplateItem menu[] = {
    {MF_POPUP, 0, "&Game"},
    {MF_STRING, 4000, "Select &New Game...\tF2"},
    {MF_GRAYED, 4001, "&Replay Game\tF5"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 4002, "Res&ume Game\tF3"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 4003, "&Save Game"},
    {MF_STRING, 4004, "Save Game &As..."},
    {MF_STRING, 4005, "&Play Saved Game..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, 4006, "E&xit\tCtrl+F4"},
    {MF_POPUP, 0, "&Options"},
    {MF_POPUP, 0, "Sound"},
    {MF_CHECKED, 4007, "&Music"},
    {MF_STRING, 4008, "&Sound Effects"},
    {MF_END, 4009, "&No Sound"},
    {MF_POPUP, 0, "Display"},
    {MF_STRING, 4010, "&Color Animation"},
    {MF_END, 4011, "&Textured Cube"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 4012, "Show &Game Status"},
    {MF_STRING, 4013, "Save Game &Alert"},
    {MF_STRING, 4014, "&Quick Play Buttons"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 4015, "Show &Best Times..."},
    {MF_STRING, 4016, "Show &High Scores..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 4017, "Set &Mouse Sensitivity..."},
    {MF_END, 4018, "Set &Keyboard Control..."},
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_STRING, 4019, "&Help Topics\tF1"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, 4020, "&About Quimbalt"},
};

// Each key carries the command number of the menu item whose text shows it, such as F2 and 4000,
// so the two must change together.
inline constexpr ACCEL accelerators[] = {
    {FVIRTKEY, VK_F2, 4000}, {FVIRTKEY, VK_F5, 4001},           {FVIRTKEY, VK_F3, 4002},
    {FVIRTKEY | FCONTROL, VK_F4, 4006}, {FVIRTKEY, VK_F1, 4019},
};

inline bool register_resources()
{
  // Menu and accelerators can share number 2 because they are different resource types. If the
  // menu fails, the accelerators are not registered.
  return RegisterMenuResource(MAKEINTRESOURCE(2), menu) && RegisterAcceleratorResource(MAKEINTRESOURCE(2), accelerators);
}

} // namespace game_menu
