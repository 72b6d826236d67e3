/*
 * Defines the shared range table, zero-filled at program start, so count begins at 0.
 */
#include "render/palette.h"

PaletteRangeTable palette_ranges;
