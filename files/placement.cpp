/*
 * Stores a window's rectangle or its maximized state as INI entries and reads them back, with
 * right doubling as the maximized mark.
 */
#include "files/placement.h"

#include <string>

#include "files/paths.h"
#include "platform/profile.h"

namespace {

constexpr char SECTION[] = "Window";

// The result lies in the shared path buffer, so no other path may be built until the caller's last
// profile call.
const char* placement_ini() { return path_build("", "Quimbalt.ini"); }

} // namespace

void placement_read(WindowPlacement& placement)
{
  const char* ini = placement_ini();
  if (win::GetPrivateProfileInt(SECTION, "Maximized", 1, ini) != 0) {
    placement.right = PLACEMENT_MAXIMIZED;
    return;
  }
  placement.left = win::GetPrivateProfileInt(SECTION, "Left", 0, ini);
  placement.top = win::GetPrivateProfileInt(SECTION, "Top", 0, ini);
  placement.right = win::GetPrivateProfileInt(SECTION, "Right", 0, ini);
  placement.bottom = win::GetPrivateProfileInt(SECTION, "Bottom", 0, ini);
}

void placement_write(const WindowPlacement& placement)
{
  const char* ini = placement_ini();
  const bool maximized = placement.right == PLACEMENT_MAXIMIZED;
  win::WritePrivateProfileString(SECTION, "Maximized", maximized ? "1" : "0", ini);
  // Leaves the rectangle of an earlier save in the file; placement_read skips it while "Maximized"
  // is not 0.
  if (maximized)
    return;
  win::WritePrivateProfileString(SECTION, "Left", std::to_string(placement.left).c_str(), ini);
  win::WritePrivateProfileString(SECTION, "Top", std::to_string(placement.top).c_str(), ini);
  win::WritePrivateProfileString(SECTION, "Right", std::to_string(placement.right).c_str(), ini);
  win::WritePrivateProfileString(SECTION, "Bottom", std::to_string(placement.bottom).c_str(), ini);
}
