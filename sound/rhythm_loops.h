// Rhythm loops: one looping WAV file behind the title, each level and the end of a game.
#pragma once

// Plays the named loop from \rloops, looped; only in the music sound mode.
void music_play_loop(const char* name);
// Stops whatever wave plays.
void sound_stop_all();
