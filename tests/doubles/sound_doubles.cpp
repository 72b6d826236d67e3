// The sound effects, in a file of their own so that a suite linking the real sound
// module never pulls them in.
#include "doubles.h"

#include "sound/sound.h"

void sound_play_effect(int event, int variant) { double_log.effects.push_back({event, variant}); }

int sound_get_mode() { return double_log.sound_mode; }
void sound_set_mode(int mode) { double_log.sound_mode = mode; }

// The CD device and the wave images: nothing to open or free.
void sound_init() {}
void sound_shutdown() {}
