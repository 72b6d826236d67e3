// Drawing of the board scene: the squares' geometry, one square by its kind, and
// the Light Body with its save-under.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/camera.h"
#include "render/scene_cover_impl.h"
#include "render/scene_impl.h"
#include "render/scene_draw_impl.h"
#include "rules/game_records.h"

namespace {

constexpr int BOARD_CENTRE = 5;

std::array<Vector3, 8> cube_view_vertices;
std::array<ScreenPoint, 8> cube_screen_points;
std::array<Vector3, 4> face_view;
std::array<ScreenPoint, 4> face_points;

void project_quad(const std::array<Vector3, 4>& quad, std::array<ScreenPoint, 4>& out)
{
  for (size_t i = 0; i < quad.size(); ++i)
    view_project_world(quad[i], out[i]);
}

// A block texture of a set, or null when the index is outside the set or the slot is empty.
template <size_t N> Texture* texture_at(const std::array<Texture*, N>& set, int index)
{
  return index >= 0 && index < static_cast<int>(N) ? set[static_cast<size_t>(index)] : nullptr;
}

// The camera as the projections depend on it, element for element.
std::array<float, 15> camera_now()
{
  std::array<float, 15> c;
  std::copy(view_matrix.e.begin(), view_matrix.e.end(), c.begin());
  c[12] = camera_projection_distance;
  c[13] = camera_centre_x;
  c[14] = camera_centre_y;
  return c;
}

// Forgets every projection when the camera, the offset or the frame height moved on;
// compared bit for bit, so a kept projection is the one the camera would give.
void follow_camera(SquareProjections& p)
{
  const std::array<float, 15> camera = camera_now();
  if (std::memcmp(camera.data(), p.camera.data(), sizeof camera) == 0 && p.frame_offset.x == scene.frame_offset.x &&
      p.frame_offset.y == scene.frame_offset.y && p.frame_height == scene.frame_height)
    return;
  p.camera = camera;
  p.frame_offset = scene.frame_offset;
  p.frame_height = scene.frame_height;
  p.valid.fill(false);
}

// A texture drawn in place of a flat colour; a missing texture leaves the flat colour.
void fill_textured_or_flat(const std::array<ScreenPoint, 4>& points, Texture* texture, uint8_t flat)
{
  if (texture != nullptr)
    polygon_fill_textured(points.data(), texture);
  else
    polygon_fill_flat(4, points.data(), flat);
}

void fill_keyed(const std::array<ScreenPoint, 4>& points, Texture* texture, uint8_t key)
{
  if (texture != nullptr)
    texture->KeyColor = key;
  fill_textured_or_flat(points, texture, key);
}

// The texture of a square's inner quad, or null where it has none.
Texture* inner_texture(int square, int kind)
{
  switch (kind) {
  case SQUARE_MULTIPLYING:
    return texture_at(scene.multiplying_textures, board_get_texture_index(kind, square));
  case SQUARE_GLOBAL:
    return texture_at(scene.global_textures, board_get_texture_index(kind, square));
  case SQUARE_CLOCK:
    return texture_at(scene.clock_textures, board_get_texture_index(kind, square));
  case SQUARE_LIFE_FORCE:
    return texture_at(scene.life_force_textures, board_get_colour(square));
  default:
    return nullptr;
  }
}

// Flat, restoring and textured fills write every column of their rows, but a texture of an
// unknown mode draws nothing.
bool inner_drawn_in_full(const Texture* texture)
{
  return texture == nullptr || (texture->Mode >= TEXTURE_OPAQUE && texture->Mode <= TEXTURE_KEYED);
}

void draw_inner(int square, int kind, Texture* texture, const CellGeometry& cell, const std::array<ScreenPoint, 4>& inner)
{
  const uint8_t flat = view_flat_colour(board_get_colour(square));
  switch (kind) {
  case SQUARE_SIMPLE:
    polygon_fill_flat(4, inner.data(), flat);
    break;
  case SQUARE_MULTIPLYING:
  case SQUARE_GLOBAL:
  case SQUARE_CLOCK:
    fill_keyed(inner, texture, flat);
    break;
  case SQUARE_LIFE_FORCE:
    fill_textured_or_flat(inner, texture, flat);
    break;
  default:  // empty, the Light Body's square, and kinds a damaged board may hold
    if (game_level_flat_board())
      polygon_fill_flat(4, inner.data(), static_cast<uint8_t>(cell.rim_colour));
    else
      polygon_fill_restore(4, inner.data(), scene.background_buffer.bits);
    break;
  }
}

void copy_scene_rect(BufferHeader* destination, const SceneRect& r, int dest_x, int dest_y, const BufferHeader* source,
                     int src_x, int src_y)
{
  gdrv_copy_rect(destination, r.right - r.left + 1, r.bottom - r.top + 1, dest_x, dest_y, source, src_x, src_y);
}

void cube_save_under()
{
  scene.previous_save_under_rect = scene.save_under_rect;
  scene.save_under_rect = scene.cube_bounds;
  if (scene.save_under_rect.left >= 0)
    copy_scene_rect(&scene.save_under_buffer, scene.save_under_rect, 0, 0, &scene.scene_buffer,
                    scene.save_under_rect.left, scene.save_under_rect.top);
}

// V = P3 . (P2 x P1) of the face's first three view-space vertices; hidden when negative.
int cube_face_hidden(const std::array<Vector3, 4>& p)
{
  const Vector3& p1 = p[0];
  const Vector3& p2 = p[1];
  const Vector3& p3 = p[2];
  const float v = p3.x * (p1.z * p2.y - p1.y * p2.z) + p3.y * (p1.x * p2.z - p1.z * p2.x) +
                  p3.z * (p1.y * p2.x - p1.x * p2.y);
  return v < 0.0f ? 1 : 0;
}

void cube_gather_face_view(int slot)
{
  for (size_t i = 0; i < 4; ++i)
    face_view[i] = cube_view_vertices[static_cast<size_t>(scene.cube_faces[slot].vertices[i])];
}

void cube_gather_face_screen(int slot)
{
  for (size_t i = 0; i < 4; ++i)
    face_points[i] = cube_screen_points[static_cast<size_t>(scene.cube_faces[slot].vertices[i])];
}

// The model turned by the roll angle about the pivot edge of the roll's axis.
void turn_model(float angle, int axis)
{
  Matrix4 turn;
  if (axis == 1)
    matrix_rotate_x(turn, angle);
  else
    matrix_rotate_y(turn, angle);
  for (Vector3& v : scene.cube_model)
    matrix_transform_point(turn, v, v);
}

} // namespace

