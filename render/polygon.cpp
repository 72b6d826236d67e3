#include "render/polygon.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "win16/assertion.h"

namespace {

enum EdgeKind : int {
  EDGE_PLAIN = 0,
  EDGE_BOTTOM = 1, // P0 to P1
  EDGE_RIGHT = 2,  // P1 to P2
  EDGE_TOP = 3,    // P3 to P2
  EDGE_LEFT = 4,   // P0 to P3
};

constexpr int32_t HALF = 32768;        // 0.5 in 16.16
constexpr int32_t ONE_AND_HALF = 98304; // 1.5 in 16.16
constexpr int32_t DEFAULT_TEXTURE_SIZE = 64 << 16;

// A recorded point: column and 16.16 texture coordinates.
struct SpanPoint {
  NativeInt x;
  int32_t u;
  int32_t v;
};

// One frame row: the leftmost and rightmost points recorded on it (count 0 to 2).
struct SpanEntry {
  NativeInt count;
  SpanPoint left;
  SpanPoint right;
};

struct Frame {
  uint8_t* bits = nullptr;
  int pitch = 0;
  int rows = 0;
  std::array<int32_t, POLYGON_MAX_ROWS> row_offset{};
};

// Inclusive bounds, always inside the frame.
struct ClipBounds {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
};

// The edge walker's texture coordinates. They wrap like the 32-bit registers
// they stand for, so long runs of plain edges cannot overflow.
struct EdgeCoordinates {
  uint32_t u = 0;
  uint32_t v = 0;
  int32_t du = 0;
  int32_t dv = 0;
  int32_t u_end = 0;
  int32_t v_end = 0;

