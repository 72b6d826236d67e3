// Sound modes and the sound effects of game events.
#pragma once

// The game events that have an effect; 2 to 6 are the SquareKind of the captured square.
enum SoundEvent : int {
  SOUND_ROLL = 0,
  SOUND_BUMP = 1,
  SOUND_SIMPLE_BLOCK = 2,
  SOUND_MULTIPLYING_BLOCK = 3,
  SOUND_GLOBAL_BLOCK = 4,
  SOUND_CLOCK_BLOCK = 5,
  SOUND_LIFE_FORCE = 6,
  SOUND_BOARD_FILL = 7,
};

// Plays the effect of a SoundEvent; variant picks one of its slots, −1 (or any
// value out of range) a random one.
void sound_play_effect(int event, int variant);

// SoundMode: which sounds play.
enum SoundMode : int {
  SOUND_MUSIC = 0,
  SOUND_NONE = 1,
  SOUND_EFFECTS = 2,
};

// The sound mode, -1 before the first sound_set_mode; any other value stored in the
// options is kept as it came, and then nothing plays.
int sound_get_mode();
// Stops the wave that plays and sets the mode; entering the effects mode loads them all.
void sound_set_mode(int mode);

// Opens the audio CD and starts the bump timer; once at start-up, after the data paths.
void sound_init();
// Closes the CD and frees every loaded wave; once at exit, after the sound was stopped.
void sound_shutdown();
