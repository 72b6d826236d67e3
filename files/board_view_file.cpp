#include "files/board_view_file.h"

#include <array>
#include <cmath>
#include <cstring>

#include "files/chunk_file.h"
#include "files/paths.h"
#include "render/board_views.h"

namespace {

constexpr int BOARD_VIEW_FILE_VERSION = 1;
constexpr int ANIMATION_PAYLOAD_BYTES = 2;  // always 2, whatever the chunk's length says
constexpr int FLAGS_SCRATCH_BYTES = 20;

// A view the camera can be set from and fitted with: every value finite, a field of
// view strictly between 0 and 180 degrees, the eye in front of the board.
bool view_usable(const BoardView& v)
{
  const bool finite = std::isfinite(v.rot_x) && std::isfinite(v.rot_y) && std::isfinite(v.rot_z) &&
                      std::isfinite(v.fov) && std::isfinite(v.distance);
  return finite && v.fov > 0.0f && v.fov < 180.0f && v.distance > 0.0f;
}

bool read_views(win::HFILE file, uint16_t length)
{
  std::array<BoardView, MAX_BOARD_VIEWS> views;
  if (length > sizeof views || !chunk_read_whole(file, views.data(), length))
    return false;
  const int count = length / view_board_view_size();
  for (int i = 0; i < count; ++i) {
    if (!view_usable(views[i]))
      return false;
  }
  std::memcpy(view_board_views(), views.data(), length);
  view_set_view_count(count);
  return true;
}

// The payload is dropped; it is read through a small scratch area, whatever its length.
bool skip_flags(win::HFILE file, uint16_t length)
{
  std::array<uint8_t, FLAGS_SCRATCH_BYTES> scratch;
  for (uint32_t left = length; left > 0;) {
    const uint32_t n = left < scratch.size() ? left : static_cast<uint32_t>(scratch.size());
    if (!chunk_read_whole(file, scratch.data(), n))
      return false;
    left -= n;
  }
  return true;
}

bool read_chunk(win::HFILE file, const ChunkHeader& chunk)
{
  if (chunk_tag_is(chunk.tag, "QANI")) {
    std::array<uint8_t, ANIMATION_PAYLOAD_BYTES> animation;
    return chunk_read_whole(file, animation.data(), ANIMATION_PAYLOAD_BYTES);
  }
  if (chunk_tag_is(chunk.tag, "QBVW"))
    return read_views(file, chunk.length);
  if (chunk_tag_is(chunk.tag, "FLGS"))
    return skip_flags(file, chunk.length);
  return true;  // another chunk: only its header is taken
}

} // namespace

BoardviewResult boardview_read()
{
  const ReadHandle file(path_build("", "QUIMBALT.BVW"));
  FileHeader header;
  if (!file.is_open() || !chunk_read_record(file.get(), header) || !chunk_tag_is(header.tag, "QCFG") ||
      header.version != BOARD_VIEW_FILE_VERSION)
    return BOARDVIEW_FAILED;
  ChunkHeader chunk;
  while (chunk_read_record(file.get(), chunk)) {
    if (!read_chunk(file.get(), chunk))
      return BOARDVIEW_FAILED;
  }
  return BOARDVIEW_OK;
}
