// Which flavour of the program this is: the 32-bit build, or the 16-bit build that the
// compile definition QUIMBALT_WIN16 selects. Code branches on BUILD_16 with if constexpr,
// so both branches compile in both flavours.
#pragma once

#include <cstdint>
#include <type_traits>

#ifdef QUIMBALT_WIN16
inline constexpr bool BUILD_16 = true;
#else
inline constexpr bool BUILD_16 = false;
#endif

// The build's natural integer, for the fields and arguments that the game gives as int:
// 16 bits wide in the 16-bit build, where a value stored in it wraps as it does there.
using NativeInt = std::conditional_t<BUILD_16, int16_t, int>;
