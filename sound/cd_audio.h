// Audio CD tracks, whose remaining playing time can serve as the game's time left.
#pragma once

#include <cstdint>

// Plays track from its start; its length in ms, or 600,000 when nothing was started.
int32_t music_play_cd_track(int track);
// Plays track from offset_ms on; the same result.
int32_t music_resume_cd_track(int track, int32_t offset_ms);
// Whole seconds left in the playing track, or -1.
int music_cd_seconds_left();
// Stops the track; the ms already played in it, or -1.
int32_t music_stop_cd_and_tell();
void music_stop_cd();
