// A game directory with tone waves in it, the wave player recording and the clock in the
// test's hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "../files/game_dir.h"
#include "platform/mm/wave.h"
#include "tools/qgen/wave_writer.h"

// ms of a sine tone at hz, as a whole WAV file.
std::vector<uint8_t> tone_wave(float hz, int ms, const qgen::WaveShape& shape = {11025, 8, 1});
// The sample bytes of a WAV file that qgen wrote.
std::vector<uint8_t> wave_data(const std::vector<uint8_t>& file);

// The 17 effect files, each a tone of its own lasting EFFECT_MS.
inline constexpr int EFFECT_MS = 200;
extern const std::vector<std::string> effect_files;

class SoundTest : public ::testing::Test {
protected:
  GameDir dir;
  uint32_t now = 1'000'000;

  void SetUp() override;
  void TearDown() override;

  void advance(uint32_t ms) { now += ms; }
  // Writes a wave below the game directory and remembers its samples by name.
  void write_wave(const std::string& relative, const std::vector<uint8_t>& file);
  void write_effects();
  // The name of the file whose samples a request played ("" when none is known).
  std::string played(const win::test::WaveRequest& request) const;

private:
  std::map<std::vector<uint8_t>, std::string> names_by_samples_;
};
