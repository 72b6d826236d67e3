// State of the board scene that its modules share: the image buffers, the
// square geometry, the Light Body's model and roll, the frame flags and
// rectangles, the game palette. The scene (view), the Light Body (cube), the
// camera fit, the palette and the art modules work on it; nothing outside the
// renderer includes this header.
#pragma once

#include <array>
#include <cstdint>
#include <numbers>

#include "render/cube_impl.h"
#include "render/game_palette_impl.h"
#include "render/gdrv.h"
#include "render/matrix.h"
#include "render/polygon.h"
#include "render/screen_point.h"

inline constexpr int FRAME_WIDTH = 640;
inline constexpr int FRAME_HEIGHT = 480;
inline constexpr int BOARD_SIZE = 11;
inline constexpr float SQUARE_UNITS = 10.0f;
inline constexpr uint8_t FLAT_COLOUR_BASE = 204;

// A scene rectangle: all four sides inclusive, rows counted from the top.
// left = -1 marks no rectangle.
struct SceneRect {
  int left = -1;
  int top = 0;
  int right = -1;
  int bottom = -1;
};

struct ScenePoint {
  int x = 0;
  int y = 0;
};

struct CellGeometry {
  uint32_t rim_colour;
  std::array<Vector3, 4> outer;
  std::array<Vector3, 4> inner;
};

// The frame points of every square's quads with what they were projected for: the
// camera's view matrix, projection distance and centre, the frame offset and height.
// A full redraw from an unchanged view projects no square again.
struct SquareProjections {
  std::array<float, 15> camera{};
  ScenePoint frame_offset;
  int frame_height = 0;
  std::array<bool, 121> valid{};
  std::array<std::array<ScreenPoint, 4>, 121> outer{};
  std::array<std::array<ScreenPoint, 4>, 121> inner{};
};

enum FaceSlot : int {
  FACE_TOP = 0,
  FACE_RIGHT = 1,  // toward column + 1
  FACE_BOTTOM = 2,
  FACE_LEFT = 3,   // toward column - 1
  FACE_NEAR = 4,   // toward row + 1
  FACE_FAR = 5,    // toward row - 1
};

struct CubeFace {
  std::array<int32_t, 4> vertices;
  int32_t colour;
};

// The five texture sets cut from the sheet.
inline constexpr int MULTIPLYING_TEXTURES = 16;
inline constexpr int GLOBAL_TEXTURES = 2;
inline constexpr int CLOCK_TEXTURES = 18;

struct SceneState {
  // The frame and its two companions. The save-under buffer is frame-sized, so it
  // holds the Light Body's whole rectangle whatever the view.
  BufferHeader scene_buffer{};
  BufferHeader background_buffer{};
  BufferHeader save_under_buffer{};
  int frame_width = FRAME_WIDTH;
  int frame_height = FRAME_HEIGHT;

  std::array<CellGeometry, 121> cell_geometry{};
  SquareProjections square_projections{};
  std::array<Vector3, 8> cube_model{};
  std::array<CubeFace, 6> cube_faces = {{
    {{0, 1, 2, 3}, 0},
    {{1, 6, 7, 2}, 1},
    {{6, 5, 4, 7}, 2},
    {{0, 3, 4, 5}, 3},
    {{0, 5, 6, 1}, 4},
    {{2, 7, 4, 3}, 5},
  }};
  SceneRect cube_bounds;
  SceneRect save_under_rect;
  SceneRect previous_save_under_rect;
  SceneRect dirty_square_rect;

  int board_shown = 0;
  int full_redraw_pending = 0;
  int frame_pending = 0;
  int cube_dirty = 0;
  int background_dirty = 0;
  int square_request = -1;  // the square to redraw in the next frame, or -1
  ScenePoint scene_origin;
  ScenePoint frame_offset;
  // The size of the main client rectangle last passed to view_set_window_rect.
  int window_width = 0;
  int window_height = 0;

  std::array<Texture*, 6> cube_textures{};
  std::array<Texture*, 6> life_force_textures{};
  std::array<Texture*, MULTIPLYING_TEXTURES> multiplying_textures{};
  std::array<Texture*, GLOBAL_TEXTURES> global_textures{};
  std::array<Texture*, CLOCK_TEXTURES> clock_textures{};

  // The Light Body's square and roll.
  int cube_column = 5;
  int cube_row = 5;
  int cube_orientation = 0;
  float roll_angle = 0.0f;
  int roll_axis = 0;
  int roll_steps = ROLL_STEPS_MAX;
  float roll_step_angle = static_cast<float>(std::numbers::pi / 20);
  int roll_period = ROLL_PERIOD_DEFAULT;
  int roll_step_period = ROLL_PERIOD_DEFAULT / ROLL_STEPS_MAX;
  // The roll calibration: frames drawn and ms taken, flat and textured.
  int flat_frames = 2;
  int textured_frames = 2;
  int flat_time = 0;
  int textured_time = 0;
  int calibration_requested = 1;

  // The game palette of the current picture, its shadow copy in which the colour
  // ranges rotate, the cycling timer and the display options.
  PaletteEntries game_palette{};
  PaletteEntries shadow_palette{};
  int cycling_on = 0;
  int32_t cycle_countdown = CYCLE_PERIOD_MS;
  int colour_animation = 1;
  int textured_cube = 1;
  int can_animate = 0;
  int display_is_16_colour = 0;
  int palette_blacked_out = 0;
};

extern SceneState scene;

// The scene as at program load. Buffers and textures must have been freed.
void scene_reset();
