// The wave player on SDL's dummy audio driver (unless SDL_AUDIODRIVER names another):
// starting an effect from its memory image (reading, converting, handing it to the mixer)
// against a memcpy of the same image, and the processor time the mixer takes while a
// rhythm loop plays, against the time it takes mixing silence.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/global_mem.h"
#include "platform/mm/wave.h"
#include "tools/qgen/wave_writer.h"

using namespace win;

namespace {

// A whole WAV file of a tone in a locked global block, as the sound module holds one.
class Image {
public:
  Image(const qgen::WaveShape& shape, double seconds)
  {
    std::vector<float> samples(static_cast<size_t>(seconds * shape.rate));
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / shape.rate));
    const std::vector<uint8_t> file = qgen::wave_file(shape, samples);
    size_ = file.size();
    block_ = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size_));
    bytes_ = static_cast<char*>(GlobalLock(block_));
    std::memcpy(bytes_, file.data(), size_);
  }
  ~Image()
  {
    GlobalUnlock(block_);
    GlobalFree(block_);
  }
  const char* bytes() const { return bytes_; }
  size_t size() const { return size_; }

private:
  HGLOBAL block_;
  char* bytes_;
  size_t size_;
};

void use_dummy_audio() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void BM_EffectStartAgainstMemcpy(benchmark::State& state)
{
  use_dummy_audio();
  const Image effect({22050, 16, 1}, 0.5);
  std::vector<char> copy(effect.size());
  if (sndPlaySound(effect.bytes(), SND_ASYNC | SND_MEMORY) == FALSE) {
    state.SkipWithError("no audio output");
    return;
  }
  double start_s = 0;
  double copy_s = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    benchmark::DoNotOptimize(sndPlaySound(effect.bytes(), SND_ASYNC | SND_MEMORY));
    start_s += seconds_since(t);
    t = Clock::now();
    std::memcpy(copy.data(), effect.bytes(), effect.size());
    benchmark::ClobberMemory();
    copy_s += seconds_since(t);
  }
  sndPlaySound(nullptr, SND_ASYNC);
  const auto n = static_cast<double>(state.iterations());
  state.counters["start_us"] = start_s / n * 1e6;
  state.counters["memcpy_us"] = copy_s / n * 1e6;
  state.counters["start_per_memcpy"] = start_s / copy_s;
}
BENCHMARK(BM_EffectStartAgainstMemcpy);

// Processor time over wall time, in percent, while the output runs for seconds.
double cpu_percent(double seconds)
{
  const std::clock_t c = std::clock();
  const Clock::time_point t = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  return 100.0 * static_cast<double>(std::clock() - c) / CLOCKS_PER_SEC / seconds_since(t);
}

void BM_MixerWhileALoopPlays(benchmark::State& state)
{
  use_dummy_audio();
  const Image loop({11025, 16, 1}, 4.0);
  if (sndPlaySound(loop.bytes(), SND_ASYNC | SND_MEMORY | SND_LOOP) == FALSE) {
    state.SkipWithError("no audio output");
    return;
  }
  double playing = 0;
  double silent = 0;
  for (auto _ : state) {
    const Clock::time_point t = Clock::now();
    sndPlaySound(loop.bytes(), SND_ASYNC | SND_MEMORY | SND_LOOP);
    playing += cpu_percent(0.5);
    sndPlaySound(nullptr, SND_ASYNC);
    silent += cpu_percent(0.5);
    state.SetIterationTime(seconds_since(t));
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["cpu_percent_loop"] = playing / n;
  state.counters["cpu_percent_silence"] = silent / n;
}
BENCHMARK(BM_MixerWhileALoopPlays)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
