#include "render/polygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "render/camera.h"
#include "win16/flavour.h"

namespace {

constexpr uint8_t UNTOUCHED = 0xEE;
constexpr uint8_t COLOUR = 7;

// A run of drawn pixels on one frame row, columns inclusive.
struct PixelRun {
  int row;
  int from;
  int to;
  bool operator==(const PixelRun&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PixelRun& r)
{
  return os << "{row " << r.row << ": " << r.from << ".." << r.to << "}";
}

// A frame of rows x pitch bytes with guard bytes on both sides.
class Frame {
public:
  static constexpr size_t GUARD = 4096;

  Frame(int pitch, int rows)
      : pitch_(pitch), rows_(rows), memory_(GUARD + static_cast<size_t>(pitch) * rows + GUARD, UNTOUCHED)
  {
  }

  uint8_t* bits() { return memory_.data() + GUARD; }
  void clear() { std::fill(memory_.begin(), memory_.end(), UNTOUCHED); }
  uint8_t at(int x, int row) const { return memory_[GUARD + static_cast<size_t>(row) * pitch_ + x]; }
  int pitch() const { return pitch_; }
  int rows() const { return rows_; }

  void bind() { polygon_init({0, 0, static_cast<NativeInt>(pitch_), static_cast<NativeInt>(rows_)}, bits(), pitch_, rows_); }

  bool guards_intact() const
  {
    const auto untouched = [](uint8_t b) { return b == UNTOUCHED; };
    return std::all_of(memory_.begin(), memory_.begin() + GUARD, untouched) &&
           std::all_of(memory_.end() - GUARD, memory_.end(), untouched);
  }

