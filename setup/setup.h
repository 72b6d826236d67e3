// The setup program: prepares the hard disk for the game that runs from the CD. It copies the CD
// launcher into the chosen directory, puts it into Program Manager, records the directories in
// "Quimbalt.ini" and offers to start the launcher; under Windows 95 it hands over to
// "setupw95.exe" instead.
#pragma once

#include <cstddef>

#include "platform/windef.h"
#include "platform/user/dialog.h"

// The program's entry; the command line is not read. Returns 0.
int setup_main(win::HINSTANCE instance, win::HINSTANCE previous, const char* command_line, int show);

// The dialog procedures of the start dialog (3), the custom dialog (1) and the status box (2).
win::INT_PTR QINSTALL_MH(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
win::INT_PTR INSTALL_MH(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
win::INT_PTR STATUS_MH(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

// 1 when the path is "X:\" and more, and names a directory that exists or can be made (it is made
// and removed again); the current directory is as before.
int setup_validate_install_directory(const char* path);
// 1 when the directory exists (it is then the current directory) or was made, one level only.
int setup_ensure_directory(const char* path);
// The setup program's own directory with its separator, then name ("?" when it would not fit).
void setup_module_dir_path(char* buffer, size_t size, const char* name);
// Copies the launcher from the CD into the chosen directory under the status box; 1, or the
// program ends with a report.
int setup_copy_launcher();
// Shows the failure and ends the program.
[[noreturn]] void setup_report_error(const char* text, const char* detail);
[[noreturn]] void setup_abort();
void setup_center_on_desktop(win::HWND window);

// Registers the three dialog templates and the icons "QUIMBALT" and "ICON_1".
bool setup_register_resources();
