// The checks a level set passes before it is played, so that no later step of
// the game indexes outside the board, the level arrays or the view table, or opens
// a file outside the data tree.
#pragma once

#include "files/levelset.h"

// 1 when the text field of size bytes holds its terminating NUL.
int check_text_field(const char* field, int size);
// 1 for a plain file name in a field: terminated, no path separator, no drive, no "..".
int check_plain_name(const char* field, int size);
// 1 when the title record's texts, names, play mode and challenge are sound.
int check_experience(const ExperienceRecord& record);
// 1 when one level record is sound; first says it starts its array, where no
// record may continue a previous level.
int check_level(const LevelRecord& record, bool first);
