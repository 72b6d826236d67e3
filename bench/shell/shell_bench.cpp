// The game's own loop: one pass with an empty queue during play against one frame made for
// the display, the processor time of the idle game (title, paused game), and the start-up to
// the first title frame against a repaint of the running board. Runs the real WinMain once, on the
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
struct GameStart {
  int stage = 0;

  bool operator()()
  {
    if (stage == 0 && mainwin_play_mode) {
      win::test::press_key(win::VK_ESCAPE);
      stage = 1;
    } else if (stage == 1 && !mainwin_play_mode) {
      win::test::press_key(win::VK_F5);
      stage = 2;
    }
    return stage == 2 && state_is_running();
  }
};

// Processor time over wall time, from the first call of take() to the one that finds the
// span over; false meanwhile.
struct CpuShare {
  double seconds;
  bool started = false;
  Clock::time_point wall{};
  std::clock_t cpu = 0;
  double share = 0;

  bool take()
  {
    if (!started) {
      started = true;
      wall = Clock::now();
      cpu = std::clock();
      return false;
    }
    if (seconds_since(wall) < seconds)
      return false;
    share = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC / seconds_since(wall);
    return true;
  }
};

// The program runs once per process, so one run measures everything in turn: the start-up to
// the first pass of the loop (the title drawn), the idle title, loop passes during play and a
// full repaint of the board, a frame made for the display, and the idle paused game.
void BM_GameLoop(benchmark::State& state)
{
  for (auto _ : state) {
    enum Phase { STARTING, TITLE, GAME, PASSES, PAUSING, PAUSED, DONE } phase = STARTING;
    constexpr int PASSES_MEASURED = 20000;
    constexpr int REPAINTS = 20;
    const Clock::time_point start = Clock::now();
    double startup_s = 0, pass_s = 0, frame_s = 0, repaint_s = 0;
    int passes = 0;
    Clock::time_point passes_start{};
    CpuShare title{5.0};
    CpuShare paused{5.0};
    GameStart game;
    run_program([&] {
      switch (phase) {
      case STARTING:
        startup_s = seconds_since(start);
        phase = TITLE;
        return false;
      case TITLE:
        if (title.take())
          phase = GAME;
        return false;
      case GAME:
        if (game())
          phase = PASSES;
        return false;
      case PASSES:
        if (passes++ == 0)
          passes_start = Clock::now();
        if (passes < PASSES_MEASURED)
          return true;
        pass_s = seconds_since(passes_start) / (PASSES_MEASURED - 1);
        {
          const Clock::time_point repaint_start = Clock::now();
          for (int i = 0; i < REPAINTS; ++i)
            view_paint();
          repaint_s = seconds_since(repaint_start) / REPAINTS;
          int w = 0, h = 0;
          const Clock::time_point frame_start = Clock::now();
          benchmark::DoNotOptimize(win::test::composed_frame(&w, &h));
          frame_s = seconds_since(frame_start);
        }
        win::test::press_key(win::VK_ESCAPE);
        phase = PAUSING;
        return false;
      case PAUSING:
        if (state_is_paused())
          phase = PAUSED;
        return false;
      case PAUSED:
        if (paused.take()) {
          phase = DONE;
          win::PostQuitMessage(0);
        }
        return false;
      case DONE:
        return false;
      }
      return false;
    });
    state.SetIterationTime(pass_s);
    state.counters["pass_us"] = pass_s * 1e6;
    state.counters["frame_us"] = frame_s * 1e6;
    state.counters["pass_per_frame"] = frame_s > 0 ? pass_s / frame_s : 0;
    state.counters["startup_ms"] = startup_s * 1e3;
    state.counters["repaint_ms"] = repaint_s * 1e3;
    state.counters["startup_per_repaint"] = repaint_s > 0 ? startup_s / repaint_s : 0;
    state.counters["title_cpu_share"] = title.share;
    state.counters["paused_cpu_share"] = paused.share;
  }
}

} // namespace

BENCHMARK(BM_GameLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
