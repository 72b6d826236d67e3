// Global memory blocks: movable blocks reached by a handle and pinned by locking.
#pragma once

#include <cstddef>

#include "platform/windef.h"

namespace win {

struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_DDESHARE = 0x2000;

// A block of size bytes, or null when the memory is not there (also for a size of 0).
HGLOBAL GlobalAlloc(UINT flags, size_t size);
// The block's address, stable until the last unlock; each lock needs an unlock.
void* GlobalLock(HGLOBAL block);
// TRUE while the block stays locked by earlier locks.
BOOL GlobalUnlock(HGLOBAL block);
// Null when the block was freed, else the handle (an unknown handle).
HGLOBAL GlobalFree(HGLOBAL block);
// The size asked for at allocation, or 0 for an unknown handle.
size_t GlobalSize(HGLOBAL block);

} // namespace win

namespace win::detail {

// The bytes of the locked block that holds address, from address to the block's end;
// empty when address lies in no locked block. Lets readers of a memory image stay inside it.
struct GlobalSpan {
  const unsigned char* data = nullptr;
  size_t size = 0;
};
GlobalSpan global_locked_span(const void* address);

} // namespace win::detail

namespace win::test {

// Makes allocations fail once the live blocks would hold more than limit bytes in all,
// as on a machine short of memory (0: no limit).
void set_global_alloc_limit(size_t limit);

} // namespace win::test
