// The checks a level set passes before it is played, so that no later step of
// the game indexes outside the board, the level arrays or the view table, or opens
// a file outside the data tree.
#pragma once

#include "files/levelset.h"

// Texts must end inside their fields, and file names must be plain names: no path
// separator, no drive, no "..".
// 1 when the title record's texts, names, play mode and challenge are sound.
int check_experience(const ExperienceRecord& record);
// 1 when one level record is sound; first says it starts its array, where no
// record may continue a previous level.
int check_level(const LevelRecord& record, bool first);
