// Starting programs, as WinExec does, without a shell.
//
// The whole command line names the program; nothing of it is taken as arguments, so no text in it
// can change what runs. A name with a drive or a folder resolves by the file rules
// (platform/files.h); a bare name is looked for in the current directory, the program's own
// folder, the Windows directory, the folder of the layer's own programs and then the host's PATH.
// When the file is not there as named, a name ending in ".exe" is tried without that ending, the
// form the host's programs have.
#pragma once

#include <string>

#include "platform/windef.h"

namespace win {

// Starts the program with the show command for its first window and waits until the program
// looks at its message queue or ends (at most five seconds), as Windows does. Returns 33 when it
// was started, 2 when no such program exists, 11 when the file cannot be run.
UINT WinExec(LPCSTR command_line, UINT show);

// The show command the program was started with by WinExec; SW_SHOWNORMAL otherwise.
int started_show_command();

} // namespace win

namespace win::detail {

// The host file that WinExec would run for command_line; empty when there is none.
std::string program_host_path(const char* command_line);
// Tells the program that started this one by WinExec that it now runs (once).
void process_report_started();

} // namespace win::detail
