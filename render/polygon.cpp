#include "render/polygon.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "render/polygon_texels_impl.h"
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
  int32_t du; // the steps of u and v from column to column, set once the walk is done
  int32_t dv;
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

  bool operator==(const ClipBounds&) const = default;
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
// A flat fill's rows: the leftmost and rightmost recorded columns, low > high while none is.
std::array<int, POLYGON_MAX_ROWS> low_column;
std::array<int, POLYGON_MAX_ROWS> high_column;
int first_row;
int last_row;
EdgeCoordinates edge;
int32_t texture_w = DEFAULT_TEXTURE_SIZE;
int32_t texture_h = DEFAULT_TEXTURE_SIZE;

// The step of a texture coordinate over n columns. The game's coordinates differ by far
// less than 2^31, and a 32-bit division, which gives the same quotient, costs much less.
int32_t span_step(int32_t from, int32_t to, int64_t n)
{
  const int64_t d = static_cast<int64_t>(to) - from;
  if (d >= INT32_MIN && d <= INT32_MAX && n <= INT32_MAX)
    return static_cast<int32_t>(d) / static_cast<int32_t>(n);
  return static_cast<int32_t>(d / n);
}

bool row_in_clip(int y) { return y >= clip.top && y <= clip.bottom; }

inline void record_point(NativeInt x, int y, const EdgeCoordinates& at)
{
  if (!row_in_clip(y))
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

// The points of a textured fill's walk carry the edge's texture coordinates, kept in a
// local copy of the edge that stays in registers instead of going through memory at
// every step.
class TexturedPoints {
public:
  void advance(int64_t steps) { at_.advance(steps); }
  void record(NativeInt x, int y) const { record_point(x, y, at_); }
  // The end point takes the edge's end coordinates.
  void reach_end()
  {
    at_.u = static_cast<uint32_t>(at_.u_end);
    at_.v = static_cast<uint32_t>(at_.v_end);
  }
  void keep() const { edge = at_; }
  static void clear_rows()
  {
    for (int r = first_row; r <= last_row; ++r)
      spans[r].count = 0;
  }
  static void finish_rows()
  {
    for (int r = first_row; r <= last_row; ++r) {
      SpanEntry& s = spans[r];
      s.du = s.dv = 0;
      if (s.count == 2) {
        const int64_t n = static_cast<int64_t>(s.right.x) - s.left.x + 1;
        s.du = span_step(s.left.u, s.right.u, n);
        s.dv = span_step(s.left.v, s.right.v, n);
      }
    }
  }

private:
  EdgeCoordinates at_ = edge;
};

// A flat fill needs only the outermost columns of each row.
struct FlatPoints {
  void advance(int64_t) {}
  void record(NativeInt x, int y) const
  {
    if (!row_in_clip(y))
      return;
    low_column[y] = std::min<int>(low_column[y], x);
    high_column[y] = std::max<int>(high_column[y], x);
  }
  void reach_end() {}
  void keep() const {}
  static void clear_rows()
  {
    std::fill(low_column.begin() + first_row, low_column.begin() + last_row + 1, INT_MAX);
    std::fill(high_column.begin() + first_row, high_column.begin() + last_row + 1, INT_MIN);
  }
  static void finish_rows() {}
};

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
template <typename Points>
void walk_vertical(NativeInt x, int64_t y0, int64_t y1)
{
  const int64_t sy = y1 < y0 ? -1 : 1;
  const int64_t rows = std::abs(y1 - y0) + 1;
  const int64_t inside_from = sy > 0 ? clip.top - y0 : y0 - clip.bottom;
  const int64_t inside_to = sy > 0 ? clip.bottom - y0 : y0 - clip.top;
  const int64_t from = std::max<int64_t>(inside_from, 0);
  const int64_t to = std::min<int64_t>(inside_to, rows - 1);
  Points at;
  at.advance(from);
  for (int64_t i = from; i <= to; ++i) {
    at.record(x, static_cast<int>(y0 + sy * i));
    at.advance(1);
  }
  at.keep();
}

// The 4-connected walk: one unit in x or in y per step with the error term
// e = 2dy - dx, recording each row once, in the 32-bit build. A run of x-steps, the
// rows before the clip and the rows after it are passed over in one jump each, giving
// the same points as walking them one by one.
template <typename Points>
void walk_diagonal(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t dx, int64_t dy)
{
  const int64_t sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
  int64_t x = x0, y = y0, e = 2 * dy - dx;
  Points at;
  const auto record_end = [&] {
    at.reach_end();
    at.record(static_cast<NativeInt>(x1), static_cast<int>(y1));
    at.keep();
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
  at.record(static_cast<NativeInt>(x), static_cast<int>(y));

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
      at.keep();
      return; // this row and every later one, y1's included, lie outside the clip
    }
    at.record(static_cast<NativeInt>(x), static_cast<int>(y));
  }
}

