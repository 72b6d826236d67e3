// The renderer's inner loops against the memory limit: a full board of polygons,
// one textured quad and the decoding of pictures, each next to the time of one
// plain memset of a 640 x 480 frame (the counters memset_ns and x_memset).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "render/camera.h"
#include "render/gdrv.h"
#include "render/ilbm.h"
#include "render/polygon.h"
#include "tools/qgen/iff_writer.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr size_t FRAME_BYTES = size_t{WIDTH} * HEIGHT;

using Clock = std::chrono::steady_clock;

// The best of many timed memsets of a 640 x 480 frame, in nanoseconds.
double memset_reference_ns()
{
  static const double best = [] {
    std::vector<uint8_t> frame(FRAME_BYTES);
    double fastest = 1e30;
    for (int i = 0; i < 2000; ++i) {
      const auto start = Clock::now();
      std::memset(frame.data(), i & 0xFF, frame.size());
      benchmark::ClobberMemory();
      fastest = std::min(fastest, std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
    return fastest;
  }();
  return best;
}

// Runs body once per iteration and reports its time as a multiple of the memset.
template <typename Body>
void run_against_memset(benchmark::State& state, Body body)
{
  const auto start = Clock::now();
  for (auto _ : state)
    body();
  const double per_iteration =
      std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(state.iterations());
  state.counters["memset_ns"] = memset_reference_ns();
  state.counters["x_memset"] = per_iteration / memset_reference_ns();
}

struct Frame {
  std::vector<uint8_t> scene = std::vector<uint8_t>(FRAME_BYTES);
  std::vector<uint8_t> background = std::vector<uint8_t>(FRAME_BYTES, 9);
  Frame() { polygon_init({0, 0, WIDTH, HEIGHT}, scene.data(), WIDTH, HEIGHT); }
};

struct TestTexture {
  std::vector<uint8_t> bits = std::vector<uint8_t>(64 * 64);
  Texture texture{};
  explicit TestTexture(int mode)
  {
    for (int i = 0; i < 64 * 64; ++i)
      bits[i] = static_cast<uint8_t>((i / 64 + i % 64) % 5 == 0 ? 0 : 10 + i % 200);
    texture = {64, 64, 8, mode, bits.data(), nullptr, 205};
  }
};

// A world point as the scene projects it: view matrix, camera, frame row from the bottom.
ScreenPoint project(const Vector3& world)
{
  Vector3 view;
  matrix_transform_point(view_matrix, world, view);
  ScreenPoint p;
  camera_project(view, p);
  p.y = HEIGHT - 1 - p.y;
  return p;
}

void set_default_view()
{
  const auto fov = static_cast<float>(50 * 3.14159265359 * (1.0 / 180.0));
  camera_look_at({0.0f, -0.01f, 200.0f}, {0, 0, 0}, 1, nullptr, fov, WIDTH, HEIGHT);
  camera_rotate_board(-0.8f, 0, 0);
}

struct Board {
  std::array<std::array<ScreenPoint, 4>, 121> outer;
  std::array<std::array<ScreenPoint, 4>, 121> inner;
  std::array<std::array<ScreenPoint, 4>, 3> cube_faces; // the three nearest faces

  Board()
  {
    set_default_view();
    for (int square = 0; square < 121; ++square) {
      const float x = static_cast<float>((square % 11 - 5) * 10), y = static_cast<float>((5 - square / 11) * 10);
      outer[square] = {project({x, y, 0}), project({x + 10, y, 0}), project({x + 10, y + 10, 0}),
                       project({x, y + 10, 0})};
      inner[square] = {project({x + 1, y + 1, 0}), project({x + 9, y + 1, 0}), project({x + 9, y + 9, 0}),
                       project({x + 1, y + 9, 0})};
    }
    const std::array<Vector3, 8> v = {{{0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10},
                                       {0, 10, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}}};
    const int faces[6][4] = {{0, 1, 2, 3}, {1, 6, 7, 2}, {6, 5, 4, 7}, {0, 3, 4, 5}, {0, 5, 6, 1}, {2, 7, 4, 3}};
    std::array<std::pair<float, int>, 6> depth;
    for (int f = 0; f < 6; ++f) {
      float z = 0;
      for (int i : faces[f]) {
        Vector3 view;
        matrix_transform_point(view_matrix, v[i], view);
        z += view.z;
      }
      depth[f] = {z, f};
    }
    std::sort(depth.begin(), depth.end());
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 4; ++i)
        cube_faces[k][i] = project(v[faces[depth[k].second][i]]);
  }
};

void BM_Memset640x480(benchmark::State& state)
{
  std::vector<uint8_t> frame(FRAME_BYTES);
  run_against_memset(state, [&] {
    std::memset(frame.data(), 3, frame.size());
    benchmark::ClobberMemory();
  });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FRAME_BYTES));
}
BENCHMARK(BM_Memset640x480);

