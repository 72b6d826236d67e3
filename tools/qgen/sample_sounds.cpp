#include "tools/qgen/sample_sounds.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <set>
#include <string>

#include "tools/qgen/le_writer.h"
#include "tools/qgen/sound_synth.h"
#include "tools/qgen/wave_writer.h"

namespace qgen {
namespace {

constexpr WaveShape EFFECT_SHAPE{22050, 16, 1};
constexpr WaveShape LOOP_SHAPE{11025, 16, 1};
constexpr WaveShape TRACK_SHAPE{8000, 8, 1};

// ---- Effects ----

std::vector<float> roll(int variant)
{
  Mix m(EFFECT_SHAPE.rate, 0.16, false);
  const double hz = note_hz(55 + 2 * variant);
  m.tone(0, 0.14, hz * 1.3, hz, 0.8, 0.035, 0.002, 0.6);
  m.noise(0, 0.02, 0.25, 0.5, 0.006);
  return m.finish(0.55f);
}

std::vector<float> bump(int variant)
{
  Mix m(EFFECT_SHAPE.rate, 0.2, false);
  m.tone(0, 0.18, 150 - 20 * variant, 55, 1.0, 0.05, 0.001, 0.2);
  m.noise(0, 0.04, 0.35, 0.25, 0.012);
  return m.finish(0.6f);
}

std::vector<float> simple_block(int variant)
{
  Mix m(EFFECT_SHAPE.rate, 0.5, false);
  m.bell(0, note_hz(79 + 2 * variant), 0.8, 0.12);
  m.bell(0.05, note_hz(86 + 2 * variant), 0.3, 0.08);
  return m.finish(0.6f, 0.05);
}

std::vector<float> multiplying_block()
{
  Mix m(EFFECT_SHAPE.rate, 0.55, false);
  int step = 0;
  for (int note : {72, 76, 79, 84})
    m.bell(0.06 * step++, note_hz(note), 0.7, 0.09);
  return m.finish(0.6f, 0.05);
}

std::vector<float> clock_block()
{
  Mix m(EFFECT_SHAPE.rate, 0.55, false);
  m.tone(0, 0.04, 2100, 2000, 0.8, 0.008, 0.001, 0.0);
  m.tone(0.16, 0.04, 1500, 1450, 0.8, 0.008, 0.001, 0.0);
  m.bell(0.3, note_hz(84), 0.35, 0.07);
  return m.finish(0.55f, 0.05);
}

std::vector<float> global_block()
{
  Mix m(EFFECT_SHAPE.rate, 0.9, false);
  for (int note : {60, 64, 67, 72})
    m.tone(0, 0.85, note_hz(note), note_hz(note + 2), 0.35, 0.3, 0.06, 0.4);
  m.noise(0, 0.6, 0.25, 0.08, 0.2);
  return m.finish(0.6f, 0.1);
}

std::vector<float> life_force(int variant)
{
  static constexpr int roots[] = {72, 74, 76, 79, 81, 84};
  Mix m(EFFECT_SHAPE.rate, 0.9, false);
  const int root = roots[variant];
  m.bell(0, note_hz(root), 0.7, 0.18);
  m.bell(0.07, note_hz(root + 4), 0.55, 0.16);
  m.bell(0.14, note_hz(root + 7), 0.5, 0.2);
  m.tone(0, 0.85, note_hz(root - 12), note_hz(root - 12), 0.25, 0.3, 0.03, 0.2);
  return m.finish(0.65f, 0.1);
}

std::vector<float> board_fill()
{
  Mix m(EFFECT_SHAPE.rate, 1.5, false);
  m.tone(0, 1.45, 620, 80, 0.6, 0.9, 0.02, 0.5);
  m.tone(0, 1.45, 310, 40, 0.4, 0.9, 0.02, 0.3);
  m.noise(0, 1.45, 0.3, 0.03, 0.6);
  return m.finish(0.6f, 0.3);
}

struct Effect {
  const char* file;
  std::vector<float> (*make)(int);
  int variant;
};

const Effect effects[] = {
    {"1ASFX.WAV", roll, 0},
    {"1BSFX.WAV", roll, 1},
    {"1CSFX.WAV", roll, 2},
    {"2ASFX.WAV", bump, 0},
    {"2BSFX.WAV", bump, 1},
    {"3ASFX.WAV", simple_block, 0},
    {"3BSFX.WAV", simple_block, 1},
    {"4ASFX.WAV", [](int) { return multiplying_block(); }, 0},
    {"5ASFX.WAV", [](int) { return clock_block(); }, 0},
    {"6ASFX.WAV", [](int) { return global_block(); }, 0},
    {"7ASFX.WAV", life_force, 0},
    {"7BSFX.WAV", life_force, 1},
    {"7CSFX.WAV", life_force, 2},
    {"7DSFX.WAV", life_force, 3},
    {"7ESFX.WAV", life_force, 4},
    {"7FSFX.WAV", life_force, 5},
    {"8ASFX.WAV", [](int) { return board_fill(); }, 0},
};

// ---- Rhythm ----

// A groove of two bars: its tempo, key, scale and which layers play.
struct Groove {
  int bpm;
  int root;        // MIDI note of the bass
  bool major;
  bool drums;
  bool snare;
  double brightness;
};

// Chord roots of the two bars' four halves, in scale steps.
constexpr int PROGRESSION[] = {0, 5, 3, 4};

int scale_note(const Groove& g, int degree)
{
  static constexpr int major[] = {0, 2, 4, 5, 7, 9, 11};
  static constexpr int minor[] = {0, 2, 3, 5, 7, 8, 10};
  const auto step = static_cast<size_t>(degree % 7);
  return g.root + 12 * (degree / 7) + (g.major ? major[step] : minor[step]);
}

// Two bars of the groove into m from start; variation thins or fills the layers.
void play_bars(Mix& m, const Groove& g, double start, int variation)
{
  const double beat = 60.0 / g.bpm;
  for (int b = 0; b < 8; ++b) {
    const double t = start + b * beat;
    if (g.drums) {
      if (b % 4 == 0 || (variation % 2 == 1 && b % 4 == 2))
        m.kick(t, 0.9);
      if (g.snare && b % 4 == 2)
        m.snare(t, 0.5);
      m.hat(t + beat / 2, 0.25);
      if (variation > 1)
        m.hat(t, 0.15);
    }
    const int chord = PROGRESSION[b / 2];
    if (b % 2 == 0)
      m.tone(t, beat * 1.9, note_hz(scale_note(g, chord)), note_hz(scale_note(g, chord)), 0.55, beat, 0.01, 0.6);
    // The arpeggio climbs the chord in eighths, an octave and a half above the bass.
    for (int e = 0; e < 2; ++e) {
      const int degree = chord + 2 * ((b * 2 + e) % 3) + 14;
      m.tone(t + e * beat / 2, beat / 2, note_hz(scale_note(g, degree)), note_hz(scale_note(g, degree)), 0.18,
             beat / 3, 0.005, g.brightness);
    }
  }
  if (variation == 3)
    m.bell(start, note_hz(scale_note(g, 21)), 0.2, beat);
}

// The groove of a loop, chosen from its name so that every loop sounds its own.
Groove groove_of(const std::string& name)
{
  unsigned h = 2166136261u;
  for (char c : name)
    h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  static constexpr int tempos[] = {88, 96, 104, 112, 120};
  return {tempos[h % 5], 40 + static_cast<int>(h / 5 % 8), (h / 40) % 2 == 0, true, (h / 80) % 3 != 0,
          0.2 + 0.1 * static_cast<double>(h / 240 % 4)};
}

Groove loop_groove(const std::string& name)
{
  if (name == "!102RHYT.WAV")
    return {80, 45, true, false, false, 0.2};  // the title: calm, no drums
  if (name == "!93RHYT.WAV")
    return {120, 48, true, true, true, 0.5};  // a won game: bright
  if (name == "!200RHYT.WAV")
    return {72, 38, false, true, false, 0.1};  // a lost game: slow and low
  return groove_of(name);
}

std::vector<float> rhythm_loop(const std::string& name)
{
  const Groove g = loop_groove(name);
  // Two bars, rendered round the seam so the loop repeats without a click.
  Mix m(LOOP_SHAPE.rate, 8 * 60.0 / g.bpm, true);
  play_bars(m, g, 0, 0);
  return m.finish(0.7f);
}

std::vector<float> cd_track(int track, double seconds)
{
  Groove g = groove_of("track" + std::to_string(track));
  Mix m(TRACK_SHAPE.rate, seconds, false);
  const double bars = 8 * 60.0 / g.bpm;
  for (int i = 0; i * bars < seconds; ++i)
    play_bars(m, g, i * bars, i / 2 % 4);
  return m.finish(0.7f, 3.0);
}

// ---- Files ----

// The loops asked for: the title loop and every loop the level sets name.
std::set<std::string> loop_names(const std::vector<LevelSet>& sets)
{
  std::set<std::string> names{"!102RHYT.WAV", "!93RHYT.WAV", "!200RHYT.WAV"};
  for (const LevelSet& set : sets) {
    for (const std::string& name : {set.experience.win_loop, set.experience.lose_loop})
      if (name != "nosound.wav")
        names.insert(name);
    for (const auto* levels : {&set.levels, &set.bonus_levels})
      for (const Level& level : *levels)
        names.insert(level.rloop);
  }
  return names;
}

// The disc's tracks up to the last one a level record names: those play a whole game,
// the others (track 1 stands where a game CD keeps its data) are short.
std::vector<double> track_seconds(const std::vector<LevelSet>& sets)
{
  std::vector<double> seconds(1, 4.0);
  for (const LevelSet& set : sets)
    for (const auto* levels : {&set.levels, &set.bonus_levels})
      for (const Level& level : *levels) {
        const auto track = static_cast<size_t>(std::clamp(level.cd_track, 1, 99));
        seconds.resize(std::max(seconds.size(), track), 4.0);
        seconds[track - 1] = 45.0;
      }
  return seconds;
}

// A CD for the 16-bit build carries names without '!' or '-': '!' becomes 'X', '-'
// becomes '_'. The loop gets that name too, so both builds play music on one tree.
std::string mapped_name(std::string name)
{
  std::replace(name.begin(), name.end(), '!', 'X');
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

bool write_loop(const std::filesystem::path& dir, const std::string& name)
{
  const std::filesystem::path file = dir / name;
  if (!write_file(file, wave_file(LOOP_SHAPE, rhythm_loop(name))))
    return false;
  const std::string mapped = mapped_name(name);
  if (mapped == name)
    return true;
  const std::filesystem::path link = dir / mapped;
  std::error_code ec;
  std::filesystem::remove(link, ec);
  std::filesystem::create_hard_link(file, link, ec);
  if (ec)
    std::filesystem::copy_file(file, link, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec)
    std::cerr << "qgen: cannot write " << link << ": " << ec.message() << "\n";
  return !ec;
}

} // namespace

bool write_sounds(const std::filesystem::path& game_dir, const std::vector<LevelSet>& sets)
{
  bool ok = true;
  for (const Effect& e : effects)
    ok = write_file(game_dir / "sfx" / e.file, wave_file(EFFECT_SHAPE, e.make(e.variant))) && ok;
  for (const std::string& name : loop_names(sets))
    ok = write_loop(game_dir / "rloops", name) && ok;
  const std::vector<double> tracks = track_seconds(sets);
  for (size_t i = 0; i < tracks.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "track%02d.wav", static_cast<int>(i) + 1);
    ok = write_file(game_dir / "cdaudio" / name, wave_file(TRACK_SHAPE, cd_track(static_cast<int>(i) + 1, tracks[i]))) && ok;
  }
  return ok;
}

} // namespace qgen
