// State of the board scene that its modules share: the image buffers, the
// square geometry, the Light Body's model, the frame flags and rectangles.
// The scene (view), the Light Body (cube), the camera fit and the art modules
// work on it; nothing outside the renderer includes this header.
#pragma once

#include <array>
#include <cstdint>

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

// The frame and its two companions. The save-under buffer is frame-sized, so it
// holds the Light Body's whole rectangle whatever the view.
extern BufferHeader scene_buffer;
extern BufferHeader background_buffer;
extern BufferHeader save_under_buffer;
extern int frame_width;
extern int frame_height;

extern std::array<CellGeometry, 121> cell_geometry;
extern std::array<Vector3, 8> cube_model;
extern std::array<CubeFace, 6> cube_faces;
extern SceneRect cube_bounds;
extern SceneRect save_under_rect;
extern SceneRect previous_save_under_rect;
extern SceneRect dirty_square_rect;

extern int board_shown;
extern int full_redraw_pending;
extern int frame_pending;
extern int cube_dirty;
extern int background_dirty;
extern int square_request;  // the square to redraw in the next frame, or -1
extern ScenePoint scene_origin;
extern ScenePoint frame_offset;
// The size of the main client rectangle last passed to view_set_window_rect.
extern int window_width;
extern int window_height;

// The five texture sets cut from the sheet.
inline constexpr int MULTIPLYING_TEXTURES = 16;
inline constexpr int GLOBAL_TEXTURES = 2;
inline constexpr int CLOCK_TEXTURES = 18;
extern std::array<Texture*, 6> cube_textures;
extern std::array<Texture*, 6> life_force_textures;
extern std::array<Texture*, MULTIPLYING_TEXTURES> multiplying_textures;
extern std::array<Texture*, GLOBAL_TEXTURES> global_textures;
extern std::array<Texture*, CLOCK_TEXTURES> clock_textures;

// The Light Body's square and roll, kept by the cube module.
extern int cube_column;
extern int cube_row;
extern int cube_orientation;
extern float roll_angle;
extern int roll_axis;

// Geometry and drawing.
void view_build_board_geometry(int n, float s);
// A view-space point to a frame point (row counted from the bottom); returns the row.
int view_project_point(const Vector3& view_point, ScreenPoint& out);
// A world point through view_matrix to a frame point with frame_offset added.
void view_project_world(const Vector3& world, ScreenPoint& out);
void view_draw_square(int square, int full_redraw);
void view_draw_cube();
void cube_reset_model(float s);
void cube_restore_under();
// A colour of the board or the Light Body as a flat palette index; a colour outside 0..5 counts as 0.
uint8_t view_flat_colour(int colour);
// The rectangle of n frame points, clipped to the frame; none when it lies outside.
SceneRect scene_rect_of(const ScreenPoint* points, int n);
SceneRect scene_rect_union(const SceneRect& a, const SceneRect& b);
bool scene_rect_meets(const SceneRect& a, const SceneRect& b);

// The steps of a frame.
void view_render_frame();
void view_blit_dirty();
void view_restore_background();

// The roll step of a tick; returns the landing square, or -1.
int cube_roll_step(int32_t dt);
void cube_set_orientation(int o);
void cube_derive_roll_steps();

// Art. Start-up names the sheet it read; no background or colour-range picture is in use.
void art_reset_names(const char* sheet);
int art_cut_all_textures();
void art_free_all_textures();
void art_sync();