uint8_t view_flat_colour(int colour)
{
  return static_cast<uint8_t>(FLAT_COLOUR_BASE + (colour >= 0 && colour < 6 ? colour : 0));
}

int view_project_point(const Vector3& view_point, ScreenPoint& out)
{
  ScreenPoint p;
  camera_project(view_point, p);
  out = ScreenPoint{p.x, static_cast<NativeInt>(scene.frame_height - 1 - p.y), p.z};
  return out.y;
}

void view_project_world(const Vector3& world, ScreenPoint& out)
{
  Vector3 v;
  matrix_transform_point(view_matrix, world, v);
  view_project_point(v, out);
  out.x += scene.frame_offset.x;
  out.y += scene.frame_offset.y;
}

SceneRect scene_rect_of(const ScreenPoint* points, int n)
{
  int min_x = points[0].x, max_x = points[0].x, min_row = points[0].y, max_row = points[0].y;
  for (int i = 1; i < n; ++i) {
    min_x = std::min<int>(min_x, points[i].x);
    max_x = std::max<int>(max_x, points[i].x);
    min_row = std::min<int>(min_row, points[i].y);
    max_row = std::max<int>(max_row, points[i].y);
  }
  const SceneRect r{std::max(min_x, 0), std::max(scene.frame_height - 1 - max_row, 0),
                    std::min(max_x, scene.frame_width - 1),
                    std::min(scene.frame_height - 1 - min_row, scene.frame_height - 1)};
  return r.left <= r.right && r.top <= r.bottom ? r : SceneRect{};
}

