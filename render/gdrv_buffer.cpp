/*
 * Creates, frees, fills, copies and flips 8-bit images held either inside a DIB or as plain rows.
 * The kind set at creation decides how the memory is given back. Fills and copies clip their
 * rectangles first, then find the top row's address and step down one pitch per picture row. Both
 * copies share one routine and differ in the function that handles a single row.
 */
#include <algorithm>
#include <cstring>
#include <limits>

#include "render/gdrv.h"
#include "rules/memory.h"
#include "win16/assertion.h"

namespace {

// 5 becomes 8 and 8 stays 8; the sum is 64-bit so that adding 3 cannot overflow.
int32_t round_up_to_4(int32_t n) { return static_cast<int32_t>((static_cast<int64_t>(n) + 3) & ~int64_t{3}); }

bool has_image(const BufferHeader* header) { return header != nullptr && header->bits != nullptr; }

// Narrows the run [a, a + length) to [0, limit) and moves b, the matching run of
// another buffer, by as much as a's start moved. False when nothing is left.
bool clip_axis(int64_t& a, int64_t& b, int64_t& length, int64_t limit)
{
  // With a = -3, b = 2, length = 10 and limit = 5: a becomes 0, b 5 and length 7, which the limit
  // then cuts to 5.
  if (a < 0) {
    length += a;
    b -= a;
    a = 0;
  }
  length = std::min(length, limit - a);
  return length > 0;
}

// A rectangle of rows, top-down coordinates, after clipping.
struct RowBlock {
  int64_t width;
  int64_t height;
  int64_t dest_x;
  int64_t dest_y;
  int64_t src_x;
  int64_t src_y;
};

// The first byte of the top row of a rectangle; the rows below it come at
// lower addresses (bottom-up storage).
uint8_t* top_row(const BufferHeader& b, int64_t x, int64_t y)
{
  return b.bits + static_cast<int64_t>(b.pitch) * (b.height - 1 - y) + x;
}

// Copies a clipped rectangle row by row with copy_row(dest, src, width). Within
// one buffer, rows are visited so that each source row is read before a
// destination row overwrites it.
template <typename CopyRow>
void copy_rows(BufferHeader* destination, int width, int height, int dest_x, int dest_y, const BufferHeader* source,
               int src_x, int src_y, CopyRow copy_row)
{
  if (!has_image(destination) || !has_image(source))
    return;
  RowBlock r{width, height, dest_x, dest_y, src_x, src_y};
  // Two passes per axis: fitting the destination shifts the source, then fitting the source shifts
  // the destination. The second pass can raise the destination's start but not its end, so the
  // first clip still holds.
  if (!clip_axis(r.dest_x, r.src_x, r.width, destination->width) ||
      !clip_axis(r.src_x, r.dest_x, r.width, source->width) ||
      !clip_axis(r.dest_y, r.src_y, r.height, destination->height) ||
      !clip_axis(r.src_y, r.dest_y, r.height, source->height))
    return;
  uint8_t* dst_top = top_row(*destination, r.dest_x, r.dest_y);
  const uint8_t* src_top = top_row(*source, r.src_x, r.src_y);
  // A destination at lower addresses is copied from the bottom row up. Moving an image one row
  // down within its buffer thus reads row 1 before row 0 is written over it.
  const bool bottom_first = dst_top < src_top;
  for (int64_t i = 0; i < r.height; ++i) {
    const int64_t row = bottom_first ? r.height - 1 - i : i;
    copy_row(dst_top - row * destination->pitch, src_top - row * source->pitch, static_cast<size_t>(r.width));
  }
}

} // namespace

GdrvResult gdrv_create_buffer(BufferHeader* header, int width, int height)
{
  DibInfoHeader* dib = dib_create(8, width, height);
  header->dib = dib;
  if (dib == nullptr)
    return GDRV_NO_MEMORY;
  dib_set_colour_table(dib, nullptr, DIB_PAL_COLORS);
  header->width = width;
  // DIB rows are padded to 4 bytes, so the pitch has to agree with the block that bits points
  // into.
  header->pitch = round_up_to_4(width);
  header->height = height;
  header->kind = BUFFER_DIB;
  header->bits = dib_bits(dib);
  return GDRV_OK;
}

