// The covered columns of each frame row as sorted runs that neither overlap nor touch,
// and from them the runs of the frame that no quad covers.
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

// Bytes from the first row's start. Gaps that follow each other in memory, as the end
// of one row and the start of the next, are one.
struct Gap {
  ptrdiff_t at;
  size_t length;
};

// What the rows were worked out for: the frame and each square's quad.
struct CoverKey {
  int width = -1;
  int height = -1;
  int pitch = -1;
  std::array<bool, BOARD_SQUARES> drawn{};
  std::array<std::array<int, 8>, BOARD_SQUARES> points{};

  bool operator==(const CoverKey&) const = default;
};

CoverKey kept_key;
std::vector<Gap> gaps;

CoverKey key_of(const CoverQuads& quads, const BufferHeader& frame)
{
  CoverKey key;
  key.width = frame.width;
  key.height = frame.height;
  key.pitch = frame.pitch;
  for (size_t s = 0; s < quads.size(); ++s) {
    key.drawn[s] = quads[s] != nullptr;
    if (quads[s] != nullptr)
      for (size_t i = 0; i < 4; ++i) {
        key.points[s][2 * i] = (*quads[s])[i].x;
        key.points[s][2 * i + 1] = (*quads[s])[i].y;
      }
  }
  return key;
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

void add_gap(int row, int from, int to, int pitch)
{
  const ptrdiff_t at = static_cast<ptrdiff_t>(row) * pitch + from;
  const auto length = static_cast<size_t>(to - from + 1);
  if (!gaps.empty() && gaps.back().at + static_cast<ptrdiff_t>(gaps.back().length) == at)
    gaps.back().length += length;
  else
    gaps.push_back(Gap{at, length});
}

void find_gaps(const CoverQuads& quads, int width, int height, int pitch)
{
  static std::array<CoverRow, POLYGON_MAX_ROWS> cover;
  static std::array<bool, POLYGON_MAX_ROWS> whole;
  static PolygonRows written;
  cover.fill(CoverRow{});
  whole.fill(false);
  for (const auto* quad : quads) {
    if (quad == nullptr)
      continue;
    polygon_flat_rows(4, quad->data(), written);
    for (int i = 0; i < written.rows; ++i) {
      const auto r = static_cast<size_t>(written.first_row + i);
      if (written.from[i] <= written.to[i] && !add_run(cover[r], written.from[i], written.to[i]))
        whole[r] = true;
    }
  }
  gaps.clear();
  for (int r = 0; r < height; ++r) {
    int next = 0;
    if (r < POLYGON_MAX_ROWS && !whole[static_cast<size_t>(r)]) {
      const CoverRow& row = cover[static_cast<size_t>(r)];
      for (int i = 0; i < row.count && next < width; ++i) {
        if (row.runs[i].from > next)
          add_gap(r, next, std::min(row.runs[i].from, width) - 1, pitch);
        next = std::max(next, row.runs[i].to + 1);
      }
    }
    if (next < width)
      add_gap(r, next, width - 1, pitch);
  }
}

} // namespace

void scene_cover_copy_rest(const CoverQuads& quads, BufferHeader& destination, const BufferHeader& source)
{
  if (destination.bits == nullptr || source.bits == nullptr || destination.pitch != source.pitch)
    return;
  const CoverKey key = key_of(quads, destination);
  if (!(key == kept_key)) {
    find_gaps(quads, std::min(destination.width, source.width), std::min(destination.height, source.height),
              destination.pitch);
    kept_key = key;
  }
  for (const Gap& g : gaps)
    std::memcpy(destination.bits + g.at, source.bits + g.at, g.length);
}

void scene_cover_forget() { kept_key = CoverKey{}; }
