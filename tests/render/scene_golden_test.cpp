// Golden frames of the board scene: every kind of square in every colour on both
// board styles in three views, and every frame of a roll in each direction.
#include <algorithm>
#include <array>
#include <string>

#include "golden.h"
#include "render/board_views.h"
#include "render/camera_fit.h"
#include "render/cube.h"
#include "render/scene_impl.h"
#include "render/scene_draw_impl.h"
#include "render/view.h"
#include "rules/game_records.h"

namespace {

class GoldenTest : public SceneTest {};

constexpr std::array<BoardView, 3> VIEWS = {{
  {-0.80f, 0.00f, 0.00f, 50.0f, 200.0f},
  {-0.80f, 0.00f, 0.35f, 50.0f, 200.0f},
  {-0.75f, 0.00f, 0.785398f, 50.0f, 210.0f},
}};

TEST_F(GoldenTest, BoardsOfEveryKindInBothStylesAndThreeViews)
{
  fill_sample_board();
  for (int flat = 0; flat <= 1; ++flat) {
    for (int v = 0; v < static_cast<int>(VIEWS.size()); ++v) {
      current_level->flat_board = static_cast<uint8_t>(flat);
      board_views[v] = VIEWS[static_cast<size_t>(v)];
      view_set_current_view(v);
      show_board();
      expect_golden(frame_of(scene.scene_buffer), std::string(flat ? "board_flat_view" : "board_normal_view") +
                                                std::to_string(v));
    }
  }
}

// The frames of one roll side by side, each cut to the rectangle every frame of the roll fits in.
Frame strip_of(const std::vector<Frame>& frames, const SceneRect& r)
{
  const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
  Frame strip{w * static_cast<int>(frames.size()), h, {}};
  strip.pixels.resize(static_cast<size_t>(strip.width) * h);
  for (size_t i = 0; i < frames.size(); ++i)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        strip.pixels[static_cast<size_t>(y) * strip.width + i * w + x] = frames[i].at(r.left + x, r.top + y);
  return strip;
}

TEST_F(GoldenTest, EveryFrameOfARollInEachDirection)
{
  constexpr std::array<const char*, 4> names = {"roll_left", "roll_right", "roll_up", "roll_down"};
  for (int d = 0; d < 4; ++d) {
    SCOPED_TRACE(names[static_cast<size_t>(d)]);
    game_state = GameState{};
    start_rolling_level();
    ASSERT_EQ(scene.roll_steps, 10);

    cube_start_roll(d);
    std::vector<Frame> frames;
    SceneRect all;
    while (cube_is_rolling()) {
      view_tick(scene.roll_step_period);
      frames.push_back(frame_of(scene.scene_buffer));
      all = scene_rect_union(all, scene.cube_bounds);
    }
    ASSERT_EQ(frames.size(), 10u);
    expect_golden(strip_of(frames, all), names[static_cast<size_t>(d)]);
  }
}

} // namespace
