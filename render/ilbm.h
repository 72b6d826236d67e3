// The IFF picture reader: a FORM with BMHD, CMAP, CRNG and BODY chunks, one byte a
// pixel, the body packed with ByteRun1. Each file streams through one read buffer;
// a picture half the size of its buffer is written four times, mirrored.
// Results: 0 success, 1 a file that cannot be opened, read or used, 2 no memory.
#pragma once

#include <cstdint>

#include "render/gdrv.h"

inline constexpr uint32_t ILBM_BUFFER_SIZE = 11000;
inline constexpr uint32_t ILBM_COLOUR_MAP_BYTES = 768;

// What reading a picture gave.
enum IlbmResult : int {
  ILBM_OK = 0,
  ILBM_UNREADABLE = 1,  // missing, truncated or malformed
  ILBM_NO_MEMORY = 2,
};

// The read buffer and the colour map: ILBM_OK, or ILBM_NO_MEMORY when either cannot be
// allocated.
[[nodiscard]] IlbmResult ilbm_alloc_buffers();
void ilbm_free_buffers();

// Makes a new buffer in the empty header from the picture at path: of the picture's
// own size (rounded up to a multiple of 4) when width is 0, else of width x height,
// which the picture must not exceed; a picture of exactly half that size is mirrored.
// Every colour map goes to the game palette and the colour ranges to palette_ranges.
// A null header reads nothing and gives ILBM_OK. On failure the header holds no image.
[[nodiscard]] IlbmResult ilbm_load(BufferHeader* header, const char* path, int width, int height);
// Decodes the picture into an existing buffer of its rounded size, or of twice that,
// mirrored: ILBM_OK, or ILBM_UNREADABLE (a buffer of any other size is left untouched).
[[nodiscard]] IlbmResult ilbm_load_body(BufferHeader* header, const char* path);
// Applies the picture's colour map (then refreshes header's colour table) and its
// colour ranges; on a failure what was applied before it stays.
void ilbm_load_palette(BufferHeader* header, const char* path);
