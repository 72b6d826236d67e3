// The covered columns of each frame row as sorted runs that neither overlap nor touch,
// and from them the runs of the frame that no quad covers, in memory order with the
// covered ones, so that a fill of the covered runs writes each row in one pass.
#include "render/scene_cover_impl.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "render/polygon.h"

namespace {

struct Run {
  int from;
  int to;
};

// The covered runs of one row: a row crosses at most 21 squares of the board, and on a
// flat board each is a run of its own. A row that would hold more is copied whole.
constexpr int ROW_RUNS = 24;

struct CoverRow {
  int count = 0;
  std::array<Run, ROW_RUNS> runs;
};

// A row of a quad over the covered runs that the row pass draws too, and its ink.
struct InkRun {
  int from;
  int to;
  int ink;
};

struct InkRow {
  int count = 0;
  std::array<InkRun, ROW_RUNS> runs;
};

// What a piece of a row takes: the background in a gap, the rim colour over a covered
// run, or a quad's ink over a part of one.
constexpr int PIECE_GAP = -3;
constexpr int PIECE_RIM = -4;

// Bytes from the first row's start, in the order they are drawn: each row's gaps and
// covered runs in memory order, the inks over a covered run after it. Gaps that follow
// each other in memory, as the end of one row and the start of the next, are one.
struct Piece {
  ptrdiff_t at;
  size_t length;
  int ink;
};

struct QuadPoints {
  std::array<bool, BOARD_SQUARES> drawn{};
  std::array<std::array<int, 8>, BOARD_SQUARES> points{};
};

// What the rows were worked out for: the frame, each square's quad and the quads over them.
struct CoverKey {
  int width = -1;
  int height = -1;
  int pitch = -1;
  QuadPoints quads;
  QuadPoints over;
  CoverInks inks{};
};

CoverKey kept_key;
std::vector<Piece> pieces;
// Whether filling the covered runs draws what the quads filled one by one would.
bool paintable = false;

QuadPoints points_of(const CoverQuads& quads)
{
  QuadPoints out;
  for (size_t s = 0; s < quads.size(); ++s) {
    out.drawn[s] = quads[s] != nullptr;
    if (quads[s] != nullptr)
      for (size_t i = 0; i < 4; ++i) {
        out.points[s][2 * i] = (*quads[s])[i].x;
        out.points[s][2 * i + 1] = (*quads[s])[i].y;
      }
  }
  return out;
}

// Compared in place, since a frame whose quads are those of the last one is the common case.
bool holds(const QuadPoints& kept, const CoverQuads& quads)
{
  for (size_t s = 0; s < quads.size(); ++s) {
    if (kept.drawn[s] != (quads[s] != nullptr))
      return false;
    if (quads[s] != nullptr)
      for (size_t i = 0; i < 4; ++i)
        if (kept.points[s][2 * i] != (*quads[s])[i].x || kept.points[s][2 * i + 1] != (*quads[s])[i].y)
          return false;
  }
  return true;
}

bool kept_for(const CoverQuads& quads, const CoverQuads& over, const CoverInks& inks, const BufferHeader& frame)
{
  return kept_key.width == frame.width && kept_key.height == frame.height && kept_key.pitch == frame.pitch &&
         kept_key.inks == inks && holds(kept_key.quads, quads) && holds(kept_key.over, over);
}

// Merges [from, to] with the runs it overlaps or touches; false when the row is full.
bool add_run(CoverRow& row, int from, int to)
{
  Run* const begin = row.runs.data();
  Run* const end = begin + row.count;
  Run* first = std::find_if(begin, end, [&](const Run& r) { return r.to + 1 >= from; });
  Run* last = std::find_if(first, end, [&](const Run& r) { return r.from > to + 1; });
  if (first != last) {
    *first = Run{std::min(from, first->from), std::max(to, (last - 1)->to)};
    std::copy(last, end, first + 1);
    row.count -= static_cast<int>(last - first) - 1;
    return true;
  }
  if (row.count == ROW_RUNS)
    return false;
  std::copy_backward(first, end, end + 1);
  *first = Run{from, to};
  ++row.count;
  return true;
}

bool meets(const CoverRow& row, int from, int to)
{
  return std::any_of(row.runs.begin(), row.runs.begin() + row.count,
                     [&](const Run& r) { return r.from <= to && r.to >= from; });
}

bool inside(const CoverRow& row, int from, int to)
{
  return std::any_of(row.runs.begin(), row.runs.begin() + row.count,
                     [&](const Run& r) { return r.from <= from && r.to >= to; });
}

// Keeps the row's inks in column order; false when the row is full.
bool add_ink(InkRow& row, const InkRun& run)
{
  if (row.count == ROW_RUNS)
    return false;
  InkRun* const end = row.runs.data() + row.count;
  InkRun* at = std::find_if(row.runs.data(), end, [&](const InkRun& r) { return r.from > run.from; });
  std::copy_backward(at, end, end + 1);
  *at = run;
  ++row.count;
  return true;
}

void add_piece(int row, int from, int to, int pitch, int ink)
{
  const ptrdiff_t at = static_cast<ptrdiff_t>(row) * pitch + from;
  const auto length = static_cast<size_t>(to - from + 1);
  if (ink == PIECE_GAP && !pieces.empty() && pieces.back().ink == PIECE_GAP &&
      pieces.back().at + static_cast<ptrdiff_t>(pieces.back().length) == at)
    pieces.back().length += length;
  else
    pieces.push_back(Piece{at, length, ink});
}

std::array<CoverRow, POLYGON_MAX_ROWS> cover;
std::array<bool, POLYGON_MAX_ROWS> whole;
// The runs of the quads over the covered ones, and of those the row pass draws.
std::array<CoverRow, POLYGON_MAX_ROWS> under;
std::array<InkRow, POLYGON_MAX_ROWS> inked;
PolygonRows written;

// Calls row(r, from, to) for each row of the quad's flat walk that has columns.
template <typename Row>
void walk_rows(const std::array<ScreenPoint, 4>& quad, Row row)
{
  polygon_flat_rows(4, quad.data(), written);
  for (int i = 0; i < written.rows; ++i)
    if (written.from[i] <= written.to[i])
      row(static_cast<size_t>(written.first_row + i), written.from[i], written.to[i]);
}

void add_quad(const std::array<ScreenPoint, 4>& quad, int width, int height)
{
  walk_rows(quad, [&](size_t r, int from, int to) {
    if (!add_run(cover[r], from, to))
      whole[r] = true;
    if (whole[r] || meets(under[r], from, to) || to >= width || static_cast<int>(r) >= height)
      paintable = false;
  });
}

// An ink is drawn before the quads over earlier squares, so it must not meet them, and
// inside a covered run, which is drawn before it.
void add_over(const std::array<ScreenPoint, 4>& quad, int ink)
{
  walk_rows(quad, [&](size_t r, int from, int to) {
    if (ink != COVER_INK_NONE &&
        (meets(under[r], from, to) || !inside(cover[r], from, to) || !add_ink(inked[r], InkRun{from, to, ink})))
      paintable = false;
    if (!add_run(under[r], from, to))
      paintable = false;
  });
}

// The covered runs of each row, and whether they can all be filled ahead of the quads over
// them: not where a quad has pixels under an earlier square's quad over, which filled one
// by one it would draw over, nor when a row keeps too many runs or leaves the frame.
void find_cover(const CoverQuads& quads, const CoverQuads& over, const CoverInks& inks, int width, int height)
{
  cover.fill(CoverRow{});
  whole.fill(false);
  under.fill(CoverRow{});
  inked.fill(InkRow{});
  paintable = true;
  for (size_t s = 0; s < quads.size(); ++s) {
    if (quads[s] != nullptr)
      add_quad(*quads[s], width, height);
    if (paintable && over[s] != nullptr)
      add_over(*over[s], inks[s]);
  }
}

// The inks of a row that lie in the covered run [from, to].
void add_inks(int r, int from, int to, int pitch)
{
  const InkRow& row = inked[static_cast<size_t>(r)];
  for (int i = 0; i < row.count; ++i)
    if (row.runs[i].from >= from && row.runs[i].to <= to)
      add_piece(r, row.runs[i].from, row.runs[i].to, pitch, row.runs[i].ink);
}

void find_pieces(const CoverQuads& quads, const CoverQuads& over, const CoverInks& inks, int width, int height,
                 int pitch)
{
  find_cover(quads, over, inks, width, height);
  pieces.clear();
  for (int r = 0; r < height; ++r) {
    int next = 0;
    if (r < POLYGON_MAX_ROWS && !whole[static_cast<size_t>(r)]) {
      const CoverRow& row = cover[static_cast<size_t>(r)];
      for (int i = 0; i < row.count && next < width; ++i) {
        if (row.runs[i].from > next)
          add_piece(r, next, std::min(row.runs[i].from, width) - 1, pitch, PIECE_GAP);
        if (row.runs[i].from < width) {
          const int from = std::max(row.runs[i].from, next), to = std::min(row.runs[i].to, width - 1);
          add_piece(r, from, to, pitch, PIECE_RIM);
          add_inks(r, from, to, pitch);
        }
        next = std::max(next, row.runs[i].to + 1);
      }
    }
    if (next < width)
      add_piece(r, next, width - 1, pitch, PIECE_GAP);
  }
}

// Copies the gaps, and when colour is 0 to 255 fills the covered runs with it and draws
// the inks over them; false when it was asked to fill and cannot.
bool copy_and_fill(const CoverQuads& quads, const CoverQuads& over, const CoverInks& inks, int colour,
                   BufferHeader& destination, const BufferHeader& source)
{
  if (destination.bits == nullptr || source.bits == nullptr || destination.pitch != source.pitch)
    return false;
  if (!kept_for(quads, over, inks, destination)) {
    find_pieces(quads, over, inks, std::min(destination.width, source.width),
                std::min(destination.height, source.height), destination.pitch);
    kept_key = CoverKey{destination.width, destination.height, destination.pitch, points_of(quads), points_of(over),
                        inks};
  }
  const bool fill = colour >= 0 && paintable;
  for (const Piece& p : pieces)
    if (p.ink == PIECE_GAP || (fill && p.ink == COVER_INK_BACKGROUND))
      std::memcpy(destination.bits + p.at, source.bits + p.at, p.length);
    else if (fill)
      std::memset(destination.bits + p.at, p.ink == PIECE_RIM ? colour : p.ink, p.length);
  return fill;
}

} // namespace

void scene_cover_copy_rest(const CoverQuads& quads, BufferHeader& destination, const BufferHeader& source)
{
  CoverInks none;
  none.fill(COVER_INK_NONE);
  copy_and_fill(quads, CoverQuads{}, none, -1, destination, source);
}

bool scene_cover_paint(const CoverQuads& quads, const CoverQuads& over, const CoverInks& inks, uint8_t colour,
                       BufferHeader& destination, const BufferHeader& source)
{
  return copy_and_fill(quads, over, inks, colour, destination, source);
}

void scene_cover_forget() { kept_key = CoverKey{}; }
