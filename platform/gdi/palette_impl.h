// Logical palettes' internal side.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/gdi_impl.h"

namespace win::detail {

// The stock DEFAULT_PALETTE: the twenty fixed colours.
Palette default_palette();
// The hardware entry that a logical entry draws with.
uint8_t palette_hardware_index(const Palette& palette, size_t index);
size_t palette_nearest(const Palette& palette, const PALETTEENTRY& colour);
void palette_reset();

} // namespace win::detail
