// The help file and the help command.
#pragma once

#include "platform/windef.h"

// The help file beside the program, else its bare name for the help viewer to look for; 1.
int help_file_path(char* buffer);
// Opens the help viewer on the help file with a help command; the viewer's result.
int help_show(win::HWND window, win::UINT command, win::UINT_PTR data);
// Command 4019: the help file's contents and search.
int ui_cmd_help_topics(win::HWND window);
