// What the catalogue does with the high-score file when it makes a level set current.
#pragma once

#include "files/highscore_file.h"

// Reads the current level set's table. Otherwise the table is empty, and a file that
// is damaged stays as it was. Either way the table counts as saved.
HiscoreResult hiscore_read();
