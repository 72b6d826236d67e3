// The help viewer: a window of the layer that shows a help file's contents and topics.
#pragma once

#include "platform/windef.h"

namespace win {

inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_FINDER = 0x000B;

// HELP_CONTENTS opens the viewer on the file's contents, HELP_FINDER on its contents with a
// search field; HELP_QUIT closes the viewer. A bare file name is looked for in the current
// folder, beside the program and in the Windows directory. FALSE when the file cannot be found
// or read (the viewer says so in a message box of its own) and for other commands.
BOOL WinHelp(HWND hwnd, LPCSTR help_file, UINT command, UINT_PTR data);

} // namespace win