GdrvResult gdrv_create_memory_buffer(BufferHeader* header, int width, int height, int round_pitch)
{
  const int32_t pitch = round_pitch != 0 ? round_up_to_4(width) : width;
  const int64_t size = static_cast<int64_t>(pitch) * height;
  void* rows = nullptr;
  // Tested before narrowing: 70000 x 70000 is 4900000000, above the 32-bit limit, and leaves rows
  // null instead of allocating a wrapped, smaller size.
  if (width >= 0 && height >= 0 && size <= std::numeric_limits<uint32_t>::max())
    rows = memory_alloc(static_cast<uint32_t>(size));
  header->bits = static_cast<uint8_t*>(rows);
  assertion_check(header->bits != nullptr, "header->bits", "gdrv", 486);
  if (rows == nullptr)
    return GDRV_NO_MEMORY;
  header->dib = nullptr;
  header->width = width;
  header->height = height;
  header->pitch = pitch;
  header->kind = BUFFER_MEMORY;
  return GDRV_OK;
}

void gdrv_free_buffer(BufferHeader* header)
{
  if (header == nullptr)
    return;
  // A DIB buffer's bits lie within its DIB and go with it. The cleared header has kind
  // BUFFER_EMPTY, so a second call releases nothing.
  if (header->kind == BUFFER_MEMORY)
    memory_free(header->bits);
  else if (header->kind == BUFFER_DIB)
    dib_free(header->dib);
  *header = BufferHeader{};
}

void gdrv_apply_palette(BufferHeader* header)
{
  if (header != nullptr && header->kind == BUFFER_DIB)
    dib_set_colour_table(header->dib, nullptr, DIB_PAL_COLORS);
}

void gdrv_fill_rect(BufferHeader* header, int width, int height, int x, int y, uint8_t colour)
{
  if (!has_image(header))
    return;
  int64_t w = width, h = height, left = x, top = y, unused = 0;
  if (!clip_axis(left, unused, w, header->width) || !clip_axis(top, unused, h, header->height))
    return;
  uint8_t* row = top_row(*header, left, top);
  for (int64_t i = 0; i < h; ++i, row -= header->pitch)
    std::memset(row, colour, static_cast<size_t>(w));
}

void gdrv_copy_rect(BufferHeader* destination, int width, int height, int dest_x, int dest_y,
                    const BufferHeader* source, int src_x, int src_y)
{
  copy_rows(destination, width, height, dest_x, dest_y, source, src_x, src_y,
            [](uint8_t* dst, const uint8_t* src, size_t n) { std::memmove(dst, src, n); });
}

void gdrv_copy_rect_transparent(BufferHeader* destination, int width, int height, int dest_x, int dest_y,
                                const BufferHeader* source, int src_x, int src_y)
{
  copy_rows(destination, width, height, dest_x, dest_y, source, src_x, src_y,
            [](uint8_t* dst, const uint8_t* src, size_t n) {
              for (size_t i = 0; i < n; ++i) {
                if (src[i] != 0)
                  dst[i] = src[i];
              }
            });
}

void gdrv_flip_vertical(BufferHeader* header)
{
  if (!has_image(header))
    return;
  const auto pitch = static_cast<size_t>(header->pitch);
  // Rows are swapped with their mirror, padding included: of 5 rows, 0 and 4, then 1 and 3 change
  // places and row 2 stays.
  for (int32_t i = 0; i < header->height / 2; ++i) {
    uint8_t* low = header->bits + pitch * static_cast<size_t>(i);
    uint8_t* high = header->bits + pitch * static_cast<size_t>(header->height - 1 - i);
    std::swap_ranges(low, low + pitch, high);
  }
}
