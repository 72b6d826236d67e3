// The CD launcher: finds the game on the CD, whichever letter the drive has, and starts it.
#pragma once

#include "platform/windef.h"

// The program's entry; the command line is not read. Returns 0.
int launcher_main(win::HINSTANCE instance, win::HINSTANCE previous, const char* command_line, int show);
// 1 when the game was started from the drive that setup recorded (or, failing that, from the scan).
int launcher_run_from_configured_volume();
// 1 when the game was found on a fixed or remote drive and started.
int launcher_run_from_any_drive();
