// The version of Windows the layer reports.
#pragma once

#include "platform/windef.h"

namespace win {

// Windows' major version in the low byte and its minor version in the next one: 3.10 unless the
// layer's setting "Windows" of section "Version" (platform/layer_settings.h) names another, such
// as "3.95". The high word is the version of the system below it, 5.0.
DWORD GetVersion();

} // namespace win

namespace win::test {

// Reports major.minor from now on; a major of 0 goes back to the setting.
void set_windows_version(int major, int minor);

} // namespace win::test
