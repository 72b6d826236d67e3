// The graphics driver's 8-bit image buffers: one byte a pixel, a palette index.
// Rows are stored bottom-up (the first row in memory is the picture's bottom row);
// every rectangle passed in counts rows from the top, so pixel (x, y) lies at
// bits + pitch * (height - 1 - y) + x.
#pragma once

#include <cstdint>

#include "render/dib.h"

enum BufferKind : uint8_t {
  BUFFER_EMPTY = 0,
  BUFFER_MEMORY = 1, // rows from memory_alloc
  BUFFER_DIB = 2,    // rows inside a DIB with the identity colour table
};

struct BufferHeader {
  DibInfoHeader* dib; // BUFFER_DIB only
  uint8_t* bits;      // the first row in memory
  int32_t width;
  int32_t height;
  int32_t pitch; // bytes from one row to the next
  uint8_t kind;
};

// What making a buffer gave.
enum GdrvResult : int {
  GDRV_OK = 0,
  GDRV_NO_MEMORY = 1,
};

// A BUFFER_DIB of that size, pitch rounded up to a multiple of 4: 0, or 1 for no
// memory (dib null, the other fields untouched). The header must be empty.
[[nodiscard]] GdrvResult gdrv_create_buffer(BufferHeader* header, int width, int height);
// A BUFFER_MEMORY; the pitch is rounded up to a multiple of 4 only when round_pitch
// is non-zero. 0, or 1 for no memory (bits null, the other fields untouched).
[[nodiscard]] GdrvResult gdrv_create_memory_buffer(BufferHeader* header, int width, int height, int round_pitch);
// Releases the image and clears every field; null does nothing.
void gdrv_free_buffer(BufferHeader* header);
// Rewrites a DIB buffer's colour table as the identity table (pixel i names palette entry i).
void gdrv_apply_palette(BufferHeader* header);

// Rectangle operations. Rectangles are clipped to the buffers they touch; a width or
// height of 0 or less touches nothing.
void gdrv_fill_rect(BufferHeader* header, int width, int height, int x, int y, uint8_t colour);
void gdrv_copy_rect(BufferHeader* destination, int width, int height, int dest_x, int dest_y,
                    const BufferHeader* source, int src_x, int src_y);
// As gdrv_copy_rect, but source pixels of value 0 leave the destination as it was.
void gdrv_copy_rect_transparent(BufferHeader* destination, int width, int height, int dest_x, int dest_y,
                                const BufferHeader* source, int src_x, int src_y);
// Turns the image upside down in place.
void gdrv_flip_vertical(BufferHeader* header);