// The same walk in the 16-bit build, step by step, with x, dx, dy, their doubles and the
// error term in 16-bit ints that wrap as they do there. A wrapped error term may stay
// negative for good or miss y1's row: the walk stops after total steps, which exact
// arithmetic never exceeds.
template <typename Points>
void walk_wrapping(NativeInt x0, NativeInt y0, NativeInt x1, NativeInt y1, NativeInt dx, NativeInt dy, NativeInt total)
{
  const auto wrap = [](int v) { return static_cast<NativeInt>(v); };
  const NativeInt sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
  const NativeInt two_dx = wrap(2 * dx), two_dy = wrap(2 * dy);
  NativeInt x = x0, y = y0, e = wrap(two_dy - dx);
  int steps = 0;
  Points at;
  const auto step_x = [&] {
    x = wrap(x + sx);
    e = wrap(e + two_dy);
    at.advance(1);
    ++steps;
  };
  at.record(x, y);
  for (;;) {
    while (e < 0 && steps < total)
      step_x();
    if (steps >= total)
      break;
    y = wrap(y + sy);
    ++steps;
    if (y == y1) {
      at.reach_end();
      at.record(x1, y1);
      break;
    }
    e = wrap(e - two_dx);
    at.advance(1);
    if (e < 0) {
      if (steps >= total)
        break;
      step_x();
    }
    at.record(x, y);
  }
  at.keep();
}

// The distances and their sum are the build's ints: in the 16-bit build they wrap for
// ends more than 32767 apart, and the walk takes another slope there.
template <typename Points>
void walk_edge(NativeInt x0, NativeInt y0, NativeInt x1, NativeInt y1, EdgeKind kind)
{
  const auto distance = [](int64_t d) { return static_cast<int64_t>(static_cast<NativeInt>(std::abs(static_cast<NativeInt>(d)))); };
  const int64_t dx = distance(static_cast<int64_t>(x1) - x0);
  const int64_t dy = distance(static_cast<int64_t>(y1) - y0);
  const auto total = static_cast<int64_t>(static_cast<NativeInt>(dx + dy));
  if (total == 0)
    return;
  if constexpr (std::is_same_v<Points, TexturedPoints>)
    set_edge_coordinates(kind, total);
  if (dx == 0) {
    walk_vertical<Points>(x0, y0, y1);
    return;
  }
  if (dy == 0)
    return; // a horizontal edge records nothing
  if constexpr (BUILD_16)
    walk_wrapping<Points>(x0, y0, x1, y1, static_cast<NativeInt>(dx), static_cast<NativeInt>(dy),
                          static_cast<NativeInt>(total));
  else
    walk_diagonal<Points>(x0, y0, x1, y1, dx, dy);
}

template <typename Points>
void walk_polygon(int n, const ScreenPoint* p)
{
  Points::clear_rows();
  if (n == 4) {
    walk_edge<Points>(p[0].x, p[0].y, p[1].x, p[1].y, EDGE_BOTTOM);
    walk_edge<Points>(p[1].x, p[1].y, p[2].x, p[2].y, EDGE_RIGHT);
    walk_edge<Points>(p[3].x, p[3].y, p[2].x, p[2].y, EDGE_TOP);
    walk_edge<Points>(p[0].x, p[0].y, p[3].x, p[3].y, EDGE_LEFT);
  } else {
    walk_edge<Points>(p[0].x, p[0].y, p[n - 1].x, p[n - 1].y, EDGE_PLAIN);
    for (int i = 1; i < n; ++i)
      walk_edge<Points>(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, EDGE_PLAIN);
  }
  Points::finish_rows();
}

// Walks kept for polygons drawn again unchanged, as a full redraw draws the board's
// squares: the rows a walk records depend only on what the key holds, so a kept walk
// gives the rows the walk would. Taller polygons than a slot holds are walked each time.
constexpr int MEMO_MAX_ROWS = 96;

