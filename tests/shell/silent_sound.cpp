// A silent sound module for the shell's suites, which have no sound to check.
#include "sound/cd_audio.h"
#include "sound/rhythm_loops.h"
#include "sound/sound.h"

namespace {
int mode = -1;
}

void sound_init() {}
void sound_shutdown() {}
void sound_play_effect(int, int) {}
int sound_get_mode() { return mode; }
void sound_set_mode(int m) { mode = m; }
void music_play_loop(const char*) {}
void sound_stop_all() {}
int32_t music_play_cd_track(int) { return 600000; }
int32_t music_resume_cd_track(int, int32_t) { return 600000; }
int music_cd_seconds_left() { return -1; }
int32_t music_stop_cd_and_tell() { return -1; }
void music_stop_cd() {}
