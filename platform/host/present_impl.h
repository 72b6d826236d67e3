// The palette conversion of the present path, apart for its benchmark and tests.
#pragma once

#include <cstdint>

#include "platform/host/screen.h"

namespace win::detail {

// Converts a rectangle of the screen into 0xAARRGGBB pixels through the hardware palette, the
// fastest way the processor can.
void convert_rows(const HostScreen& display, const RECT& area, uint8_t* out, int out_pitch);

// The ways of converting: a table of the 256 colours anywhere; AVX-512 byte permutes where the
// processor has them.
enum class Conversion { TABLE, BYTE_PERMUTES };
bool conversion_available(Conversion way);
// As convert_rows, the way given, which must be available.
void convert_rows_by(Conversion way, const HostScreen& display, const RECT& area, uint8_t* out, int out_pitch);
// Makes and presents a frame at once, without waiting for its turn.
void present_now();

} // namespace win::detail