// Two ints in one key word.
uint64_t key_word(int32_t low, int32_t high)
{
  return static_cast<uint32_t>(low) | static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32;
}

// The points, the clip's bounds, then the number of points of a flat walk or the
// texture's size of a textured one, which always has four points. Its words are
// built whole, so that the hash and the compare read them straight back.
struct WalkKey {
  std::array<uint64_t, 7> words{};

  // A few word compares, where the library's compare costs a call.
  bool operator==(const WalkKey& other) const
  {
    uint64_t differ = 0;
    for (size_t i = 0; i < words.size(); ++i)
      differ |= words[i] ^ other.words[i];
    return differ == 0;
  }

  // Of the points only: the products of their words are independent of each other,
  // unlike a chain, and the shifts mix their high bits down into the low ones the
  // table takes.
  uint64_t hash() const
  {
    uint64_t h = words[0] * 0x9E3779B97F4A7C15ull + words[1] * 0xC2B2AE3D27D4EB4Full +
                 words[2] * 0x165667B19E3779F9ull + words[3] * 0x27D4EB2F165667C5ull;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 33);
  }
};

WalkKey walk_key(int n, const ScreenPoint* p, bool textured)
{
  WalkKey key;
  for (int i = 0; i < n; ++i)
    key.words[static_cast<size_t>(i)] = key_word(p[i].x, p[i].y);
  key.words[4] = key_word(clip.left, clip.top);
  key.words[5] = key_word(clip.right, clip.bottom);
  key.words[6] = textured ? key_word(texture_w, texture_h) : static_cast<uint64_t>(n);
  return key;
}

struct TexturedRows {
  std::array<TexelRow, MEMO_MAX_ROWS> spans;
};

// A flat fill's row inside the clip: count columns from column from, none when count is 0.
struct FlatSpan {
  int32_t from;
  int32_t count;
};

struct FlatRows {
  std::array<FlatSpan, MEMO_MAX_ROWS> spans;
};

// A few slots a key: a new polygon takes the one used least recently. Each slot's key
// and use share a cache line ahead of its rows, and a look-up compares every way's key
// before it branches, so that the lines of a set are read at once, not one after another.
// A frame draws its polygons in the same order as the last one: each slot notes the slot
// looked up after it, tried first and fetched ahead while this polygon is drawn.
template <typename Rows, size_t SETS>
class WalkMemoTable {
public:
  // The rows kept for key, or the slot to keep rows of them in; found tells which.
  Rows& find(const WalkKey& key, int rows, bool& found)
  {
    ++clock_;
    Slot* slot = previous_ != nullptr ? previous_->next : nullptr;
    found = slot != nullptr && slot->last != 0 && slot->key == key;
    if (!found) {
      slot = &look_up(key, found);
      if (!found) {
        slot->key = key;
        slot->bytes = static_cast<uint32_t>(offsetof(Slot, rows) + sizeof(Row) * static_cast<size_t>(rows));
      }
      if (previous_ != nullptr) {
        previous_->next = slot;
        previous_->next_bytes = slot->bytes;
      }
    }
    slot->last = clock_;
    previous_ = slot;
    if (slot->next != nullptr)
      fetch_ahead(slot->next, slot->next_bytes);
    return slot->rows;
  }

private:
  static constexpr size_t WAYS = 4;
  using Row = typename decltype(Rows::spans)::value_type;
  struct alignas(64) Slot {
    WalkKey key;
    uint64_t last = 0; // 0 while the slot holds nothing
    Slot* next = nullptr;
    uint32_t next_bytes = 0; // of next, up to its last row
    uint32_t bytes = 0;
    Rows rows;
  };

  // The slot of key in its set, or the one to take for it.
  Slot& look_up(const WalkKey& key, bool& found)
  {
    std::array<Slot, WAYS>& set = slots_[key.hash() % SETS];
    unsigned matches = 0;
    for (size_t way = 0; way < WAYS; ++way)
      matches |= static_cast<unsigned>(set[way].last != 0 && set[way].key == key) << way;
    found = matches != 0;
    if (found)
      return set[static_cast<size_t>(std::countr_zero(matches))];
    return *std::min_element(set.begin(), set.end(), [](const Slot& a, const Slot& b) { return a.last < b.last; });
  }

  static void fetch_ahead(const Slot* slot, uint32_t bytes)
  {
    const auto* at = reinterpret_cast<const char*>(slot);
    for (uint32_t b = 0; b < bytes; b += 64)
      __builtin_prefetch(at + b);
  }

