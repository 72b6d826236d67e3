// Rhythm loops: one looping WAV image at a time, played from memory.
#include "sound/rhythm_loops.h"

#include <cstring>

#include "files/paths.h"
#include "platform/mm/wave.h"
#include "sound/sound.h"
#include "sound/sound_impl.h"

namespace {

constexpr size_t LOOP_NAME_CHARS = 12;

WaveImage loop_image;
char loop_name[LOOP_NAME_CHARS + 1];

WaveImage load_loop(const char* name) { return sound_load_wave(path_build(loop_directory, name)); }

} // namespace

void music_play_loop(const char* name)
{
  if (sound_get_mode() != SOUND_MUSIC)
    return;
  const win::UINT flags = win::SND_ASYNC | win::SND_NODEFAULT | win::SND_MEMORY | win::SND_LOOP;
  if (loop_image.bytes != nullptr && std::strncmp(name, loop_name, sizeof loop_name) == 0) {
    win::sndPlaySound(loop_image.bytes, flags | win::SND_NOSTOP);
    return;
  }
  WaveImage old_image = loop_image;
  loop_image = load_loop(name);
  if (loop_image.bytes == nullptr) {
    // Short of memory, perhaps: give up the old loop and try once more.
    sound_stop_all();
    sound_release_wave(old_image);
    loop_image = load_loop(name);
  }
  // Longer names are cut, as the 13-byte fields that supply them would cut them.
  std::strncpy(loop_name, name, LOOP_NAME_CHARS);
  loop_name[LOOP_NAME_CHARS] = '\0';
  if (loop_image.bytes != nullptr)
    win::sndPlaySound(loop_image.bytes, flags);
  sound_release_wave(old_image);
}

void sound_stop_all() { win::sndPlaySound(nullptr, win::SND_ASYNC); }

void music_free_loop() { sound_release_wave(loop_image); }
