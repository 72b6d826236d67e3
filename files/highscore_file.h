// The high-score file of the current level set: "QHSC" version 1 with one "HISC"
// chunk that holds the HighScoreTable whole, named after the level-set file with
// the extension ".qhs", in the install directory.
#pragma once

#include "files/paths.h"

// install directory \ the current entry's file name up to its first '.' and ".qhs";
// empty when there is no current entry, no install directory, or the path does not fit.
char* hiscore_path(char (&buffer)[PATH_BUFFER_BYTES]);
// Writes a changed table; 0 when written or nothing was to be written, 1 when the write
// failed (the table then stays changed and the old file as it was).
int hiscore_write();
// Reads the current level set's table; 0 when read. Otherwise the table is empty, and
// a file that is damaged stays as it was. Either way the table counts as saved.
int hiscore_read();
