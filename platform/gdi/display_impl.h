// The emulated display: an 8-bit screen of the host window's size and its hardware palette.
#pragma once

#include <cstdint>

#include "platform/gdi/palette.h"
#include "platform/host/screen.h"
#include "platform/ui_test.h"

namespace win::detail {

// The screen is the host window's frame buffer; GDI keeps the fixed colours in it.
using Display = HostScreen;

// The host's screen, its fixed colours loaded.
Display& display();
// Which hardware entries the fixed colours hold (SetSystemPaletteUse).
UINT& display_system_use();
// The kind of display the device reports (a test switch).
test::DisplayKind& display_kind();
bool display_is_palette_device();
// The fixed colours' hardware entries: 0-9 and 246-255.
inline bool is_static_entry(int index) { return index < 10 || index > 245; }
// The nearest fixed colour to a colour mixture.
uint8_t display_nearest_static(COLORREF colour);
uint8_t display_nearest_entry(const PALETTEENTRY& colour);
// Puts the fixed colours back into entries 0-9 and 246-255.
void display_restore_static_colours();
void display_reset();

} // namespace win::detail
