// The layer's own settings: a profile file in the Windows directory, like the system's INI files
// of Windows (what drive letters stand for, which version of Windows to report).
#pragma once

namespace win::detail {

inline constexpr const char* LAYER_SETTINGS_FILE = "layer.ini";

} // namespace win::detail
