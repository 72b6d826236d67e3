// The high-score file of the current level set: "QHSC" version 1 with one "HISC"
// chunk that holds the HighScoreTable whole, named after the level-set file with
// the extension ".qhs", in the install directory.
#pragma once

#include "files/paths.h"

// install directory \ the current entry's file name up to its first '.' and ".qhs";
// empty when there is no current entry, no install directory, or the path does not fit.
char* hiscore_path(char (&buffer)[PATH_BUFFER_BYTES]);
// What reading or writing the table came to.
enum HiscoreResult : int {
  HISCORE_OK = 0,
  HISCORE_FAILED = 1,
};

// Writes a changed table; HISCORE_OK also when nothing was to be written. After a
// failed write the table stays changed, so the next write tries again, and the old
// file stays as it was.
HiscoreResult hiscore_write();