// 121 rim quads, 121 inner quads (a third each copied from the background, flat and
// keyed-textured) and the three visible faces of a textured cube.
void BM_BoardFrame(benchmark::State& state)
{
  Frame frame;
  const Board board;
  TestTexture block(TEXTURE_KEYED), face(TEXTURE_OPAQUE);
  run_against_memset(state, [&] {
    for (int square = 0; square < 121; ++square) {
      polygon_fill_flat(4, board.outer[square].data(), 0);
      switch (square % 3) {
      case 0:
        polygon_fill_restore(4, board.inner[square].data(), frame.background.data());
        break;
      case 1:
        polygon_fill_flat(4, board.inner[square].data(), static_cast<uint8_t>(204 + square % 6));
        break;
      default:
        polygon_fill_textured(board.inner[square].data(), &block.texture);
        break;
      }
    }
    for (const auto& f : board.cube_faces)
      polygon_fill_textured(f.data(), &face.texture);
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_BoardFrame);

// One textured quad of side n pixels, slightly turned.
void BM_TexturedQuad(benchmark::State& state)
{
  Frame frame;
  TestTexture t(TEXTURE_OPAQUE);
  const int n = static_cast<int>(state.range(0));
  const ScreenPoint quad[4] = {{100, 50, 0}, {100 + n, 50 + n / 8, 0}, {100 + n - n / 8, 50 + n + n / 8, 0},
                               {100 - n / 8, 50 + n, 0}};
  run_against_memset(state, [&] {
    polygon_fill_textured(quad, &t.texture);
    benchmark::ClobberMemory();
  });
  state.counters["pixels"] = static_cast<double>(n) * n;
}
BENCHMARK(BM_TexturedQuad)->Arg(64)->Arg(256);

// A picture like the game's art: bands, gradients and some noise.
qgen::IffPicture art(int width, int height)
{
  qgen::IffPicture p{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height), {}, {}};
  uint32_t noise = 12345;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      noise = noise * 1103515245u + 12345u;
      const int band = (r / 16 + c / 40) % 4;
      const int value = band == 0 ? 10 + c / 8 : band == 1 ? 40 : band == 2 ? 60 + (noise >> 28) : 100 + r % 50;
      p.pixels[static_cast<size_t>(r) * width + c] = static_cast<uint8_t>(value);
    }
  }
  p.colour_map.assign(768, 128);
  return p;
}

// Decodes a picture file into a 640 x 480 buffer, as a level's background is read.
void decode_benchmark(benchmark::State& state, int width, int height)
{
  const auto path = std::filesystem::temp_directory_path() / ("render_bench_" + std::to_string(width) + ".lbm");
  const std::vector<uint8_t> file = qgen::iff_write_picture(art(width, height));
  if (!qgen::write_file(path, file) || ilbm_alloc_buffers() != ILBM_OK) {
    state.SkipWithError("cannot write the picture");
    return;
  }
  BufferHeader buffer{};
  if (gdrv_create_buffer(&buffer, WIDTH, HEIGHT) != GDRV_OK) {
    state.SkipWithError("no memory for the buffer");
    return;
  }
  bool decoded = true;
  run_against_memset(state, [&] { decoded = decoded && ilbm_load_body(&buffer, path.c_str()) == ILBM_OK; });
  if (!decoded)
    state.SkipWithError("the picture did not decode");
  state.counters["file_bytes"] = static_cast<double>(file.size());
  gdrv_free_buffer(&buffer);
  ilbm_free_buffers();
  std::filesystem::remove(path);
}

void BM_DecodePlain640x480(benchmark::State& state) { decode_benchmark(state, 640, 480); }
void BM_DecodeMirrored320x240(benchmark::State& state) { decode_benchmark(state, 320, 240); }
BENCHMARK(BM_DecodePlain640x480);
BENCHMARK(BM_DecodeMirrored320x240);

} // namespace
