/*
 * Records the loops and CD tracks asked for and answers with the times set in flow_log, which do
 * not run down by themselves. music_stop_cd_and_tell only answers; cd_stops counts music_stop_cd
 * alone.
 */
#include "flow_doubles.h"
#include "sound/cd_audio.h"
#include "sound/rhythm_loops.h"

void music_play_loop(const char* name) { flow_log.loops.emplace_back(name); }
void sound_stop_all() { ++flow_log.stop_all; }

int32_t music_play_cd_track(int track) { return music_resume_cd_track(track, 0); }

int32_t music_resume_cd_track(int track, int32_t offset_ms)
{
  flow_log.cd_plays.emplace_back(track, offset_ms);
  return flow_log.cd_track_ms;
}

int music_cd_seconds_left() { return flow_log.cd_seconds_left; }
int32_t music_stop_cd_and_tell() { return flow_log.cd_played_ms; }
void music_stop_cd() { ++flow_log.cd_stops; }
