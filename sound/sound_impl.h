// What the parts of the sound module share: wave images in locked global memory, the
// data directories, the loop image, the CD device and the effects' images.
#pragma once

#include <cstdint>

#include "platform/global_mem.h"

struct WaveImage {
  win::HGLOBAL block = nullptr;  // null: no image
  char* bytes = nullptr;  // the locked file image, RIFF header included
};

// The whole file at path in a locked block, or no image when it is missing,
// unreadable, larger than any wave could be, or memory is short.
WaveImage sound_load_wave(const char* path);
// Unlocks and frees the image's block, leaving no image.
void sound_release_wave(WaveImage& image);

// The directories of the effects ("\sfx") and the rhythm loops ("\rloops"), set by sound_init.
extern const char* effect_directory;
extern const char* loop_directory;

// Frees the loaded loop image; its name stays.
void music_free_loop();

// The CD device, opened by sound_init and closed by sound_shutdown.
void sound_cd_open();
void sound_cd_close();
// 1 when the CD opened with a disc in it at start-up.
int music_cd_present();
// Plays track from offset_ms within it until one frame before its end; the track's
// whole length in ms, or 600,000 when nothing was started.
int32_t music_play_cd_track_from(int track, int32_t offset_ms);

// Load or free the images of all 17 effect slots.
void sound_load_effects();
void sound_free_effects();
