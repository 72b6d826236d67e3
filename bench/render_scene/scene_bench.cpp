// The board scene's frames against a plain memset of the 640 x 480 frame in the same
// run: a full redraw of a busy board, one frame of a roll, and a camera fit. Copies
// to the screen are left out; they are the window layer's work.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "files/levelset.h"
#include "files/paths.h"
#include "platform/files.h"
#include "render/camera_fit_impl.h"
#include "render/cube.h"
#include "render/scene_impl.h"
#include "render/view.h"
#include "rules/game_records.h"
#include "scene_doubles.h"
#include "tools/qgen/art_pictures.h"

namespace {

// A game directory with the sample art and a running level on a board of every kind
// of square, drawn once in a 640 x 480 window.
class Scene {
public:
  Scene()
  {
    std::random_device entropy;
    root_ = std::filesystem::temp_directory_path() / ("quimbalt-bench-" + std::to_string(entropy()));
    write(root_ / "GAME" / "rloops" / "!102RHYT.WAV", {});
    for (const qgen::ArtPicture& art : qgen::sample_art())
      write(root_ / "GAME" / "art" / art.name, qgen::iff_write_picture(art.picture));
    win::test::map_drive('D', root_.string());
    win::test::set_module_file_name("D:\\GAME\\QUIMBALT.EXE");
    path_init();
    // The target window is not one of the doubles' screens: copies to it cost nothing,
    // so the figures are the scene's own work.
    scene_log.target = scene_window(1);
    if (game_alloc_level_arrays() != LEVEL_ARRAYS_OK)
      return;
    game_set_level_count(1);
    levelset_set_texture("texture.lbm");
    std::memcpy(current_level->background, "dawn.lbm", sizeof "dawn.lbm");
    std::memcpy(current_level->palette, "dawn.lbm", sizeof "dawn.lbm");
    fill_board();
    started = view_init(640, 480) == VIEW_INIT_OK;
    view_set_window_rect(win::RECT{0, 0, 640, 480}, 0);
    cube_place(60, 0);
    view_new_board();
    view_tick(0);
  }
  ~Scene()
  {
    view_shutdown();
    game_free_level_arrays();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  bool started = false;

private:
  static void write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
  {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  // Blocks of every kind and colour on most squares: the costliest board to draw.
  static void fill_board()
  {
    constexpr uint8_t kinds[] = {SQUARE_SIMPLE, SQUARE_MULTIPLYING, SQUARE_GLOBAL, SQUARE_CLOCK, SQUARE_LIFE_FORCE};
    for (int s = 0; s < BOARD_SQUARES; ++s) {
      BoardSquare& q = game_state.board[s];
      q.kind = s % 7 == 0 ? static_cast<uint8_t>(SQUARE_EMPTY) : kinds[s % 5];
      q.colour = static_cast<int8_t>(s % 6);
      q.value = static_cast<int16_t>(10 + 5 * (s % 9));
      q.factor = static_cast<int16_t>(2 + s % 8);
    }
    for (const int s : {49, 59, 61, 71})
      game_state.board[s].kind = SQUARE_EMPTY;  // the rolls land on empty squares
    game_state.board[60].kind = SQUARE_CUBE;
    game_state.cube_square = 60;
    game_state.life_forces_left = 1;
    game_state.life_force_square = 0;
  }
  std::filesystem::path root_;
};

// The scene, started once; false after skipping the benchmark when it could not start.
bool started_scene(benchmark::State& state)
{
  static Scene s;
  if (!s.started)
    state.SkipWithError("the scene did not start");
  return s.started;
}

void BM_MemsetFrame(benchmark::State& state)
{
  std::vector<uint8_t> frame(640 * 480);
  int value = 0;
  for (auto _ : state) {
    std::memset(frame.data(), ++value & 0xFF, frame.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemsetFrame);

// Background copied in, 121 squares, the Light Body, the whole scene blitted.
void BM_FullRedraw(benchmark::State& state)
{
  if (!started_scene(state))
    return;
  for (auto _ : state) {
    scene.full_redraw_pending = 1;
    scene.frame_pending = 1;
    view_tick(0);
  }
}
BENCHMARK(BM_FullRedraw);

// One step of a roll: the Light Body erased, turned, drawn and its rectangle blitted.
void BM_RollFrame(benchmark::State& state)
{
  if (!started_scene(state))
    return;
  cube_set_roll_frames(10, 10);
  cube_set_roll_period(200);
  int direction = 0;
  for (auto _ : state) {
    if (!cube_is_rolling()) {
      state.PauseTiming();
      cube_place(60, 0);
      view_tick(0);
      cube_start_roll(direction++ % 4);
      state.ResumeTiming();
    }
    view_tick(scene.roll_step_period);
  }
}
BENCHMARK(BM_RollFrame);

// The fit of the default view from its stored distance. The window loses and regains a
// column at every step, so each fit is worked out instead of taken from the last one.
void BM_CameraFit(benchmark::State& state)
{
  if (!started_scene(state))
    return;
  const int width = scene.window_width;
  int step = 0;
  for (auto _ : state) {
    scene.window_width = width - (++step & 1);
    camera_auto_fit();
  }
  scene.window_width = width;
  scene.full_redraw_pending = scene.frame_pending = 0;
}
BENCHMARK(BM_CameraFit);

} // namespace
