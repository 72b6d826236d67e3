// Sound modes and the effects of game events.
#include "sound/sound.h"

#include <array>

#include "files/paths.h"
#include "platform/mm/time.h"
#include "platform/mm/wave.h"
#include "rules/random.h"
#include "sound/rhythm_loops.h"
#include "sound/sound_impl.h"

// Both directories stay in this state until sound_init sets them, so sound_init has to run before
// the first sound_set_mode that loads effects.
const char* effect_directory = "";
const char* loop_directory = "";

namespace {

// A slot with preload 1 plays from its image in memory. One without an image plays from its file,
// read when the effect is due.
struct EffectSlot {
  const char* wave_file;
  int preload;
  WaveImage image;
};

constexpr int EFFECT_SLOTS = 17;
constexpr int SOUND_EVENTS = 8;
constexpr uint32_t BUMP_INTERVAL_MS = 500;

std::array<EffectSlot, EFFECT_SLOTS> effect_slots = {{
    {"1ASFX.WAV", 1, {}}, {"1BSFX.WAV", 1, {}}, {"1CSFX.WAV", 1, {}},
    {"2ASFX.WAV", 1, {}}, {"2BSFX.WAV", 1, {}},
    {"3ASFX.WAV", 1, {}}, {"3BSFX.WAV", 1, {}},
    {"4ASFX.WAV", 1, {}}, {"5ASFX.WAV", 1, {}}, {"6ASFX.WAV", 1, {}},
    {"7ASFX.WAV", 1, {}}, {"7BSFX.WAV", 1, {}}, {"7CSFX.WAV", 1, {}},
    {"7DSFX.WAV", 1, {}}, {"7ESFX.WAV", 1, {}}, {"7FSFX.WAV", 1, {}},
    {"8ASFX.WAV", 1, {}},
}};

// First slot and slot count of each SoundEvent; the global block's effect comes after the clock block's.
struct EventSlots {
  int first;
  int count;
};
// Indexed by SoundEvent: event 4, the global block, has slot 9 (6ASFX.WAV), and event 5, the clock
// block, has slot 8 (5ASFX.WAV).
constexpr std::array<EventSlots, SOUND_EVENTS> event_slots = {{{0, 3}, {3, 2}, {5, 2}, {7, 1}, {9, 1}, {8, 1}, {10, 6}, {16, 1}}};

int sound_mode = -1;
int effects_loaded = 0;
int last_effect_event = -1;
uint32_t last_bump_time = 0;

// The event must already be in range, which sound_play_effect checks before it calls.
int effect_slot(int event, int variant)
{
  const EventSlots e = event_slots[static_cast<size_t>(event)];
  if (variant >= 0 && variant < e.count)
    return e.first + variant;
  // Scales a random number of 0 to 32767 to the event's slots: with 3 slots, 20000 gives 60000 /
  // 32768 = 1, the second slot.
  return e.first + random_next() * e.count / 32768;
}

// A roll cuts only a roll, and only a life force or the board fill cut a life force.
bool may_not_cut(int event)
{
  return (event == SOUND_ROLL && last_effect_event != SOUND_ROLL) ||
         (event < SOUND_LIFE_FORCE && last_effect_event == SOUND_LIFE_FORCE);
}

// The time moves on only when a bump passes, so a steady run of bumps still sounds about twice a
// second instead of being silenced throughout. The unsigned difference stays right when
// timeGetTime wraps: from 0xFFFFFF00 to 0x00000100 is 512 ms.
bool bump_throttled()
{
  const uint32_t now = win::timeGetTime();
  if (now - last_bump_time < BUMP_INTERVAL_MS)
    return true;
  last_bump_time = now;
  return false;
}

} // namespace

int sound_get_mode() { return sound_mode; }

void sound_set_mode(int mode)
{
  // An asynchronous wave is read from its image while it plays, so it must stop before the images
  // are freed below. Setting the same mode again therefore stops the sound but keeps the images.
  sound_stop_all();
  if (mode == sound_mode)
    return;
  music_free_loop();
  sound_free_effects();
  sound_mode = mode;
  if (mode == SOUND_EFFECTS)
    sound_load_effects();
}

void sound_load_effects()
{
  for (EffectSlot& slot : effect_slots)
    if (slot.preload == 1)
      slot.image = sound_load_wave(path_build(effect_directory, slot.wave_file));
  // Set even if some files failed to load; those slots have no image and are played from their
  // files.
  effects_loaded = 1;
}

void sound_free_effects()
{
  if (!effects_loaded)
    return;
  for (EffectSlot& slot : effect_slots)
    sound_release_wave(slot.image);
  effects_loaded = 0;
}

void sound_play_effect(int event, int variant)
{
  if (sound_mode != SOUND_EFFECTS)
    return;
  // Comes after the mode test, so bumps in the other modes do not use up the interval.
  if (event == SOUND_BUMP && bump_throttled())
    return;
  if (event < 0 || event >= SOUND_EVENTS)
    return;
  const EffectSlot& slot = effect_slots[static_cast<size_t>(effect_slot(event, variant))];
  // With SND_NOSTOP sndPlaySound returns false instead of cutting the wave that plays.
  const win::UINT nostop = may_not_cut(event) ? win::SND_NOSTOP : 0;
  const bool started = slot.preload == 1 && slot.image.bytes != nullptr
                           ? win::sndPlaySound(slot.image.bytes, win::SND_ASYNC | win::SND_MEMORY | nostop)
                           : win::sndPlaySound(path_build(effect_directory, slot.wave_file),
                                               win::SND_ASYNC | win::SND_NODEFAULT | nostop);
  // A refused effect leaves the record alone, so it still names the last effect that started,
  // which may_not_cut compares with.
  if (started)
    last_effect_event = event;
}

void sound_init()
{
  sound_cd_open();
  effect_directory = "\\sfx";
  loop_directory = "\\rloops";
  // Bumps in the first 500 ms after start-up are silent.
  last_bump_time = win::timeGetTime();
}

void sound_shutdown()
{
  sound_cd_close();
  sound_free_effects();
  music_free_loop();
}
