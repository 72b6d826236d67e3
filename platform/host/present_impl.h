// The palette conversion of the present path, apart for its benchmark and tests.
#pragma once

#include <cstdint>

#include "platform/host/screen.h"

namespace win::detail {

// Converts a rectangle of the screen into 0xAARRGGBB pixels through the hardware palette.
void convert_rows(const HostScreen& display, const RECT& area, uint8_t* out, int out_pitch);
// Makes and presents a frame at once, without waiting for its turn.
void present_now();

} // namespace win::detail
