// The game's own loop: one pass with an empty queue during play against one frame made for
// the display, the processor time of the idle game (title, paused game), and the start-up to
// the first title frame against the renderer's full repaint. Runs the real WinMain on the
// sample tree in a temporary folder, under the dummy drivers when there is no display.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "platform/dirs.h"
#include "platform/files.h"
#include "platform/ui_test.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "render/view.h"
#include "rules/game_records.h"
#include "shell/frame.h"
#include "shell/play_mode.h"
#include "tools/qgen/sample_data.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The sample tree as drive D:\GAME and fresh settings folders, for one run of the program.
class GameTree {
public:
  GameTree()
  {
    root_ = std::filesystem::temp_directory_path() / ("quimbalt-bench-" + std::to_string(std::random_device{}()));
    qgen::write_tree(root_ / "GAME");
    std::filesystem::create_directories(root_ / "config");
    std::filesystem::create_directories(root_ / "data");
    std::ofstream(root_ / "config" / "Quimbalt.ini") << "[Quimbalt Options]\nLast Game Played=First Light\n";
    win::test::map_drive('D', root_.string());
    win::test::set_module_file_name("D:\\GAME\\QUIMBALT.EXE");
    win::test::set_windows_directory((root_ / "config").string());
    win::test::set_default_install_directory((root_ / "data").string());
  }
  ~GameTree()
  {
    win::test::map_drive('D', "");
    win::test::set_module_file_name(nullptr);
    win::test::set_windows_directory("");
    win::test::set_default_install_directory("");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

private:
  std::filesystem::path root_;
};

// Runs WinMain once; step is called on every pass that finds the queue empty and returns
// false to let the layer's own short wait happen, true to go round at once.
int run_program(std::function<bool()> step)
{
  GameTree tree;
  win::test::reset();
  win::test::prefer_headless_display();
  shell_reset();
  win::test::set_peek_hook(std::move(step));
  static char module;
  const int code = WinMain(reinterpret_cast<win::HINSTANCE>(&module), nullptr, "", 1);
  win::test::set_peek_hook(nullptr);
  win::test::reset();
  return code;
}

// Esc leaves the title, F5 starts the last game played; true once it runs.
bool start_game()
{
  static int stage = 0;
  if (!shell_loop_started) {
    stage = 0;
    return false;
  }
  if (stage == 0 && mainwin_play_mode) {
    win::test::press_key(win::VK_ESCAPE);
    stage = 1;
  } else if (stage == 1 && !mainwin_play_mode) {
    win::test::press_key(win::VK_F5);
    stage = 2;
  }
  return stage == 2 && state_is_running();
}

void BM_LoopPassDuringPlayAgainstAFrame(benchmark::State& state)
{
  for (auto _ : state) {
    constexpr int PASSES = 20000;
    int passes = -1;
    Clock::time_point first{};
    double pass_s = 0;
    double frame_s = 0;
    run_program([&] {
      if (passes < 0) {
        if (start_game())
          passes = 0;
        return false;
      }
      if (passes == 0)
        first = Clock::now();
      if (++passes < PASSES)
        return true;
      pass_s = seconds_since(first) / (PASSES - 1);
      int w = 0;
      int h = 0;
      const Clock::time_point frame_start = Clock::now();
      benchmark::DoNotOptimize(win::test::composed_frame(&w, &h));
      frame_s = seconds_since(frame_start);
      win::PostQuitMessage(0);
      return true;
    });
    state.SetIterationTime(pass_s);
    state.counters["pass_us"] = pass_s * 1e6;
    state.counters["frame_us"] = frame_s * 1e6;
    state.counters["pass_per_frame"] = frame_s > 0 ? pass_s / frame_s : 0;
  }
}

// The processor's share while the program waits for the player: phase 0 the title, phase 1 a
// game paused by the player (Esc), each for the given seconds of wall time.
double idle_cpu_share(bool paused, double seconds)
{
  double share = 0;
  bool measuring = false;
  bool left_play_mode = false;
  Clock::time_point wall{};
  std::clock_t cpu = 0;
  run_program([&] {
    if (!measuring) {
      if (paused) {
        if (!start_game())
          return false;
        if (!left_play_mode) {
          win::test::press_key(win::VK_ESCAPE);
          left_play_mode = true;
          return false;
        }
        if (!state_is_paused())
          return false;
      } else if (!shell_loop_started) {
        return false;
      }
      measuring = true;
      wall = Clock::now();
      cpu = std::clock();
      return false;
    }
    if (seconds_since(wall) < seconds)
      return false;
    share = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC / seconds_since(wall);
    win::PostQuitMessage(0);
    return true;
  });
  return share;
}

void BM_IdleGameCpuShare(benchmark::State& state)
{
  const bool paused = state.range(0) != 0;
  for (auto _ : state)
    state.counters["cpu_share"] = idle_cpu_share(paused, 5.0);
  state.SetLabel(paused ? "paused game" : "title");
}

// From WinMain to the first pass of the loop, when the title has been drawn; against one full
// repaint of the running board.
void BM_StartupToTheTitleAgainstAFullRepaint(benchmark::State& state)
{
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    double startup_s = -1;
    double repaint_s = 0;
    run_program([&] {
      if (startup_s < 0)
        startup_s = seconds_since(start);
      if (!start_game())
        return false;
      constexpr int REPAINTS = 20;
      const Clock::time_point repaint_start = Clock::now();
      for (int i = 0; i < REPAINTS; ++i)
        view_paint();
      repaint_s = seconds_since(repaint_start) / REPAINTS;
      win::PostQuitMessage(0);
      return true;
    });
    state.SetIterationTime(startup_s);
    state.counters["startup_ms"] = startup_s * 1e3;
    state.counters["repaint_ms"] = repaint_s * 1e3;
    state.counters["startup_per_repaint"] = repaint_s > 0 ? startup_s / repaint_s : 0;
  }
}

} // namespace

BENCHMARK(BM_LoopPassDuringPlayAgainstAFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleGameCpuShare)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StartupToTheTitleAgainstAFullRepaint)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
