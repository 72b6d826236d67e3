// Global memory blocks by handle, as DDE hands them from program to program.
//
// A handle fits in a 16-bit word, since the DDE messages carry it in one half of their long
// parameter. A GMEM_DDESHARE block that goes with a DDE message to another process is copied
// there by the layer (platform/user/dde.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/windef.h"

namespace win {

using HGLOBAL = HANDLE;

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_DDESHARE = 0x2000;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// A block of bytes (at least 1), always zeroed; null when memory or handles run out.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// The block's bytes, its lock count raised; null for an unknown handle.
void* GlobalLock(HGLOBAL block);
// Lowers the lock count; nonzero while the block stays locked.
BOOL GlobalUnlock(HGLOBAL block);
// The block made bytes long, its first bytes kept and new bytes zero; the same handle, or null
// with the block as it was. A locked block grows only with GMEM_MOVEABLE, and then moves:
// addresses taken before are stale. Shrinking keeps the block where it is.
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags);
// The handle of the block whose address this is, or null.
HGLOBAL GlobalHandle(const void* address);
// Null when the block was freed, the handle when it is unknown.
HGLOBAL GlobalFree(HGLOBAL block);
// The block's size in bytes; 0 for an unknown handle.
DWORD GlobalSize(HGLOBAL block);
// The GMEM_ flags the block was made with; 0 for an unknown handle.
UINT GlobalFlags(HGLOBAL block);

// The handle as it travels in a word of a message, and back.
inline WORD global_handle_word(HGLOBAL block) { return static_cast<WORD>(reinterpret_cast<uintptr_t>(block)); }
inline HGLOBAL global_handle_from_word(WORD word) { return reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(word)); }

} // namespace win

namespace win::detail {

// The bytes of the locked block that holds address, from address to the block's end;
// empty when address lies in no locked block. Readers of a memory image stay inside it.
struct GlobalSpan {
  const uint8_t* data = nullptr;
  size_t size = 0;
};
GlobalSpan global_locked_span(const void* address);

} // namespace win::detail

namespace win::test {

// Blocks that exist now.
int global_blocks_in_use();
// Makes allocations fail once the blocks would hold more than limit bytes in all, as on a
// machine short of memory (0: no limit).
void set_global_alloc_limit(size_t limit);

} // namespace win::test