  void advance(int64_t steps)
  {
    u += static_cast<uint32_t>(du) * static_cast<uint32_t>(steps);
    v += static_cast<uint32_t>(dv) * static_cast<uint32_t>(steps);
  }
};

Frame frame;
ClipBounds clip;
std::array<SpanEntry, POLYGON_MAX_ROWS> spans;
int first_row;
int last_row;
EdgeCoordinates edge;
int32_t texture_w = DEFAULT_TEXTURE_SIZE;
int32_t texture_h = DEFAULT_TEXTURE_SIZE;

// The walkers keep their coordinates in a local copy of the edge, which stays in registers
// instead of going through memory at every step, and hand the point over with them.
inline void record_point(NativeInt x, int y, const EdgeCoordinates& at)
{
  if (y < clip.top || y > clip.bottom)
    return;
  SpanEntry& s = spans[y];
  const SpanPoint p{x, static_cast<int32_t>(at.u), static_cast<int32_t>(at.v)};
  if (s.count == 0) {
    s.count = 1;
    s.left = p;
  } else if (s.count == 1) {
    s.count = 2;
    if (x <= s.left.x) {
      s.right = s.left;
      s.left = p;
    } else {
      s.right = p;
    }
  } else if (x < s.left.x) {
    s.left = p;
  } else if (x > s.right.x) {
    s.right = p;
  }
}

// One texture coordinate along an edge: its start, its end value and its step.
struct EdgeAxis {
  int32_t from;
  int32_t to;
  int32_t step;
};

// Texture coordinates along an edge, by the side of the texture it samples.
void set_edge_coordinates(EdgeKind kind, int64_t total)
{
  const int32_t u_far = texture_w - ONE_AND_HALF;
  const int32_t v_far = texture_h - ONE_AND_HALF;
  const EdgeAxis across{HALF, u_far, static_cast<int32_t>(texture_w / total)};
  const EdgeAxis up{HALF, v_far, static_cast<int32_t>(texture_h / total)};
  const auto fixed = [](int32_t at) { return EdgeAxis{at, at, 0}; };
  const auto set = [](const EdgeAxis& u, const EdgeAxis& v) {
    edge.u = static_cast<uint32_t>(u.from);
    edge.u_end = u.to;
    edge.du = u.step;
    edge.v = static_cast<uint32_t>(v.from);
    edge.v_end = v.to;
    edge.dv = v.step;
  };
  switch (kind) {
  case EDGE_PLAIN: // u and v go on from the last edge
    break;
  case EDGE_BOTTOM:
    set(across, fixed(HALF));
    break;
  case EDGE_RIGHT:
    set(fixed(u_far), up);
    break;
  case EDGE_TOP:
    set(across, fixed(v_far));
    break;
  case EDGE_LEFT:
    set(fixed(HALF), up);
    break;
  }
}

// A vertical edge records every row from y0 to y1 at x; rows outside the clip
// are passed over arithmetically.
void walk_vertical(NativeInt x, int64_t y0, int64_t y1)
{
  const int64_t sy = y1 < y0 ? -1 : 1;
  const int64_t rows = std::abs(y1 - y0) + 1;
  const int64_t inside_from = sy > 0 ? clip.top - y0 : y0 - clip.bottom;
  const int64_t inside_to = sy > 0 ? clip.bottom - y0 : y0 - clip.top;
  const int64_t from = std::max<int64_t>(inside_from, 0);
  const int64_t to = std::min<int64_t>(inside_to, rows - 1);
  EdgeCoordinates at = edge;
  at.advance(from);
  for (int64_t i = from; i <= to; ++i) {
    record_point(x, static_cast<int>(y0 + sy * i), at);
    at.advance(1);
  }
  edge = at;
}

// The 4-connected walk: one unit in x or in y per step with the error term
// e = 2dy - dx, recording each row once; dx and dy as the edge's kind of int gives them. A run of x-steps, the rows before the
// clip and the rows after it are passed over in one jump each, giving the same
// points as walking them one by one.
void walk_diagonal(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t dx, int64_t dy)
{
  const int64_t sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
  int64_t x = x0, y = y0, e = 2 * dy - dx;
  EdgeCoordinates at = edge;
  // The end point takes the edge's end coordinates.
  const auto record_end = [&] {
    at.u = static_cast<uint32_t>(at.u_end);
    at.v = static_cast<uint32_t>(at.v_end);
    record_point(static_cast<NativeInt>(x1), static_cast<int>(y1), at);
    edge = at;
  };

  // Rows that lie before the clip in the walking direction. When they take in
  // every row but the last, only the end point can count.
  const int64_t rows_before = sy > 0 ? clip.top - y0 : y0 - clip.bottom;
  if (rows_before >= dy) {
    record_end();
    return;
  }
  if (rows_before > 0) {
    // On to just before the jth y-step, the one into the first row inside the
    // clip: j - 1 y-steps and the fewest x-steps i after which e >= 0 with them.
    // The products reach 2^66 for edges between the ends of the int range.
    using wide = __int128;
    const int64_t j = rows_before;
    const wide need = static_cast<wide>(2 * j - 1) * dx - 2 * dy;
    const auto i = static_cast<int64_t>(need <= 0 ? 0 : (need + 2 * dy - 1) / (2 * dy));
    x = x0 + sx * i;
    y = y0 + sy * (j - 1);
    e = static_cast<int64_t>(2 * dy - dx + static_cast<wide>(2 * dy) * i - static_cast<wide>(2 * dx) * (j - 1));
    at.advance(i + j - 1);
  }
  record_point(static_cast<NativeInt>(x), static_cast<int>(y), at);

  // A run of x-steps is at most dx / dy long; for an edge no flatter than 1 in 4 a few
  // single steps cost less than the division.
  const bool shallow = dx > 4 * dy;
  for (;;) {
    if (e < 0 && shallow) {
      const int64_t steps = (-e + 2 * dy - 1) / (2 * dy);
      x += sx * steps;
      e += 2 * dy * steps;
      at.advance(steps);
    }
    for (; e < 0; e += 2 * dy) {
      x += sx;
      at.advance(1);
    }
    y += sy;
    if (y == y1) {
      record_end();
      return;
    }
    e -= 2 * dx;
    at.advance(1);
    if (e < 0) {
      x += sx;
      e += 2 * dy;
      at.advance(1);
    }
    if (sy > 0 ? y > clip.bottom : y < clip.top) {
      edge = at;
      return; // this row and every later one, y1's included, lie outside the clip
    }
    record_point(static_cast<NativeInt>(x), static_cast<int>(y), at);
  }
}

// The distances and their sum are the build's ints: in the 16-bit build they wrap for
// ends more than 32767 apart, and the walk takes another slope there.
void walk_edge(NativeInt x0, NativeInt y0, NativeInt x1, NativeInt y1, EdgeKind kind)
{
  const auto distance = [](int64_t d) { return static_cast<int64_t>(static_cast<NativeInt>(std::abs(static_cast<NativeInt>(d)))); };
  const int64_t dx = distance(static_cast<int64_t>(x1) - x0);
  const int64_t dy = distance(static_cast<int64_t>(y1) - y0);
  const auto total = static_cast<int64_t>(static_cast<NativeInt>(dx + dy));
  if (total == 0)
    return;
  set_edge_coordinates(kind, total);
  if (dx == 0)
    walk_vertical(x0, y0, y1);
  else if (dy != 0)
    walk_diagonal(x0, y0, x1, y1, dx, dy);
}

// Fills the span table for the polygon; false when it covers no row of the clip.
bool build_spans(int n, const ScreenPoint* p)
{
  int low = p[0].y, high = p[0].y;
  for (int i = 1; i < n; ++i) {
    low = std::min<int>(low, p[i].y);
    high = std::max<int>(high, p[i].y);
  }
  first_row = std::max(low, clip.top);
  last_row = std::min(high, clip.bottom);
  if (first_row > last_row)
    return false;
  for (int r = first_row; r <= last_row; ++r)
    spans[r].count = 0;

  if (n == 4) {
    walk_edge(p[0].x, p[0].y, p[1].x, p[1].y, EDGE_BOTTOM);
    walk_edge(p[1].x, p[1].y, p[2].x, p[2].y, EDGE_RIGHT);
    walk_edge(p[3].x, p[3].y, p[2].x, p[2].y, EDGE_TOP);
    walk_edge(p[0].x, p[0].y, p[3].x, p[3].y, EDGE_LEFT);
    return true;
  }
  walk_edge(p[0].x, p[0].y, p[n - 1].x, p[n - 1].y, EDGE_PLAIN);
  for (int i = 1; i < n; ++i)
    walk_edge(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, EDGE_PLAIN);
  return true;
}

// The columns of a recorded row that lie inside the clip; false when none do.
bool span_columns(const SpanEntry& s, int& from, int& to)
{
  if (s.count == 0)
    return false;
  const int right = s.count == 2 ? s.right.x : s.left.x;
  from = std::max<int>(s.left.x, clip.left);
  to = std::min<int>(right, clip.right);
  return from <= to;
}

bool valid_point_count(int n) { return n >= 1 && n <= 4; }

// The step of a texture coordinate over n columns. The game's coordinates differ by far
// less than 2^31, and a 32-bit division, which gives the same quotient, costs much less.
int32_t span_step(int32_t from, int32_t to, int64_t n)
{
  const int64_t d = static_cast<int64_t>(to) - from;
  if (d >= INT32_MIN && d <= INT32_MAX && n <= INT32_MAX)
    return static_cast<int32_t>(d) / static_cast<int32_t>(n);
  return static_cast<int32_t>(d / n);
}

template <int Mode>
void fill_textured_rows(const Texture& t)
{
  int shift = 1;
  while ((1 << shift) < t.x)
    ++shift;
  const auto mask = static_cast<uint32_t>(t.x * t.y - 1);
  // Copies, since every byte written to the frame might otherwise change them.
  const uint8_t* const bits = t.Bits;
  const uint8_t* const background = t.Background;
  const uint8_t key = t.KeyColor;
  for (int r = first_row; r <= last_row; ++r) {
    const SpanEntry& s = spans[r];
    int from, to;
    if (!span_columns(s, from, to))
      continue;
    int32_t du = 0, dv = 0;
    if (s.count == 2) {
      const int64_t n = static_cast<int64_t>(s.right.x) - s.left.x + 1;
      du = span_step(s.left.u, s.right.u, n);
      dv = span_step(s.left.v, s.right.v, n);
    }
    // Columns left of the clip are passed over.
    const int64_t skipped = static_cast<int64_t>(from) - s.left.x;
    auto u = static_cast<uint32_t>(s.left.u + skipped * du);
    auto v = static_cast<uint32_t>(texture_h - s.left.v - skipped * dv);
    uint8_t* const out = frame.bits + frame.row_offset[r];
    for (int c = from; c <= to; ++c) {
      const uint32_t row = static_cast<uint32_t>(static_cast<int32_t>(v) >> 16) << shift;
      const uint32_t at = (row + static_cast<uint32_t>(static_cast<int32_t>(u) >> 16)) & mask;
      uint8_t texel = bits[at];
      if constexpr (Mode == TEXTURE_BACKGROUND) {
        if (texel == 0)
          texel = background[at];
      } else if constexpr (Mode == TEXTURE_KEYED) {
        texel |= static_cast<uint8_t>(-static_cast<int>(texel == 0)) & key;
      }
      out[c] = texel;
      u += static_cast<uint32_t>(du);
      v -= static_cast<uint32_t>(dv);
    }
  }
}

} // namespace