SceneRect scene_rect_union(const SceneRect& a, const SceneRect& b)
{
  if (a.left < 0)
    return b;
  if (b.left < 0)
    return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool scene_rect_meets(const SceneRect& a, const SceneRect& b)
{
  return a.left >= 0 && b.left >= 0 && a.left <= b.right && b.left <= a.right && a.top <= b.bottom &&
         b.top <= a.bottom;
}

// A normal board has 10 x 10 outer quads that tile it and 8 x 8 faces inside a rim one
// unit wide; a flat board has 9 x 9 squares with gaps that show the background.
void view_build_board_geometry(int n, float s)
{
  const int h = n / 2;
  const bool flat = game_level_flat_board() != 0;
  const float shrink = flat ? 1.0f : 0.0f;
  const float inset = flat ? 0.0f : 1.0f;
  const float far = s - shrink - inset;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      const float x = static_cast<float>(c - h) * s;
      const float y = static_cast<float>(h - r) * s;
      const float edge = s - shrink;
      CellGeometry& cell = scene.cell_geometry[static_cast<size_t>(c + n * r)];
      cell.outer = {{{x, y, 0.0f}, {x + edge, y, 0.0f}, {x + edge, y + edge, 0.0f}, {x, y + edge, 0.0f}}};
      cell.inner = {{{x + inset, y + inset, 0.0f},
                     {x + far, y + inset, 0.0f},
                     {x + far, y + far, 0.0f},
                     {x + inset, y + far, 0.0f}}};
      cell.rim_colour = 0;
    }
  }
  scene.square_projections.valid.fill(false);
}

namespace {

// The square's projected quads, projected again only when the camera moved on.
void square_points(int square, const std::array<ScreenPoint, 4>*& outer, const std::array<ScreenPoint, 4>*& inner)
{
  SquareProjections& projections = scene.square_projections;
  const auto at = static_cast<size_t>(square);
  if (!projections.valid[at]) {
    const CellGeometry& cell = scene.cell_geometry[at];
    project_quad(cell.outer, projections.outer[at]);
    project_quad(cell.inner, projections.inner[at]);
    projections.valid[at] = true;
  }
  outer = &projections.outer[at];
  inner = &projections.inner[at];
}

// The rim colour of every drawn square, or -1 when they differ.
int shared_rim_colour(const CoverQuads& drawn)
{
  int colour = -1;
  for (size_t at = 0; at < drawn.size(); ++at) {
    if (drawn[at] == nullptr)
      continue;
    const auto rim = static_cast<int>(scene.cell_geometry[at].rim_colour & 0xFF);
    if (colour >= 0 && rim != colour)
      return -1;
    colour = rim;
  }
  return colour;
}

// What the row pass can draw of a square's inner quad on a normal board, as draw_inner does:
// a flat colour or the background; a textured quad is left to its fill.
int inner_ink(int square, int kind)
{
  switch (kind) {
  case SQUARE_SIMPLE:
    return view_flat_colour(board_get_colour(square));
  case SQUARE_MULTIPLYING:
  case SQUARE_GLOBAL:
  case SQUARE_CLOCK:
  case SQUARE_LIFE_FORCE:
    return COVER_INK_NONE;
  default:
    return COVER_INK_BACKGROUND;
  }
}

// The background goes where no square is drawn. On a normal board of one rim colour the
// rims and the flat or restored inner quads go with it, row by row instead of quad by quad,
// unless that would draw differently; true when they did.
bool copy_background_and_rims(const CoverQuads& covered, const CoverQuads& inner_quads, const CoverInks& inks,
                              bool flat_board)
{
  const int rim = flat_board ? -1 : shared_rim_colour(inner_quads);
  if (rim >= 0)
    return scene_cover_paint(covered, inner_quads, inks, static_cast<uint8_t>(rim), scene.scene_buffer,
                             scene.background_buffer);
  scene_cover_copy_rest(covered, scene.scene_buffer, scene.background_buffer);
  return false;
}

} // namespace

void view_draw_square(int square)
{
  follow_camera(scene.square_projections);
  const std::array<ScreenPoint, 4>* outer;
  const std::array<ScreenPoint, 4>* inner;
  square_points(square, outer, inner);
  const int kind = board_get_kind(square);
  if (kind == SQUARE_SOLID) {
    polygon_fill_restore(4, outer->data(), scene.background_buffer.bits);
    return;
  }
  const CellGeometry& cell = scene.cell_geometry[static_cast<size_t>(square)];
  if (!game_level_flat_board())
    polygon_fill_flat(4, outer->data(), static_cast<uint8_t>(cell.rim_colour));
  draw_inner(square, kind, inner_texture(square, kind), cell, *inner);
}

