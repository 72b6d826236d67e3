// A small synthesizer for the sample sounds: voices rendered into a mix buffer that may
// wrap around, so a loop's notes ring on across its seam.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qgen {

// The frequency of a MIDI note number (69 = A 440 Hz).
double note_hz(int note);

class Mix {
public:
  // seconds of silence at rate; wrap: sound past the end continues at the start.
  Mix(uint32_t rate, double seconds, bool wrap);

  uint32_t rate() const { return rate_; }
  double seconds() const { return static_cast<double>(samples_.size()) / rate_; }

  // A sine tone gliding from hz to end_hz, with a few harmonics, struck at start and
  // decaying with the given time constant; attack in seconds.
  void tone(double start, double length, double hz, double end_hz, double level, double decay, double attack = 0.004,
            double brightness = 0.3);
  // A bell: inharmonic partials that ring long.
  void bell(double start, double hz, double level, double decay);
  // Drums: a pitched thump, a noise snap, a short bright tick.
  void kick(double start, double level);
  void snare(double start, double level);
  void hat(double start, double level);
  // Filtered noise with an envelope, for swells and rumbles.
  void noise(double start, double length, double level, double smoothing, double decay);

  // Scales the mix so its peak is peak, and fades the last fade seconds (none when wrapping).
  std::vector<float> finish(float peak, double fade = 0.0) const;

private:
  void add(size_t at, float v);
  uint32_t rate_;
  bool wrap_;
  std::vector<float> samples_;
  uint32_t noise_state_ = 0x1234567u;
  float next_noise();
};

} // namespace qgen
