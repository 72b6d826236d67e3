// The level set's play mode, in a file of its own: a suite that links the real
// level-set module still takes the other doubles without a second definition.
#include "doubles.h"
#include "files/levelset.h"

int levelset_play_mode() { return double_log.play_mode; }
