// Which flavour of the program this is: the 32-bit build, or the 16-bit build that the
// compile definition QUIMBALT_WIN16 selects. Code branches on BUILD_16 with if constexpr,
// so both branches compile in both flavours.
#pragma once

#ifdef QUIMBALT_WIN16
inline constexpr bool BUILD_16 = true;
#else
inline constexpr bool BUILD_16 = false;
#endif