  std::array<std::array<Slot, WAYS>, SETS> slots_;
  uint64_t clock_ = 0;
  Slot* previous_ = nullptr;
};

// A board's 80-odd textured quads in 64 sets left a fifth quad in one of them, and all five
// of that set were walked again every frame; in 256 sets a full set is rare.
WalkMemoTable<TexturedRows, 256> textured_memo;
WalkMemoTable<FlatRows, 256> flat_memo;

// The rows the fills read, first_row's first: kept rows, or those of a walk too tall to keep.
const TexelRow* row_texels = nullptr;
const FlatSpan* row_flat = nullptr;
std::array<TexelRow, POLYGON_MAX_ROWS> texel_rows;
std::array<FlatSpan, POLYGON_MAX_ROWS> flat_spans;

int memo_rows() { return last_row - first_row + 1; }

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

// The walk's rows cut to the clip's columns, with the coordinates of the first column
// drawn, once for as long as they are kept; not planned. The fields are set one by one,
// as a row's plan is written only where it is made.
void clip_textured_rows(TexelRow* out)
{
  for (int r = first_row; r <= last_row; ++r) {
    const SpanEntry& s = spans[r];
    TexelRow& row = out[r - first_row];
    row.planned = false;
    int from, to;
    if (!span_columns(s, from, to)) {
      row.n = 0;
      continue;
    }
    // Columns left of the clip are passed over.
    const int64_t skipped = static_cast<int64_t>(from) - s.left.x;
    row.column = from;
    row.n = to - from + 1;
    row.u = static_cast<uint32_t>(s.left.u + skipped * s.du);
    row.v = static_cast<uint32_t>(texture_h - s.left.v - skipped * s.dv);
    row.du = static_cast<uint32_t>(s.du);
    row.dv = static_cast<uint32_t>(s.dv);
  }
}

// The texture of the textured fill under way.
Texels texels{};

void keep_rows(TexturedRows& r)
{
  clip_textured_rows(r.spans.data());
  plan_texel_rows(r.spans.data(), memo_rows(), texels);
}

// The walk's rows cut to the clip's columns once, so that the fill reads only where
// and how much to write.
void clip_flat_rows(FlatSpan* out)
{
  for (int r = first_row; r <= last_row; ++r) {
    const int from = std::max(low_column[r], clip.left);
    const int to = std::min(high_column[r], clip.right);
    out[r - first_row] = from <= to ? FlatSpan{from, to - from + 1} : FlatSpan{0, 0};
  }
}

void keep_rows(FlatRows& r) { clip_flat_rows(r.spans.data()); }

void read_rows(const TexturedRows& r) { row_texels = r.spans.data(); }

void read_rows(const FlatRows& r) { row_flat = r.spans.data(); }

template <typename Points>
void read_tables()
{
  if constexpr (std::is_same_v<Points, TexturedPoints>) {
    clip_textured_rows(texel_rows.data());
    row_texels = texel_rows.data();
  } else {
    clip_flat_rows(flat_spans.data());
    row_flat = flat_spans.data();
  }
}

template <typename Points>
auto& memo_table()
{
  if constexpr (std::is_same_v<Points, TexturedPoints>)
    return textured_memo;
  else
    return flat_memo;
}

// Walks the polygon, or takes the rows kept for it; false when it covers no row of the clip.
template <typename Points>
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
  if (memo_rows() > MEMO_MAX_ROWS) {
    walk_polygon<Points>(n, p);
    read_tables<Points>();
    return true;
  }
  bool found = false;
  auto& rows = memo_table<Points>().find(walk_key(n, p, std::is_same_v<Points, TexturedPoints>), memo_rows(), found);
  if (!found) {
    walk_polygon<Points>(n, p);
    keep_rows(rows);
  }
  read_rows(rows);
  return true;
}

// Calls fill(offset, count) for the columns of each row inside the clip, offset from
// the frame's first byte.
template <typename Fill>
void fill_flat_rows(Fill fill)
{
  const FlatSpan* spans = row_flat;
  const int rows = memo_rows();
  const auto pitch = static_cast<size_t>(frame.pitch);
  auto at = static_cast<size_t>(frame.row_offset[first_row]);
  for (int i = 0; i < rows; ++i, at += pitch)
    if (spans[i].count > 0)
      fill(at + static_cast<size_t>(spans[i].from), static_cast<size_t>(spans[i].count));
}

