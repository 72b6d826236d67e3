/*
 * Answers the version query from an override while its major is positive, otherwise from the
 * profile setting, read again on each call.
 */
#include "platform/version.h"

#include <array>
#include <cstdio>

#include "platform/layer_settings.h"
#include "platform/profile.h"

namespace {

int override_major;
int override_minor;

constexpr win::DWORD SYSTEM_BELOW = 0x0005 << 16; // 5.0

// For 3.95 the low word is 0x03 | (0x5F << 8), so the result is 0x00055F03.
win::DWORD pack(int major, int minor) { return SYSTEM_BELOW | static_cast<win::DWORD>((major & 0xFF) | ((minor & 0xFF) << 8)); }

} // namespace

namespace win {

DWORD GetVersion()
{
  if (override_major > 0)
    return pack(override_major, override_minor);
  std::array<char, 32> text{};
  GetPrivateProfileString("Version", "Windows", "3.10", text.data(), text.size(), detail::LAYER_SETTINGS_FILE);
  int major = 0;
  int minor = 0;
  // The minor is parsed as a whole number: "3.1" yields minor 1, not 10.
  if (std::sscanf(text.data(), "%d.%d", &major, &minor) != 2 || major <= 0 || major > 255 || minor < 0 || minor > 255)
    return pack(3, 10);
  return pack(major, minor);
}

} // namespace win

namespace win::test {

void set_windows_version(int major, int minor)
{
  override_major = major;
  override_minor = minor;
}

} // namespace win::test
