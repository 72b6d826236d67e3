// The help file and the help command.
#pragma once

#include "platform/windef.h"

// Command 4019: the help file's contents and search.
int ui_cmd_help_topics(win::HWND window);
