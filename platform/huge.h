// Huge pointers of the 16-bit programming interface: a selector and a 16-bit offset into the
// memory of a global block. Each further 64 KB of a block lies at the selector plus the
// system's selector increment, __AHINCR (1 << __AHSHIFT).
#pragma once

#include "platform/windef.h"

namespace win {

inline constexpr WORD __AHSHIFT = 3;
inline constexpr WORD __AHINCR = 1 << __AHSHIFT;

struct HugePtr {
  WORD selector = 0;
  WORD offset = 0;
};

// The huge pointer of an address inside a global block; selector 0 for any other address.
// The block keeps its selectors until it is freed or resized.
HugePtr huge_pointer(const void* address);
// The byte a huge pointer names; null when its selector names no block or the byte lies
// beyond the block's end.
BYTE* huge_byte(HugePtr pointer);
// Copies count bytes from the first to the last, carrying the offsets into the selectors;
// bytes whose pointers name nothing are not copied.
void hmemcpy(HugePtr destination, HugePtr source, DWORD count);

} // namespace win
