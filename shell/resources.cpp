// The menus, accelerator tables and icon of the resource script.
#include "shell/resources_impl.h"

#include <array>
#include <cstdint>

#include "platform/user/input.h"
#include "platform/user/resource.h"
#include "shell/dispatch.h"
#include "shell/dialog_templates.h"
#include "win16/flavour.h"

using namespace win;

namespace {

// The tree is written as a flat list: MF_POPUP opens a submenu whose items follow directly, and
// MF_END marks the last item of its level. Sound and Display are thus nested in Options, and Help
// carries both flags because it ends the menu bar while its own items still follow. Whoever adds
// an item after the last one must move MF_END to it. The key names after the tab are only text.
constexpr MenuTemplateItem main_menu[] = {
    {MF_POPUP, 0, "&Game"},
    {MF_STRING, IDM_SelectNewGame, "Select &New Game...\tF2"},
    {MF_GRAYED, IDM_ReplayGame, "&Replay Game\tF5"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_ResumeGame, "Res&ume Game\tF3"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_SaveGame, "&Save Game"},
    {MF_STRING, IDM_SaveGameAs, "Save Game &As..."},
    {MF_STRING, IDM_PlaySavedGame, "&Play Saved Game..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, IDM_Exit, "E&xit\tCtrl+F4"},
    {MF_POPUP, 0, "&Options"},
    {MF_POPUP, 0, "Sound"},
    {MF_CHECKED, IDM_Music, "&Music"},
    {MF_STRING, IDM_SoundEffects, "&Sound Effects"},
    {MF_END, IDM_NoSound, "&No Sound"},
    {MF_POPUP, 0, "Display"},
    {MF_STRING, IDM_ColorAnimation, "&Color Animation"},
    {MF_END, IDM_TexturedCube, "&Textured Cube"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_ShowGameStatus, "Show &Game Status"},
    {MF_STRING, IDM_SaveGameAlert, "Save Game &Alert"},
    {MF_STRING, IDM_QuickPlayButtons, "&Quick Play Buttons"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_ShowBestTimes, "Show &Best Times..."},
    {MF_STRING, IDM_ShowHighScores, "Show &High Scores..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_SetMouseSensitivi, "Set &Mouse Sensitivity..."},
    {MF_END, IDM_SetKeyboardContro, "Set &Keyboard Control..."},
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_STRING, IDM_Contents, BUILD_16 ? "&Contents\tF1" : "&Help Topics\tF1"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, IDM_AboutQuimbalt, "&About Quimbalt"},
};

// These entries make the keys work, so a changed key must be changed here and in the text of
// main_menu. FVIRTKEY means that the codes are virtual keys, not characters.
constexpr ACCEL main_accelerators[] = {
    {FVIRTKEY, VK_F2, IDM_SelectNewGame}, {FVIRTKEY, VK_F5, IDM_ReplayGame},
    {FVIRTKEY, VK_F3, IDM_ResumeGame},    {FVIRTKEY | FCONTROL, VK_F4, IDM_Exit},
    {FVIRTKEY, VK_F1, IDM_Contents},
};

// The level editor's menus: the program carries them, and their commands do nothing.
constexpr MenuTemplateItem level_popups[] = {
    {MF_POPUP | MF_END, 0, "&Level"},
    {MF_STRING, IDM_SetLightBodyStart, "Set Light Body &Start"},
    {MF_STRING, IDM_SetLifeForcePosit, "Set &Life Force Position"},
    {MF_END, IDM_ResetBoard, "&Reset Board"},
};

// Edit has MF_END because it is the last entry of the bar; File ends with its own marked item,
// Close.
constexpr MenuTemplateItem level_editor[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, IDM_OpenLevelDefs, "&Open Level Definitions..."},
    {MF_STRING, IDM_Save, "&Save"},
    {MF_STRING, IDM_SaveAs, "Save &As..."},
    {MF_END, IDM_Close, "&Close"},
    {MF_POPUP | MF_END, 0, "&Edit"},
    {MF_STRING, IDM_CopyLevel, "&Copy Level\tAlt+C"},
    {MF_STRING, IDM_PasteLevel, "&Paste Level\tAlt+V"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_SetupBoardViews, "Setup Board &Views..."},
    {MF_STRING, IDM_EditExperienceSet, "Edit E&xperience Set..."},
    {MF_STRING, IDM_EditBonusLevels, "Edit &Bonus Levels..."},
    {MF_END, IDM_EditGameLevels, "Edit &Game Levels..."},
};

// With FVIRTKEY a letter must be written as a capital, since virtual key codes of letters equal
// the capitals; the shortcut works without Shift.
constexpr ACCEL level_editor_accelerators[] = {
    {FVIRTKEY | FALT, 'C', IDM_CopyLevel},
    {FVIRTKEY | FALT, 'V', IDM_PasteLevel},
};

// A bar with a single popup, so Views itself carries MF_END, and so does its last item.
constexpr MenuTemplateItem board_view_menu[] = {
    {MF_POPUP | MF_END, 0, "&Views"},
    {MF_STRING, IDM_Save4034, "&Save"},
    {MF_STRING, IDM_Restore, "&Restore"},
    {MF_END, IDM_Close4036, "&Close"},
};

constexpr int ICON_SIZE = 32;

// A Light Body seen from above a corner: three faces in the game's first colours.
std::array<uint32_t, ICON_SIZE * ICON_SIZE> icon_pixels()
{
  // Starts at zero, and pixels outside the three faces are written as zero too.
  std::array<uint32_t, ICON_SIZE * ICON_SIZE> pixels{};
  for (int y = 0; y < ICON_SIZE; ++y) {
    for (int x = 0; x < ICON_SIZE; ++x) {
      // Offsets from the middle run from -16 to 15. The face tests are made in order and the first
      // match wins; dy < 0 separates the top face from the two sides, and the sign of dx separates
      // left from right.
      const int dx = x - ICON_SIZE / 2;
      const int dy = y - ICON_SIZE / 2;
      uint32_t colour = 0;
      // The top face widens by two pixels on each side per row: at dy = -8 only dx = 0 passes, at
      // dy = -1 everything from -14 to 14. The sides then slope the other way: the left face
      // reaches down to dy = 12 beside the middle but only to 5 at dx = -14.
      if (dy < 0 && 2 * (dy + 8) >= (dx < 0 ? -dx : dx))
        colour = 0xFFE04040; // top face
      else if (dy >= 0 && dy <= 12 + dx / 2 && dx < 0 && dx >= -14)
        colour = 0xFF40A040; // left face
      else if (dy >= 0 && dy <= 12 - dx / 2 && dx >= 0 && dx < 14)
        colour = 0xFF4060E0; // right face
      // Rows are stored one after the other from the top, so the pixel at x = 3, y = 2 has index
      // 67.
      pixels[static_cast<size_t>(y * ICON_SIZE + x)] = colour;
    }
  }
  return pixels;
}

} // namespace

int shell_register_resources()
{
  const auto icon = icon_pixels();
  // The chain stops at the first failure, leaving earlier resources registered and later ones not;
  // the caller learns only that something failed. A menu and an accelerator table may share an
  // identifier because they are different kinds of resource.
  const bool ok = RegisterMenuResource(MAKEINTRESOURCE(IDR_QMBALT), main_menu) &&
                  RegisterAcceleratorResource(MAKEINTRESOURCE(IDR_QMBALT), main_accelerators) &&
                  RegisterMenuResource(MAKEINTRESOURCE(IDR_QLV_POPUPS), level_popups) &&
                  RegisterMenuResource(MAKEINTRESOURCE(IDR_LEVEL_EDITOR), level_editor) &&
                  RegisterAcceleratorResource(MAKEINTRESOURCE(IDR_LEVEL_EDITOR), level_editor_accelerators) &&
                  RegisterMenuResource(MAKEINTRESOURCE(IDR_BV_MENU), board_view_menu) &&
                  RegisterIconResource(ICON_QUIMBALT, ICON_SIZE, ICON_SIZE, icon) && dialog_register_templates();
  return ok ? 1 : 0;
}
