/*
 * Adds voices into one buffer of float samples, from which finish makes a scaled copy. The bell
 * and the drums are built from tone and noise, and those two write through add, which decides what
 * happens past the buffer's end. Noise draws on one generator state kept in the mix, so the order
 * of noise calls changes the exact samples, while the same calls give the same sound again.
 */
#include "tools/qgen/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qgen {
namespace {

constexpr double TAU = 2 * std::numbers::pi;

} // namespace

double note_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Mix::Mix(uint32_t rate, double seconds, bool wrap)
    : rate_(rate), wrap_(wrap), samples_(static_cast<size_t>(std::lround(seconds * rate)), 0.0f)
{
}

void Mix::add(size_t at, float v)
{
  // A wrapping mix needs at least one sample, since the modulo divides by the buffer size.
  if (wrap_)
    samples_[at % samples_.size()] += v;
  else if (at < samples_.size())
    samples_[at] += v;
}

float Mix::next_noise()
{
  noise_state_ = noise_state_ * 1664525u + 1013904223u;
  // The upper 24 bits over 2^23 run from 0 to just under 2, so the result lies in [-1, 1).
  return static_cast<float>(noise_state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void Mix::tone(double start, double length, double hz, double end_hz, double level, double decay, double attack,
               double brightness)
{
  const auto first = static_cast<size_t>(start * rate_);
  const auto count = static_cast<size_t>(length * rate_);
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate_;
    const double f = hz + (end_hz - hz) * t / length;
    // Summing the phase sample by sample keeps the wave continuous while the pitch glides.
    phase += TAU * f / rate_;
    // The closing 10 ms ramp brings the tone to zero without a click. attack must be above zero,
    // or the first sample divides 0 by 0.
    const double env = std::min(1.0, t / attack) * std::exp(-t / decay) * std::min(1.0, (length - t) / 0.01);
    const double v = std::sin(phase) + brightness * std::sin(2 * phase) / 2 + brightness * brightness * std::sin(3 * phase) / 3;
    add(first + i, static_cast<float>(level * env * v));
  }
}

void Mix::bell(double start, double hz, double level, double decay)
{
  static constexpr double partials[][2] = {{1.0, 1.0}, {2.76, 0.45}, {5.40, 0.25}, {8.93, 0.12}};
  // Higher partials die sooner: a decay of 0.12 becomes 0.18 s for the first and about 0.065 s for
  // the second.
  for (const auto& p : partials)
    tone(start, decay * 4, hz * p[0], hz * p[0], level * p[1], decay / p[0] * 1.5, 0.002, 0.0);
}

void Mix::kick(double start, double level) { tone(start, 0.25, 120, 45, level, 0.09, 0.002, 0.1); }

void Mix::snare(double start, double level)
{
  noise(start, 0.18, level * 0.7, 0.35, 0.05);
  tone(start, 0.12, 200, 180, level * 0.4, 0.04, 0.001, 0.0);
}

void Mix::hat(double start, double level) { noise(start, 0.05, level * 0.5, 0.02, 0.012); }

void Mix::noise(double start, double length, double level, double smoothing, double decay)
{
  const auto first = static_cast<size_t>(start * rate_);
  const auto count = static_cast<size_t>(length * rate_);
  float low = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate_;
    const float n = next_noise();
    low += static_cast<float>(smoothing) * (n - low);
    // A little smoothing gives a dull noise; none gives a bright hiss.
    const float v = smoothing < 0.05 ? n - low : low;
    const double env = std::min(1.0, t / 0.002) * std::exp(-t / decay) * std::min(1.0, (length - t) / 0.005);
    add(first + i, static_cast<float>(level * env * v));
  }
}

std::vector<float> Mix::finish(float peak, double fade) const
{
  float top = 0;
  for (float s : samples_)
    top = std::max(top, std::abs(s));
  std::vector<float> out(samples_);
  // A silent mix has no peak to divide by and stays silent.
  const float scale = top > 0 ? peak / top : 0.0f;
  const auto fade_samples = static_cast<size_t>(fade * rate_);
  for (size_t i = 0; i < out.size(); ++i) {
    const size_t left = out.size() - i;
    const float f = left < fade_samples ? static_cast<float>(left) / static_cast<float>(fade_samples) : 1.0f;
    out[i] *= scale * f;
  }
  return out;
}

} // namespace qgen
