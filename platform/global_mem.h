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
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// A block of size bytes, or null when the memory is not there (also for a size of 0).
HGLOBAL GlobalAlloc(UINT flags, size_t size);
// The block's address, stable until the last unlock; each lock needs an unlock.
void* GlobalLock(HGLOBAL block);
// TRUE while the block stays locked by earlier locks.
BOOL GlobalUnlock(HGLOBAL block);
// The block made size bytes long, its first bytes kept (new bytes zero with GMEM_ZEROINIT); the
// same handle, or null with the block as it was. A locked block grows only with GMEM_MOVEABLE and
// then moves: addresses taken before are stale. Shrinking keeps the block where it is.
HGLOBAL GlobalReAlloc(HGLOBAL block, size_t size, UINT flags);
// The handle of the block whose locked address this is, or null.
HGLOBAL GlobalHandle(const void* address);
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

// Makes every allocation above limit bytes fail, as a machine short of memory does
// (0: no limit).
void set_global_alloc_limit(size_t limit);
// Blocks allocated and not yet freed.
size_t global_blocks_in_use();

} // namespace win::test