void polygon_init(const PolygonClip& area, uint8_t* bits, int pitch, int rows)
{
  frame.bits = bits;
  frame.pitch = pitch;
  frame.rows = std::clamp(rows, 0, POLYGON_MAX_ROWS);
  for (int r = 0; r < frame.rows; ++r)
    frame.row_offset[r] = r * pitch;
  texture_w = DEFAULT_TEXTURE_SIZE;
  texture_h = DEFAULT_TEXTURE_SIZE;
  polygon_set_clip(area);
}

void polygon_set_clip(const PolygonClip& area)
{
  const int64_t right = static_cast<int64_t>(area.left) + area.width - 1;
  const int64_t bottom = static_cast<int64_t>(area.top) + area.height - 1;
  clip.left = std::max<int>(area.left, 0);
  clip.top = std::max<int>(area.top, 0);
  clip.right = static_cast<int>(std::min<int64_t>(right, frame.pitch - 1));
  clip.bottom = static_cast<int>(std::min<int64_t>(bottom, frame.rows - 1));
}

void polygon_fill_flat(int n, const ScreenPoint* points, uint8_t colour)
{
  if (!valid_point_count(n) || !build_spans(n, points))
    return;
  for (int r = first_row; r <= last_row; ++r) {
    int from, to;
    if (span_columns(spans[r], from, to))
      std::memset(frame.bits + frame.row_offset[r] + from, colour, static_cast<size_t>(to - from + 1));
  }
}

