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

// Bytes from the first row's start, in memory order: a gap the background is copied into
// or a run the quads cover. Gaps that follow each other in memory, as the end of one row
// and the start of the next, are one.
struct Piece {
  ptrdiff_t at;
  size_t length;
  bool covered;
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

bool kept_for(const CoverQuads& quads, const CoverQuads& over, const BufferHeader& frame)
{
  return kept_key.width == frame.width && kept_key.height == frame.height && kept_key.pitch == frame.pitch &&
         holds(kept_key.quads, quads) && holds(kept_key.over, over);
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

void add_piece(int row, int from, int to, int pitch, bool covered)
{
  const ptrdiff_t at = static_cast<ptrdiff_t>(row) * pitch + from;
  const auto length = static_cast<size_t>(to - from + 1);
  if (!covered && !pieces.empty() && !pieces.back().covered &&
      pieces.back().at + static_cast<ptrdiff_t>(pieces.back().length) == at)
    pieces.back().length += length;
  else
    pieces.push_back(Piece{at, length, covered});
}

// The covered runs of each row, and whether they can all be filled ahead of the quads over
// them: not where a quad has pixels under an earlier square's quad over, which filled one
// by one it would draw over, nor when a row keeps too many runs or leaves the frame.
void find_cover(const CoverQuads& quads, const CoverQuads& over, int width, int height,
                std::array<CoverRow, POLYGON_MAX_ROWS>& cover, std::array<bool, POLYGON_MAX_ROWS>& whole)
{
  static std::array<CoverRow, POLYGON_MAX_ROWS> under;
  static PolygonRows written;
  cover.fill(CoverRow{});
  whole.fill(false);
  under.fill(CoverRow{});
  paintable = true;
  for (size_t s = 0; s < quads.size(); ++s) {
    if (quads[s] != nullptr) {
      polygon_flat_rows(4, quads[s]->data(), written);
      for (int i = 0; i < written.rows; ++i) {
        const auto r = static_cast<size_t>(written.first_row + i);
        const int from = written.from[i], to = written.to[i];
        if (from > to)
          continue;
        if (!add_run(cover[r], from, to))
          whole[r] = true;
        if (whole[r] || meets(under[r], from, to) || to >= width || static_cast<int>(r) >= height)
          paintable = false;
      }
    }
    if (paintable && over[s] != nullptr) {
      polygon_flat_rows(4, over[s]->data(), written);
      for (int i = 0; i < written.rows; ++i)
        if (written.from[i] <= written.to[i] &&
            !add_run(under[static_cast<size_t>(written.first_row + i)], written.from[i], written.to[i]))
          paintable = false;
    }
  }
}

void find_pieces(const CoverQuads& quads, const CoverQuads& over, int width, int height, int pitch)
{
  static std::array<CoverRow, POLYGON_MAX_ROWS> cover;
  static std::array<bool, POLYGON_MAX_ROWS> whole;
  find_cover(quads, over, width, height, cover, whole);
  pieces.clear();
  for (int r = 0; r < height; ++r) {
    int next = 0;
    if (r < POLYGON_MAX_ROWS && !whole[static_cast<size_t>(r)]) {
      const CoverRow& row = cover[static_cast<size_t>(r)];
      for (int i = 0; i < row.count && next < width; ++i) {
        if (row.runs[i].from > next)
          add_piece(r, next, std::min(row.runs[i].from, width) - 1, pitch, false);
        if (row.runs[i].from < width)
          add_piece(r, std::max(row.runs[i].from, next), std::min(row.runs[i].to, width - 1), pitch, true);
        next = std::max(next, row.runs[i].to + 1);
      }
    }
    if (next < width)
      add_piece(r, next, width - 1, pitch, false);
  }
}

// Copies the gaps, and fills the covered runs with colour when colour is 0 to 255; false
// when it was asked to fill and cannot.
bool copy_and_fill(const CoverQuads& quads, const CoverQuads& over, int colour, BufferHeader& destination,
                   const BufferHeader& source)
{
  if (destination.bits == nullptr || source.bits == nullptr || destination.pitch != source.pitch)
    return false;
  if (!kept_for(quads, over, destination)) {
    find_pieces(quads, over, std::min(destination.width, source.width), std::min(destination.height, source.height),
                destination.pitch);
    kept_key = CoverKey{destination.width, destination.height, destination.pitch, points_of(quads), points_of(over)};
  }
  const bool fill = colour >= 0 && paintable;
  for (const Piece& p : pieces)
    if (!p.covered)
      std::memcpy(destination.bits + p.at, source.bits + p.at, p.length);
    else if (fill)
      std::memset(destination.bits + p.at, colour, p.length);
  return fill;
}

} // namespace

void scene_cover_copy_rest(const CoverQuads& quads, BufferHeader& destination, const BufferHeader& source)
{
  copy_and_fill(quads, CoverQuads{}, -1, destination, source);
}

bool scene_cover_paint(const CoverQuads& quads, const CoverQuads& over, uint8_t colour, BufferHeader& destination,
                       const BufferHeader& source)
{
  return copy_and_fill(quads, over, colour, destination, source);
}

void scene_cover_forget() { kept_key = CoverKey{}; }
