// The options of "Quimbalt.ini" in the Windows directory: section "Quimbalt Options",
// read once at start-up into the variables of the modules that own them and written
// back at shut-down, and the install directory that setup recorded in section "Options".
#pragma once

#include "files/board_view_file.h"

// Hands every stored option to its owner (missing keys give the defaults), reads the
// install directory and then the board-view file; the board-view reader's result.
BoardviewResult options_read();
// Writes every option from its owner and the current level set's title; 0.
int options_write();