void polygon_fill_triangle(const ScreenPoint& p0, const ScreenPoint& p1, const ScreenPoint& p2, uint8_t colour)
{
  const ScreenPoint points[3] = {p0, p1, p2};
  polygon_fill_flat(3, points, colour);
}

void polygon_fill_restore(int n, const ScreenPoint* points, const uint8_t* source)
{
  if (!valid_point_count(n) || !build_spans(n, points))
    return;
  for (int r = first_row; r <= last_row; ++r) {
    int from, to;
    if (span_columns(spans[r], from, to)) {
      const int32_t at = frame.row_offset[r] + from;
      std::memcpy(frame.bits + at, source + at, static_cast<size_t>(to - from + 1));
    }
  }
}

namespace {

// The 16-bit build checks what the fill takes for granted, each condition in turn, so
// that a null texture is never read.
void check_texture(const Texture* texture)
{
  if constexpr (BUILD_16) {
    assertion_check(texture != nullptr, "Texture != NULL", "polygon", 935);
    assertion_check(texture->x > 0 && texture->y > 0, "Texture->x > 0 && Texture->y > 0", "polygon", 936);
    assertion_check((texture->x & (texture->x - 1)) == 0, "(Texture->x & (Texture->x - 1)) == 0", "polygon", 937);
    assertion_check((texture->y & (texture->y - 1)) == 0, "(Texture->y & (Texture->y - 1)) == 0", "polygon", 938);
    assertion_check(texture->BitsPerPixel == 8, "Texture->BitsPerPixel == 8", "polygon", 939);
    assertion_check(texture->Bits != nullptr, "Texture->Bits != NULL", "polygon", 940);
    if (texture->Mode == TEXTURE_BACKGROUND)
      assertion_check(texture->Background != nullptr, "Texture->Background != NULL", "polygon", 944);
  }
}

} // namespace

void polygon_fill_textured(const ScreenPoint* points, const Texture* texture)
{
  check_texture(texture);
  texture_w = texture->x << 16;
  texture_h = texture->y << 16;
  if (!build_spans(4, points))
    return;
  switch (texture->Mode) {
  case TEXTURE_OPAQUE:
    fill_textured_rows<TEXTURE_OPAQUE>(*texture);
    break;
  case TEXTURE_BACKGROUND:
    fill_textured_rows<TEXTURE_BACKGROUND>(*texture);
    break;
  case TEXTURE_KEYED:
    fill_textured_rows<TEXTURE_KEYED>(*texture);
    break;
  default:
    break; // an unknown mode draws nothing
  }
}
