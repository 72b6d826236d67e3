// The present path of the emulated display: the palette conversion alone, a whole frame (conversion,
// upload, the top layer, present) beside a memcpy of the same 32-bit frame; and the
// processor time that an idle window with an empty queue uses. Without a display it runs on SDL's
// dummy driver, whose desktop (1024 x 768) is smaller than the larger frame: the window lets itself
// be sized past the desktop, so each frame is as large as asked.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

#include "platform/gdi/display_impl.h"
#include "platform/host/present_impl.h"
#include "platform/ui_test.h"
#include "platform/user/window.h"

using namespace win;

namespace {

POINT asked_size;

LRESULT plain_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_GETMINMAXINFO) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMaxTrackSize.x = std::max(info->ptMaxTrackSize.x, asked_size.x);
    info->ptMaxTrackSize.y = std::max(info->ptMaxTrackSize.y, asked_size.y);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// A shown host window of the given size, its screen full of random palette indices; null when the
// display cannot give it that size.
HWND open_window(int width, int height)
{
  test::prefer_headless_display();
  asked_size = {width, height};
  test::reset();
  WNDCLASS wc{};
  wc.lpfnWndProc = plain_proc;
  wc.lpszClassName = "BENCH";
  RegisterClass(&wc);
  const HWND hwnd =
      CreateWindow("BENCH", "bench", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
  if (!hwnd)
    return nullptr;
  ShowWindow(hwnd, SW_SHOW);
  if (detail::display().width != width || detail::display().height != height)
    return nullptr;
  std::mt19937 random(1);
  for (uint8_t& p : detail::display().pixels)
    p = static_cast<uint8_t>(random());
  return hwnd;
}

double median(std::vector<double> samples)
{
  if (samples.empty())
    return 0;
  const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  return *middle;
}

template <typename Step>
double nanoseconds_of(Step step)
{
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// Each way of converting this processor can run (the third argument: 0 the table, 1 byte permutes).
void BM_palette_conversion(benchmark::State& state)
{
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const auto way = state.range(2) == 0 ? detail::Conversion::TABLE : detail::Conversion::BYTE_PERMUTES;
  if (!detail::conversion_available(way)) {
    state.SkipWithError("the processor cannot convert this way");
    return;
  }
  if (!open_window(width, height)) {
    state.SkipWithError("no display of that size");
    return;
  }
  const detail::Display& d = detail::display();
  std::vector<uint8_t> frame(static_cast<size_t>(d.width) * d.height * 4);
  for (auto _ : state) {
    detail::convert_rows_by(way, d, {0, 0, d.width, d.height}, frame.data(), d.width * 4);
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(frame.size()));
}

void BM_present_whole_frame(benchmark::State& state)
{
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  if (!open_window(width, height)) {
    state.SkipWithError("no display of that size");
    return;
  }
  // Each round presents a frame and copies one of the same 32-bit size, so that both figures
  // are medians over the same rounds, under the same load and the same state of the caches.
  const detail::Display& d = detail::display();
  const size_t bytes = static_cast<size_t>(d.width) * static_cast<size_t>(d.height) * 4;
  std::vector<uint8_t> from(bytes, 1);
  std::vector<uint8_t> to(bytes);
  std::vector<double> presents;
  std::vector<double> copies;
  for (auto _ : state) {
    presents.push_back(nanoseconds_of([] {
      detail::host_screen_touch_palette(); // as after a palette animation: every pixel converts again
      detail::present_now();
    }));
    copies.push_back(nanoseconds_of([&] {
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::ClobberMemory();
    }));
  }
  const double present_ns = median(presents);
  const double memcpy_ns = median(copies);
  state.counters["present_us"] = present_ns / 1000;
  state.counters["memcpy_us"] = memcpy_ns / 1000;
  state.counters["x_memcpy"] = memcpy_ns > 0 ? present_ns / memcpy_ns : 0;
}

// The game's loop with nothing to do: peek, find nothing, go round again, for two seconds.
void BM_idle_window_cpu_share(benchmark::State& state)
{
  if (!open_window(640, 480)) {
    state.SkipWithError("no display");
    return;
  }
  for (auto _ : state) {
    const std::clock_t cpu_start = std::clock();
    const auto wall_start = std::chrono::steady_clock::now();
    int64_t passes = 0;
    MSG msg{};
    while (std::chrono::steady_clock::now() - wall_start < std::chrono::seconds(2)) {
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
      passes++;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    const double cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    state.counters["cpu_share"] = cpu / wall;
    state.counters["passes_per_s"] = static_cast<double>(passes) / wall;
  }
}

} // namespace

BENCHMARK(BM_palette_conversion)->ArgsProduct({{640}, {480}, {0, 1}})->ArgsProduct({{1920}, {1080}, {0, 1}});
BENCHMARK(BM_present_whole_frame)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_idle_window_cpu_share)->Iterations(1)->Unit(benchmark::kMillisecond);
