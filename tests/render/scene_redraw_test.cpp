// A full redraw, which copies the background only where no square is drawn, against
// the plain order: the whole background, then every square but the solid ones drawn
// over it, then the Light Body with its save-under.
#include <cstring>
#include <vector>

#include "golden.h"
#include "render/board_views.h"
#include "render/camera_fit.h"
#include "render/camera_fit_impl.h"
#include "render/cube.h"
#include "render/scene_draw_impl.h"
#include "render/scene_impl.h"
#include "render/view.h"
#include "rules/game_records.h"

namespace {

struct Redrawn {
  Frame frame;
  std::vector<uint8_t> save_under;
};

class RedrawTest : public SceneTest {
protected:
  // Bytes no fill writes, so that whatever the redraw leaves alone shows.
  static void scribble(BufferHeader& b, uint8_t seed)
  {
    for (int i = 0; i < b.pitch * b.height; ++i)
      b.bits[i] = static_cast<uint8_t>(seed + i * 7);
  }

  static Redrawn taken()
  {
    const SceneRect& r = scene.save_under_rect;
    Redrawn out{frame_of(scene.scene_buffer), {}};
    const BufferHeader& s = scene.save_under_buffer;
    for (int y = 0; r.left >= 0 && y <= r.bottom - r.top; ++y)
      for (int x = 0; x <= r.right - r.left; ++x)
        out.save_under.push_back(s.bits[static_cast<size_t>(s.height - 1 - y) * s.pitch + x]);
    return out;
  }

  // Some square's outer quad reaches beyond the frame's edges.
  static bool board_leaves_frame()
  {
    for (const auto& quad : scene.square_projections.outer)
      for (const ScreenPoint& p : quad)
        if (p.x < 0 || p.y < 0 || p.x >= scene.frame_width || p.y >= scene.frame_height)
          return true;
    return false;
  }

  static Redrawn full_redraw()
  {
    scribble(scene.scene_buffer, 1);
    scene.full_redraw_pending = 1;
    scene.frame_pending = 1;
    view_tick(0);
    return taken();
  }

  static Redrawn plain_order()
  {
    scribble(scene.scene_buffer, 2);
    gdrv_copy_rect(&scene.scene_buffer, scene.frame_width, scene.frame_height, 0, 0, &scene.background_buffer, 0, 0);
    for (int square = 0; square < BOARD_SQUARES; ++square)
      if (board_get_kind(square) != SQUARE_SOLID)
        view_draw_square(square);
    view_draw_cube();
    return taken();
  }
};

// One square of the sample board's third row of blocks made odd, for the cases a full
// redraw must notice to draw as the squares one by one would.
struct OddSquare {
  int kind = -1;         // the square's kind, -1 to keep the block
  float shift = 0.0f;    // of its inner quad to the right, in squares
  bool other_rim = false; // its rim of another colour than the others'
};

struct BoardCase {
  const char* name;
  bool flat;
  bool near_view;     // without the fit: part of the board beyond the frame's edges
  bool scattered_solids; // solid squares all over, besides the sample board's row of them
  bool undrawn_block; // a block whose texture has a mode no fill knows, so nothing is drawn
  OddSquare odd;
};

constexpr int ODD_SQUARE = 2 * 11 + 5;

// After the board's geometry is built.
void make_odd_geometry(const OddSquare& odd)
{
  CellGeometry& cell = scene.cell_geometry[ODD_SQUARE];
  if (odd.other_rim)
    cell.rim_colour = 3;
  for (Vector3& v : cell.inner)
    v.x += odd.shift * SQUARE_UNITS;
  scene.square_projections.valid.fill(false);
}

TEST_F(RedrawTest, OnlyWhatNoSquareCoversShowsTheBackground)
{
  const BoardCase cases[] = {
    {"normal board", false, false, false, false, {}},
    {"normal board, solid squares all over", false, false, true, false, {}},
    {"flat board with its gaps", true, false, true, false, {}},
    {"flat board, a block that draws nothing", true, false, false, true, {}},
    {"near view, normal board", false, true, true, false, {}},
    {"near view, flat board", true, true, false, false, {}},
    {"normal board, a block that draws nothing", false, false, false, true, {}},
    {"normal board, a rim of another colour", false, false, false, false, {.other_rim = true}},
    {"normal board, a block's inner quad under the next square's rim", false, false, false, false, {.shift = 0.6f}},
    {"normal board, an empty square's inner quad under the next square's rim", false, false, false, false,
     {.kind = SQUARE_EMPTY, .shift = 0.6f}},
    {"normal board, a flat inner quad over the block before it", false, false, false, false,
     {.kind = SQUARE_SIMPLE, .shift = -0.6f}},
    {"normal board, a flat inner quad beyond the board's edge", false, false, false, false,
     {.kind = SQUARE_SIMPLE, .shift = 6.0f}},
  };
  set_window(640, 480, 0);
  for (const BoardCase& c : cases) {
    SCOPED_TRACE(c.name);
    game_state = GameState{};
    current_level->flat_board = static_cast<uint8_t>(c.flat);
    fill_sample_board();
    if (c.scattered_solids)
      for (int square = 0; square < 22; ++square)
        set_square(1 + 5 * square, SQUARE_SOLID, 0);
    if (c.odd.kind >= 0)
      set_square(ODD_SQUARE, c.odd.kind, 1);
    if (c.near_view != (view_get_auto_fit() == 0))
      view_toggle_auto_fit();
    board_views[0] = c.near_view ? BoardView{-0.35f, 0.00f, 0.60f, 100.0f, 25.0f} : BoardView{-0.80f, 0.0f, 0.35f, 50.0f, 200.0f};
    view_set_current_view(0);
    show_board();
    EXPECT_EQ(board_leaves_frame(), c.near_view);
    make_odd_geometry(c.odd);
    Texture* block = scene.multiplying_textures[2];
    ASSERT_NE(block, nullptr);
    const NativeInt mode = block->Mode;
    if (c.undrawn_block)
      block->Mode = 7;
    const Redrawn redrawn = full_redraw();
    const Redrawn plain = plain_order();
    block->Mode = mode;
    EXPECT_TRUE(redrawn.frame == plain.frame);
    EXPECT_EQ(redrawn.save_under, plain.save_under);
    EXPECT_FALSE(redrawn.save_under.empty());
  }
  if (view_get_auto_fit() == 0)
    view_toggle_auto_fit();
}

} // namespace