// Rows of 16 to 64 bytes, as most of a board's are, take four overlapping 16-byte moves
// inline, which cost less than a call each; move16(offset) moves the 16 bytes there.
template <typename Move16>
bool move_short_row(size_t count, Move16 move16)
{
  if (count < 16 || count > 64)
    return false;
  const size_t last = count - 16;
  move16(0);
  move16(std::min<size_t>(16, last));
  move16(count > 32 ? count - 32 : 0);
  move16(last);
  return true;
}

bool valid_point_count(int n) { return n >= 1 && n <= 4; }

// The texture as the fetch reads it: copies of its values, which no byte written to the
// frame can change.
Texels texels_of(const Texture& texture)
{
  int shift = 1;
  while ((1 << shift) < texture.x)
    ++shift;
  return {texture.Bits, texture.Background, texture.KeyColor, shift, static_cast<uint32_t>(texture.x * texture.y - 1)};
}

template <int Mode>
void fill_textured_rows()
{
  // All rows at once: the fetch sets itself up for the texture once per polygon.
  fill_texel_rows<Mode>(row_texels, memo_rows(), frame.bits + frame.row_offset[first_row], frame.pitch, texels);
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
  // The last column and row are the build's ints: past 32767 they wrap in the 16-bit build.
  const auto last = [](NativeInt from, NativeInt size) {
    const int64_t at = static_cast<int64_t>(from) + size - 1;
    if constexpr (BUILD_16)
      return static_cast<int64_t>(static_cast<NativeInt>(at));
    return at;
  };
  const int64_t right = last(area.left, area.width);
  const int64_t bottom = last(area.top, area.height);
  clip.left = std::max<int>(area.left, 0);
  clip.top = std::max<int>(area.top, 0);
  clip.right = static_cast<int>(std::min<int64_t>(right, frame.pitch - 1));
  clip.bottom = static_cast<int>(std::min<int64_t>(bottom, frame.rows - 1));
}

void polygon_fill_flat(int n, const ScreenPoint* points, uint8_t colour)
{
  if (!valid_point_count(n) || !build_spans<FlatPoints>(n, points))
    return;
  uint8_t* const bits = frame.bits;
  std::array<uint8_t, 16> block;
  block.fill(colour);
  fill_flat_rows([bits, colour, block](size_t at, size_t count) {
    uint8_t* const out = bits + at;
    if (!move_short_row(count, [out, &block](size_t o) { std::memcpy(out + o, block.data(), block.size()); }))
      std::memset(out, colour, count);
  });
}

void polygon_fill_triangle(const ScreenPoint& p0, const ScreenPoint& p1, const ScreenPoint& p2, uint8_t colour)
{
  const ScreenPoint points[3] = {p0, p1, p2};
  polygon_fill_flat(3, points, colour);
}

void polygon_fill_restore(int n, const ScreenPoint* points, const uint8_t* source)
{
  if (!valid_point_count(n) || !build_spans<FlatPoints>(n, points))
    return;
  uint8_t* const bits = frame.bits;
  fill_flat_rows([bits, source](size_t at, size_t count) {
    uint8_t* const out = bits + at;
    const uint8_t* const in = source + at;
    if (!move_short_row(count, [out, in](size_t o) { std::memcpy(out + o, in + o, 16); }))
      std::memcpy(out, in, count);
  });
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
  texels = texels_of(*texture);
  if (!build_spans<TexturedPoints>(4, points))
    return;
  switch (texture->Mode) {
  case TEXTURE_OPAQUE:
    fill_textured_rows<TEXTURE_OPAQUE>();
    break;
  case TEXTURE_BACKGROUND:
    fill_textured_rows<TEXTURE_BACKGROUND>();
    break;
  case TEXTURE_KEYED:
    fill_textured_rows<TEXTURE_KEYED>();
    break;
  default:
    break; // an unknown mode draws nothing
  }
}

void polygon_flat_rows(int n, const ScreenPoint* points, PolygonRows& rows)
{
  rows.rows = 0;
  if (!valid_point_count(n) || !build_spans<FlatPoints>(n, points))
    return;
  rows.first_row = first_row;
  rows.rows = memo_rows();
  for (int i = 0; i < rows.rows; ++i) {
    rows.from[i] = row_flat[i].from;
    rows.to[i] = row_flat[i].from + row_flat[i].count - 1;
  }
}