  std::vector<PixelRun> runs() const
  {
    std::vector<PixelRun> out;
    for (int r = 0; r < rows_; ++r) {
      for (int x = 0; x < pitch_; ++x) {
        if (at(x, r) == UNTOUCHED)
          continue;
        const int from = x;
        while (x + 1 < pitch_ && at(x + 1, r) != UNTOUCHED)
          ++x;
        out.push_back({r, from, x});
      }
    }
    return out;
  }

private:
  int pitch_;
  int rows_;
  std::vector<uint8_t> memory_;
};

std::vector<PixelRun> square_runs(int x0, int x1, int row0, int row1)
{
  std::vector<PixelRun> out;
  for (int r = row0; r <= row1; ++r)
    out.push_back({r, x0, x1});
  return out;
}

struct FlatCase {
  const char* name;
  std::vector<ScreenPoint> points;
  std::vector<PixelRun> runs;
};

TEST(PolygonFlat, WorkedShapes)
{
  std::vector<PixelRun> triangle;
  for (int r = 0; r <= 10; ++r)
    triangle.push_back({r, 0, 10 - r});
  const FlatCase cases[] = {
      {"square includes both end columns and rows", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
       square_runs(0, 10, 0, 10)},
      {"triangle", {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, triangle},
      {"four points on one row", {{0, 5, 0}, {10, 5, 0}, {20, 5, 0}, {30, 5, 0}}, {}},
      {"two points, one pixel a row", {{0, 0, 0}, {4, 3, 0}}, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 4, 4}}},
      {"walk to (10, 2)", {{0, 0, 0}, {10, 2, 0}}, {{0, 0, 0}, {1, 3, 3}, {2, 10, 10}}},
      {"walk back from (10, 2)", {{10, 2, 0}, {0, 0, 0}}, {{0, 0, 0}, {1, 7, 7}, {2, 10, 10}}},
      {"single point", {{5, 5, 0}}, {}},
      {"row 479 is drawn", {{0, 470, 0}, {3, 470, 0}, {3, 479, 0}, {0, 479, 0}}, square_runs(0, 3, 470, 479)},
      {"rows below 0 are dropped", {{0, -5, 0}, {10, -5, 0}, {10, 5, 0}, {0, 5, 0}}, square_runs(0, 10, 0, 5)},
      {"rows above 479 are dropped", {{0, 475, 0}, {10, 475, 0}, {10, 485, 0}, {0, 485, 0}},
       square_runs(0, 10, 475, 479)},
      {"wholly above the frame", {{0, 480, 0}, {10, 480, 0}, {10, 490, 0}, {0, 490, 0}}, {}},
      {"columns left of 0 and right of 639 are clipped", {{-30, 0, 0}, {700, 0, 0}, {700, 2, 0}, {-30, 2, 0}},
       square_runs(0, 639, 0, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Frame frame(640, 480);
    frame.bind();
    polygon_fill_flat(static_cast<int>(c.points.size()), c.points.data(), COLOUR);
    EXPECT_EQ(frame.runs(), c.runs);
  }
}

// The edge walk taken one step at a time: the column at which each row is
// recorded, rows of the whole edge. In the 16-bit build every int the walk works out
// wraps to 16 bits and the walk ends after total steps.
std::map<int, int> walk_step_by_step(int x0, int y0, int x1, int y1, int int_bits = 32)
{
  const auto in_int = [int_bits](long long v) {
    if (int_bits == 32)
      return static_cast<int>(v);
    const long long low = ((v % 65536) + 65536) % 65536;
    return static_cast<int>(low >= 32768 ? low - 65536 : low);
  };
  std::map<int, int> rows;
  const int dx = in_int(std::abs(in_int(x1 - x0))), dy = in_int(std::abs(in_int(y1 - y0)));
  const int total = in_int(dx + dy);
  const int sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
  if (total == 0)
    return rows;
  if (dx == 0) {
    for (int y = y0;; y += sy) {
      rows.emplace(y, x0);
      if (y == y1)
        break;
    }
    return rows;
  }
  if (dy == 0)
    return rows;
  int x = x0, y = y0, e = in_int(in_int(2 * dy) - dx), steps = 0;
  const auto may_step = [&] { return steps++ < total; };
  const auto step_x = [&] {
    x = in_int(x + sx);
    e = in_int(e + in_int(2 * dy));
  };
  rows.emplace(y, x);
  for (;;) {
    if (e < 0) {
      if (!may_step())
        return rows;
      step_x();
      continue;
    }
    if (!may_step())
      return rows;
    y += sy;
    if (y == y1) {
      rows.emplace(y1, x1);
      return rows;
    }
    e = in_int(e - in_int(2 * dx));
    if (e < 0) {
      if (!may_step())
        return rows;
      step_x();
    }
    rows.emplace(y, x);
  }
}

// The pixels that a walk's rows give a two-point polygon in a 640 x 480 frame.
std::vector<PixelRun> walk_pixels(const std::map<int, int>& rows)
{
  std::vector<PixelRun> out;
  for (const auto& [r, x] : rows) {
    if (r >= 0 && r < 480 && x >= 0 && x < 640)
      out.push_back({r, x, x});
  }
  return out;
}

// A two-point polygon draws the one pixel a row that the walk records, so it
// shows the walk exactly, including the rows and columns passed over at once.
TEST(PolygonFlat, EdgeWalkMatchesTheStepByStepWalk)
{
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> column(-2000, 2600), row(-1500, 2000), near(-3, 3);
  Frame frame(640, 480);
  for (int i = 0; i < 300; ++i) {
    const auto point = [&] { return ScreenPoint{static_cast<NativeInt>(column(random)), static_cast<NativeInt>(row(random)), 0}; };
    ScreenPoint ends[2] = {point(), point()};
    if (i % 4 == 0)
      ends[1].x = ends[0].x + near(random); // steep edges
    SCOPED_TRACE(testing::Message() << "(" << ends[0].x << ", " << ends[0].y << ") to (" << ends[1].x << ", "
                                    << ends[1].y << ")");
    frame.clear();
    frame.bind();
    polygon_fill_flat(2, ends, COLOUR);
    ASSERT_EQ(frame.runs(), walk_pixels(walk_step_by_step(ends[0].x, ends[0].y, ends[1].x, ends[1].y)));
  }
}

TEST(PolygonFlat, TriangleEntryPointMatchesThreePointFill)
{
  Frame a(640, 480), b(640, 480);
  const ScreenPoint p0{3, 1, 0}, p1{40, 9, 0}, p2{12, 30, 0};
  a.bind();
  polygon_fill_triangle(p0, p1, p2, COLOUR);
  b.bind();
  const ScreenPoint points[] = {p0, p1, p2};
  polygon_fill_flat(3, points, COLOUR);
  EXPECT_EQ(a.runs(), b.runs());
  EXPECT_FALSE(a.runs().empty());
}

TEST(PolygonFlat, ClipRectangleLimitsRowsAndColumns)
{
  Frame frame(640, 480);
  frame.bind();
  polygon_set_clip({100, 50, 20, 10});
  const ScreenPoint big[] = {{0, 0, 0}, {639, 0, 0}, {639, 479, 0}, {0, 479, 0}};
  polygon_fill_flat(4, big, COLOUR);
  EXPECT_EQ(frame.runs(), square_runs(100, 119, 50, 59));
}

// The clip's last column and row are the build's ints: in the 16-bit build a rectangle
// that reaches past 32767 wraps there, and one that reaches below -32768 wraps back.
TEST(PolygonClipping, TheClipsLastColumnAndRowAreTheBuildsInts)
{
  struct Case {
    const char* name;
    PolygonClip clip;
    std::vector<PixelRun> runs32;
    std::vector<PixelRun> runs16;
  };
  const Case cases[] = {
      {"32,767 columns from column 100", {100, 0, 32767, 480}, square_runs(100, 639, 0, 479), {}},
      {"32,767 rows from row 10", {0, 10, 640, 32767}, square_runs(0, 639, 10, 479), {}},
      {"a width of -20,000 from column -20,000", {-20000, 0, -20000, 3}, {}, square_runs(0, 639, 0, 2)},
  };
  const ScreenPoint whole[] = {{0, 0, 0}, {639, 0, 0}, {639, 479, 0}, {0, 479, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Frame frame(640, 480);
    frame.bind();
    polygon_set_clip(c.clip);
    polygon_fill_flat(4, whole, COLOUR);
    EXPECT_EQ(frame.runs(), BUILD_16 ? c.runs16 : c.runs32);
  }
}

TEST(PolygonRestore, CopiesTheSamePixelsFromTheSource)
{
  Frame frame(640, 480);
  std::vector<uint8_t> source(640 * 480);
  for (size_t i = 0; i < source.size(); ++i)
    source[i] = static_cast<uint8_t>(i % 251);
  frame.bind();
  const ScreenPoint quad[] = {{-5, 2, 0}, {20, 2, 0}, {25, 12, 0}, {-5, 12, 0}};
  polygon_fill_restore(4, quad, source.data());
  const auto runs = frame.runs();
  ASSERT_EQ(runs.size(), 11u);
  for (const PixelRun& r : runs) {
    for (int x = r.from; x <= r.to; ++x)
      EXPECT_EQ(frame.at(x, r.row), source[static_cast<size_t>(r.row) * 640 + x]);
  }
  EXPECT_EQ(runs.front(), (PixelRun{2, 0, 20}));
}

// Rows of every width up to past the longest short row, at columns of every alignment:
// flat and restored rows cover exactly their columns, each byte with its own value.
TEST(PolygonRestore, RowsOfEveryWidthCoverExactlyTheirColumns)
{
  Frame frame(640, 480);
  std::vector<uint8_t> source(640 * 480);
  for (size_t i = 0; i < source.size(); ++i)
    source[i] = static_cast<uint8_t>(i % 199); // never UNTOUCHED
  for (const bool restore : {false, true}) {
    for (int width = 1; width <= 80; ++width) {
      SCOPED_TRACE(testing::Message() << (restore ? "restore" : "flat") << ", width " << width);
      const int x0 = 100 + width % 17, x1 = x0 + width - 1;
      const ScreenPoint rect[] = {{static_cast<NativeInt>(x0), 10, 0}, {static_cast<NativeInt>(x1), 10, 0},
                                  {static_cast<NativeInt>(x1), 13, 0}, {static_cast<NativeInt>(x0), 13, 0}};
      frame.clear();
      frame.bind();
      restore ? polygon_fill_restore(4, rect, source.data()) : polygon_fill_flat(4, rect, COLOUR);
      ASSERT_EQ(frame.runs(), square_runs(x0, x1, 10, 13));
      for (int r = 10; r <= 13; ++r)
        for (int x = x0; x <= x1; ++x)
          ASSERT_EQ(frame.at(x, r), restore ? source[static_cast<size_t>(r) * 640 + x] : COLOUR) << "column " << x;
    }
  }
}

// A 64 x 64 texture whose texels come from f(row, column).
struct TestTexture {
  std::vector<uint8_t> bits;
  std::vector<uint8_t> background;
  Texture texture;

  template <typename F>
  explicit TestTexture(F f, int mode = TEXTURE_OPAQUE) : bits(64 * 64), background(64 * 64)
  {
    for (int r = 0; r < 64; ++r) {
      for (int c = 0; c < 64; ++c) {
        bits[r * 64 + c] = static_cast<uint8_t>(f(r, c));
        background[r * 64 + c] = static_cast<uint8_t>(100 + (r + c) % 100);
      }
    }
    texture = {64, 64, 8, static_cast<NativeInt>(mode), bits.data(), background.data(), 0};
  }
};

const ScreenPoint SQUARE[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};

TEST(PolygonTextured, SquareSamplesTheWorkedTexels)
{
  const std::vector<int> columns = {0, 6, 11, 17, 23, 28, 34, 39, 45, 51, 56};
  struct Case {
    int frame_row;
    int texture_row;
  };
  const Case cases[] = {{0, 63}, {1, 57}, {5, 31}, {9, 5}, {10, 63}};

  TestTexture by_row([](int r, int) { return r; });
  TestTexture by_column([](int, int c) { return c; });
  Frame rows(640, 480), cols(640, 480);
  rows.bind();
  polygon_fill_textured(SQUARE, &by_row.texture);
  cols.bind();
  polygon_fill_textured(SQUARE, &by_column.texture);

  EXPECT_EQ(rows.runs(), square_runs(0, 10, 0, 10));
  for (const auto& c : cases) {
    for (int x = 0; x <= 10; ++x) {
      EXPECT_EQ(rows.at(x, c.frame_row), c.texture_row) << "row " << c.frame_row << " column " << x;
      EXPECT_EQ(cols.at(x, c.frame_row), columns[x]) << "row " << c.frame_row << " column " << x;
    }
  }
}

TEST(PolygonTextured, Modes)
{
  const auto pattern = [](int r, int c) { return (r * 7 + c * 3) % 5; }; // value 0 on a fifth of the texels
  struct Case {
    const char* name;
    int mode;
    uint8_t key;
  };
  const Case cases[] = {
      {"opaque", TEXTURE_OPAQUE, 0},
      {"keyed 205", TEXTURE_KEYED, 205},
      {"keyed 0 equals opaque", TEXTURE_KEYED, 0},
      {"background", TEXTURE_BACKGROUND, 0},
      {"mode 3 draws nothing", 3, 0},
  };
  TestTexture opaque(pattern);
  Frame reference(640, 480);
  reference.bind();
  polygon_fill_textured(SQUARE, &opaque.texture);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestTexture t(pattern, c.mode);
    t.texture.KeyColor = c.key;
    Frame frame(640, 480);
    frame.bind();
    polygon_fill_textured(SQUARE, &t.texture);
    if (c.mode == 3) {
      EXPECT_TRUE(frame.runs().empty());
      continue;
    }
    int zero_texels = 0;
    for (int r = 0; r <= 10; ++r) {
      for (int x = 0; x <= 10; ++x) {
        const uint8_t plain = reference.at(x, r);
        const uint8_t got = frame.at(x, r);
        if (plain != 0 || c.mode == TEXTURE_OPAQUE) {
          EXPECT_EQ(got, plain);
          continue;
        }
        ++zero_texels;
        const bool as_expected = c.mode == TEXTURE_KEYED ? got == c.key : got >= 100; // from the background
        EXPECT_TRUE(as_expected) << "column " << x << " row " << r << " got " << int(got);
      }
    }
    EXPECT_TRUE(c.mode == TEXTURE_OPAQUE || zero_texels > 0);
  }
}

TEST(PolygonTextured, BackgroundTexelHasTheSameIndex)
{
  // Texels are 0 only in texture row 63, which frame row 0 samples.
  TestTexture t([](int r, int) { return r == 63 ? 0 : 1; }, TEXTURE_BACKGROUND);
  for (int c = 0; c < 64; ++c)
    t.background[63 * 64 + c] = static_cast<uint8_t>(c + 1);
  Frame frame(640, 480);
  frame.bind();
  polygon_fill_textured(SQUARE, &t.texture);
  const int columns[] = {0, 6, 11, 17, 23, 28, 34, 39, 45, 51, 56};
  for (int x = 0; x <= 10; ++x)
    EXPECT_EQ(frame.at(x, 0), columns[x] + 1);
  EXPECT_EQ(frame.at(5, 1), 1);
}

// Spans of every length drawn whole equal the same quad drawn again through clip
// rectangles a few columns wide, whose spans start and end elsewhere.
TEST(PolygonTextured, WideSpansEqualTheQuadDrawnInNarrowSlices)
{
  const auto pattern = [](int r, int c) { return (r * 13 + c * 7) % 9; }; // value 0 on a ninth of the texels
  const ScreenPoint quad[] = {{20, 10, 0}, {300, 60, 0}, {250, 400, 0}, {-30, 330, 0}};
  constexpr int SLICE = 7;
  for (const int mode : {TEXTURE_OPAQUE, TEXTURE_KEYED, TEXTURE_BACKGROUND}) {
    SCOPED_TRACE(mode);
    TestTexture t(pattern, mode);
    t.texture.KeyColor = 205;
    Frame whole(640, 480), sliced(640, 480);
    whole.bind();
    polygon_fill_textured(quad, &t.texture);
    sliced.bind();
    for (NativeInt x = 0; x < 640; x += SLICE) {
      polygon_set_clip({x, 0, SLICE, 480});
      polygon_fill_textured(quad, &t.texture);
    }
    ASSERT_EQ(whole.runs(), sliced.runs());
    for (int r = 0; r < 480; ++r)
      for (int x = 0; x < 640; ++x)
        ASSERT_EQ(whole.at(x, r), sliced.at(x, r)) << "column " << x << " row " << r;
  }
}

// What a polygon draws inside the frame equals the same polygon drawn fully
// inside a wider frame, moved: clipping drops pixels and never shifts the texture.
TEST(PolygonClipping, ClippedFillsEqualTheUnclippedOnesCropped)
{
  struct Case {
    const char* name;
    std::vector<ScreenPoint> quad;
  };
  const Case cases[] = {
      {"off the left", {{-150, 40, 0}, {90, 20, 0}, {110, 200, 0}, {-170, 230, 0}}},
      {"off the right", {{560, 30, 0}, {820, 60, 0}, {800, 300, 0}, {600, 260, 0}}},
      {"off the bottom row", {{100, -60, 0}, {300, -40, 0}, {280, 150, 0}, {90, 120, 0}}},
      {"off three sides", {{-100, -50, 0}, {900, -30, 0}, {880, 370, 0}, {-120, 350, 0}}},
  };
  constexpr int SHIFT_X = 200, SHIFT_ROW = 100;
  TestTexture t([](int r, int c) { return 1 + (r * 64 + c) % 250; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ScreenPoint> moved = c.quad;
    for (auto& p : moved) {
      p.x += SHIFT_X;
      p.y += SHIFT_ROW;
    }
    for (bool textured : {false, true}) {
      Frame clipped(640, 480), wide(1280, 480);
      clipped.bind();
      textured ? polygon_fill_textured(c.quad.data(), &t.texture) : polygon_fill_flat(4, c.quad.data(), COLOUR);
      wide.bind();
      textured ? polygon_fill_textured(moved.data(), &t.texture) : polygon_fill_flat(4, moved.data(), COLOUR);
      int compared = 0;
      for (int r = 0; r + SHIFT_ROW < 480; ++r) {
        for (int x = 0; x < 640; ++x) {
          ASSERT_EQ(clipped.at(x, r), wide.at(x + SHIFT_X, r + SHIFT_ROW)) << "column " << x << " row " << r;
          compared += clipped.at(x, r) != UNTOUCHED;
        }
      }
      EXPECT_GT(compared, 1000);
      EXPECT_TRUE(clipped.guards_intact());
    }
  }
}

// A quad drawn again after a fill of the same points under another clip, or with a
// texture of another size, is drawn for the clip and the texture it has now: what it
// draws under a clip of rows equals what it draws under the whole frame, cropped.
TEST(PolygonClipping, AQuadDrawnAgainFollowsTheClipAndTheTextureSize)
{
  struct Case {
    const char* name;
    int size_before; // the size of the texture of an earlier fill of the same points; 0 draws flat
    int size_now;
    int column; // of the quad's left corner: no case draws the points of another
  };
  const Case cases[] = {
      {"flat", 0, 0, 40},
      {"textured", 64, 64, 40},
      {"textured, after a larger texture", 64, 32, 340},
  };
  constexpr int FROM_ROW = 60, ROWS = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto at = [&c](int dx, int y) { return ScreenPoint{static_cast<NativeInt>(c.column + dx), static_cast<NativeInt>(y), 0}; };
    const ScreenPoint quad[] = {at(20, 40), at(260, 55), at(240, 120), at(0, 110)};
    const auto draw = [&](int size, const PolygonClip& clip) {
      std::vector<uint8_t> bits(static_cast<size_t>(size) * size);
      for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = static_cast<uint8_t>(1 + i % 251);
      const auto side = static_cast<NativeInt>(size);
      const Texture texture{side, side, 8, TEXTURE_OPAQUE, bits.data(), nullptr, 0};
      polygon_set_clip(clip);
      size == 0 ? polygon_fill_flat(4, quad, COLOUR) : polygon_fill_textured(quad, &texture);
    };
    Frame earlier(640, 480), clipped(640, 480), whole(640, 480);
    earlier.bind();
    draw(c.size_before, {0, 0, 640, 480});
    clipped.bind();
    draw(c.size_now, {0, FROM_ROW, 640, ROWS});
    whole.bind();
    draw(c.size_now, {0, 0, 640, 480});
    for (int r = 0; r < 480; ++r) {
      const bool inside = r >= FROM_ROW && r < FROM_ROW + ROWS;
      for (int x = 0; x < 640; ++x)
        ASSERT_EQ(clipped.at(x, r), inside ? whole.at(x, r) : UNTOUCHED) << "column " << x << " row " << r;
    }
  }
}

// A quad drawn again under the same clip into another frame, of another pitch, lands on
// that frame's rows: each pixel shows what the first frame shows at the same place.
TEST(PolygonClipping, AQuadDrawnAgainInAnotherFrameLandsOnItsRows)
{
  const ScreenPoint quad[] = {{30, 20, 0}, {150, 35, 0}, {140, 90, 0}, {20, 80, 0}};
  const PolygonClip clip{10, 10, 200, 100};
  std::vector<uint8_t> bits(64 * 64);
  for (size_t i = 0; i < bits.size(); ++i)
    bits[i] = static_cast<uint8_t>(1 + i % 241);
  const Texture texture{64, 64, 8, TEXTURE_OPAQUE, bits.data(), nullptr, 0};
  const auto draw = [&](Frame& frame) {
    frame.bind();
    polygon_set_clip(clip);
    polygon_fill_textured(quad, &texture);
  };
  Frame earlier(640, 480);
  draw(earlier);
  for (const int pitch : {320, 641, 256}) {
    SCOPED_TRACE(pitch);
    Frame frame(pitch, 200);
    draw(frame);
    for (int r = 0; r < frame.rows(); ++r)
      for (int x = 0; x < pitch; ++x)
        ASSERT_EQ(frame.at(x, r), x < 640 ? earlier.at(x, r) : UNTOUCHED) << "column " << x << " row " << r;
    EXPECT_TRUE(frame.guards_intact());
  }
}

// Polygons drawn in the same order frame after frame, then once with the middle one
// changed in one thing the walk depends on: the changed one is drawn as it is now,
// not as the one that came after the first polygon before.
TEST(PolygonClipping, ASequenceDrawnAgainWithOneChangeDrawsTheChange)
{
  struct Draw {
    int n;
    std::array<ScreenPoint, 4> points;
    PolygonClip clip;
    int size; // of the texture; 0 draws flat
  };
  const PolygonClip whole{0, 0, 640, 480};
  const auto at = [](int x, int y) { return ScreenPoint{static_cast<NativeInt>(x), static_cast<NativeInt>(y), 0}; };
  const Draw first{4, {at(11, 13), at(61, 17), at(57, 49), at(9, 45)}, whole, 0};
  const Draw middle{4, {at(101, 203), at(163, 211), at(155, 261), at(97, 250)}, whole, 0};
  const Draw last{4, {at(301, 23), at(351, 27), at(347, 61), at(299, 57)}, whole, 0};
  struct Case {
    const char* name;
    Draw before;
    Draw now;
  };
  Draw moved = middle, clipped = middle, triangle = middle, textured = middle, smaller = middle;
  moved.points[2].x += 1;
  clipped.clip = {0, 220, 640, 20};
  triangle.n = 3;
  textured.size = 64;
  smaller.size = 32;
  const Case cases[] = {
      {"a point one column over", middle, moved},
      {"another clip", middle, clipped},
      {"the first three points", middle, triangle},
      {"a smaller texture", textured, smaller},
  };
  std::vector<uint8_t> bits(64 * 64);
  for (size_t i = 0; i < bits.size(); ++i)
    bits[i] = static_cast<uint8_t>(1 + i % 199);
  const auto draw = [&bits](const Draw& d) {
    const auto side = static_cast<NativeInt>(d.size);
    const Texture texture{side, side, 8, TEXTURE_OPAQUE, bits.data(), nullptr, 0};
    polygon_set_clip(d.clip);
    d.size == 0 ? polygon_fill_flat(d.n, d.points.data(), COLOUR) : polygon_fill_textured(d.points.data(), &texture);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Frame expected(640, 480), frame(640, 480);
    frame.bind();
    for (int round = 0; round < 3; ++round)
      for (const Draw& d : {first, c.before, last})
        draw(d);
    expected.bind();
    draw(c.now); // walked, as nothing had its key before
    frame.bind();
    draw(first);
    frame.clear();
    draw(c.now);
    for (int r = 0; r < 480; ++r)
      for (int x = 0; x < 640; ++x)
        ASSERT_EQ(frame.at(x, r), expected.at(x, r)) << "column " << x << " row " << r;
  }
}

// Points from the camera at or next to the eye's plane, points at the ends of
// the int range and degenerate quads: every fill stays inside the frame, and
// returns at once although a walk step by step would take up to 2^33 steps.
TEST(PolygonClipping, ExtremeAndDegenerateQuadsStayInsideTheFrame)
{
  camera_look_at({0, -0.01f, 200}, {0, 0, 0}, 1, nullptr, 0.87266463f, 640, 480);
  const auto project = [](Vector3 v) {
    ScreenPoint p;
    camera_project(v, p);
    return p;
  };
  const NativeInt big = std::numeric_limits<NativeInt>::max(), small = std::numeric_limits<NativeInt>::min();
  const NativeInt far = BUILD_16 ? 20000 : 2000000;
  const std::vector<std::vector<ScreenPoint>> quads = {
      {project({-10, -10, 0}), project({10, -10, 1e-30f}), project({10, 10, 100}), project({-10, 10, -1e-30f})},
      {project({-1e30f, 5, 0}), project({1e30f, 5, 0}), project({1e30f, -5, 1e30f}), project({5, 5, 1e-44f})},
      {{small, small, 0}, {big, small, 0}, {big, big, 0}, {small, big, 0}},
      {{small, 0, 0}, {big, 479, 0}, {small, 479, 0}, {big, 0, 0}},
      {{320, small, 0}, {321, big, 0}, {319, big, 0}, {320, small, 0}},
      {{5, 5, 0}, {5, 5, 0}, {5, 5, 0}, {5, 5, 0}},
      {{0, 0, 0}, {100, 100, 0}, {200, 200, 0}, {300, 300, 0}},
      {{0, 0, 0}, {100, 100, 0}, {0, 100, 0}, {100, 0, 0}},
      {{static_cast<NativeInt>(-far), 240, 0}, {far, 239, 0}, {static_cast<NativeInt>(-far), 241, 0}, {far, 242, 0}},
  };
  TestTexture t([](int r, int c) { return r + c + 1; });
  for (size_t i = 0; i < quads.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "quad " << i);
    for (int fill = 0; fill < 3; ++fill) {
      Frame frame(640, 480);
      std::vector<uint8_t> source(640 * 480, 3);
      frame.bind();
      if (fill == 0)
        polygon_fill_flat(4, quads[i].data(), COLOUR);
      else if (fill == 1)
        polygon_fill_textured(quads[i].data(), &t.texture);
      else
        polygon_fill_restore(4, quads[i].data(), source.data());
      EXPECT_TRUE(frame.guards_intact());
    }
  }
}

// The walk's ints are the build's. Where the distances, their doubles or the error
// term pass 32767 they wrap in the 16-bit build and the edge takes another course;
// where the error term would stay negative for good the walk ends after total steps.
TEST(PolygonFlat, EdgesWalkInTheBuildsInt)
{
  struct Case {
    const char* name;
    ScreenPoint from;
    ScreenPoint to;
    bool wraps;                                   // the 16-bit build draws other pixels
    std::optional<std::vector<PixelRun>> by_hand; // the 16-bit build's pixels, worked out by hand
  };
  const Case cases[] = {
      {"a short edge", {0, 0, 0}, {10, 2, 0}, false, {}},
      {"back and up across the frame", {600, 470, 0}, {3, 5, 0}, false, {}},
      {"16,000 columns: their double still fits", {-8000, 0, 0}, {8000, 479, 0}, false, {}},
      {"16,000 rows: their double still fits", {100, -8000, 0}, {140, 8000, 0}, false, {}},
      {"20,000 columns: their double wraps", {0, 0, 0}, {20000, 20, 0}, true, {{{0, 0, 0}, {1, 499, 499}, {2, 500, 500}}}},
      {"20,000 columns back", {600, 479, 0}, {-20000, 0, 0}, true, {}},
      {"40,000 columns: the distance wraps", {-20000, 0, 0}, {20000, 400, 0}, true, {}},
      {"33,467 columns: the distance and x wrap", {-700, 0, 0}, {32767, 479, 0}, true, {}},
      {"32,979 steps: the sum wraps below 0, no step is taken", {0, 0, 0}, {32500, 479, 0}, true, {{{0, 0, 0}}}},
      {"20,000 rows: their double wraps, the walk ends short of the end row", {300, -10000, 0}, {310, 10000, 0}, true,
       {}},
      {"40,000 rows: the distance wraps", {300, -20000, 0}, {310, 20000, 0}, true, {}},
      {"32,768 rows: the error term would never grow", {0, -32668, 0}, {100, 100, 0}, true, {{}}},
  };
  Frame frame(640, 480);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto walk = [&c](int bits) {
      return walk_pixels(walk_step_by_step(c.from.x, c.from.y, c.to.x, c.to.y, bits));
    };
    ASSERT_EQ(walk(16) != walk(32), c.wraps);
    if (c.by_hand) {
      ASSERT_EQ(walk(16), *c.by_hand);
    }
    frame.clear();
    frame.bind();
    const ScreenPoint ends[] = {c.from, c.to};
    polygon_fill_flat(2, ends, COLOUR);
    EXPECT_EQ(frame.runs(), walk(BUILD_16 ? 16 : 32));
    EXPECT_TRUE(frame.guards_intact());
  }
}

TEST(PolygonClipping, AFrameOfFewerRowsIsNeverWrittenPast)
{
  Frame frame(64, 100);
  polygon_init({0, 0, 640, 480}, frame.bits(), 64, 100);
  const ScreenPoint quad[] = {{-10, -10, 0}, {700, -10, 0}, {700, 470, 0}, {-10, 470, 0}};
  polygon_fill_flat(4, quad, COLOUR);
  EXPECT_EQ(frame.runs(), square_runs(0, 63, 0, 99));
  EXPECT_TRUE(frame.guards_intact());
}

} // namespace