// Solid squares are left out, so the background shows through them. The background goes
// only where no square is drawn: under the outer quads, or on a flat board under the inner
// quads that draw every pixel of their rows.
void view_draw_board(int copy_background)
{
  const bool flat_board = game_level_flat_board() != 0;
  follow_camera(scene.square_projections);
  CoverQuads inner_quads{};
  std::array<Texture*, BOARD_SQUARES> textures{};
  CoverQuads covered{};
  CoverInks inks;
  inks.fill(COVER_INK_NONE);
  for (int square = 0; square < BOARD_SQUARES; ++square) {
    const int kind = board_get_kind(square);
    if (kind == SQUARE_SOLID)
      continue;
    const auto at = static_cast<size_t>(square);
    const std::array<ScreenPoint, 4>* outer;
    square_points(square, outer, inner_quads[at]);
    textures[at] = inner_texture(square, kind);
    inks[at] = inner_ink(square, kind);
    if (!flat_board)
      covered[at] = outer;
    else if (inner_drawn_in_full(textures[at]))
      covered[at] = inner_quads[at];
  }
  const bool rims_drawn = copy_background != 0 && copy_background_and_rims(covered, inner_quads, inks, flat_board);
  for (int square = 0; square < BOARD_SQUARES; ++square) {
    const auto at = static_cast<size_t>(square);
    if (inner_quads[at] == nullptr || (rims_drawn && inks[at] != COVER_INK_NONE))
      continue;
    const CellGeometry& cell = scene.cell_geometry[at];
    if (!flat_board && !rims_drawn)
      polygon_fill_flat(4, scene.square_projections.outer[at].data(), static_cast<uint8_t>(cell.rim_colour));
    draw_inner(square, board_get_kind(square), textures[at], cell, *inner_quads[at]);
  }
}

void cube_reset_model(float s)
{
  scene.cube_model = {{{0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}, {0, s, 0}, {0, 0, 0}, {s, 0, 0}, {s, s, 0}}};
}

void cube_restore_under()
{
  if (scene.save_under_rect.left >= 0)
    copy_scene_rect(&scene.scene_buffer, scene.save_under_rect, scene.save_under_rect.left, scene.save_under_rect.top,
                    &scene.save_under_buffer, 0, 0);
}

// Faces are not sorted: the back-face test alone decides what is drawn.
void view_draw_cube()
{
  cube_reset_model(SQUARE_UNITS);
  if (std::fabs(scene.roll_angle) != 0.0f)
    turn_model(scene.roll_angle, scene.roll_axis);
  const Vector3 place{static_cast<float>(scene.cube_column - BOARD_CENTRE) * SQUARE_UNITS,
                      static_cast<float>(BOARD_CENTRE - scene.cube_row) * SQUARE_UNITS, 0.0f};
  for (size_t i = 0; i < scene.cube_model.size(); ++i) {
    vector_add(scene.cube_model[i], place, scene.cube_model[i]);
    matrix_transform_point(view_matrix, scene.cube_model[i], cube_view_vertices[i]);
    view_project_point(cube_view_vertices[i], cube_screen_points[i]);
    cube_screen_points[i].x += scene.frame_offset.x;
    cube_screen_points[i].y += scene.frame_offset.y;
  }
  scene.cube_bounds = scene_rect_of(cube_screen_points.data(), static_cast<int>(cube_screen_points.size()));
  cube_save_under();
  for (int slot = 0; slot < 6; ++slot) {
    cube_gather_face_view(slot);
    if (cube_face_hidden(face_view))
      continue;
    cube_gather_face_screen(slot);
    const int colour = scene.cube_faces[slot].colour;
    const uint8_t flat = view_flat_colour(colour);
    if (scene.textured_cube)
      fill_textured_or_flat(face_points, texture_at(scene.cube_textures, colour), flat);
    else
      polygon_fill_flat(4, face_points.data(), flat);
  }
}
