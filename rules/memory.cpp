#include "rules/memory.h"

#include <cstdlib>
#include <cstring>

#include "platform/global_mem.h"
#include "win16/assertion.h"
#include "win16/flavour.h"

namespace {

uint8_t* header_of(void* block) { return static_cast<uint8_t*>(block) - MEMORY_HEADER_BYTES; }

// The 16-bit build takes both heaps from the system's global memory, as its C library
// does: the ordinary heap in fixed blocks, the far heap in movable ones, which can
// exceed 64 KB and which huge pointers address. The blocks stay locked while in use.
uint8_t* global_alloc(bool large, size_t bytes)
{
  const win::HGLOBAL handle = win::GlobalAlloc(large ? win::GMEM_MOVEABLE : win::GMEM_FIXED, static_cast<win::DWORD>(bytes));
  auto* raw = static_cast<uint8_t*>(win::GlobalLock(handle));
  if (raw == nullptr)
    win::GlobalFree(handle);
  return raw;
}

void global_free(uint8_t* raw)
{
  const win::HGLOBAL handle = win::GlobalHandle(raw);
  win::GlobalUnlock(handle);
  win::GlobalFree(handle);
}

uint8_t* global_realloc(uint8_t* raw, size_t bytes)
{
  const win::HGLOBAL handle = win::GlobalHandle(raw);
  if (win::GlobalReAlloc(handle, static_cast<win::DWORD>(bytes), win::GMEM_MOVEABLE) == nullptr)
    return nullptr;
  auto* moved = static_cast<uint8_t*>(win::GlobalLock(handle));
  win::GlobalUnlock(handle);
  return moved;
}

// Plain ifs on the flavour: both heaps' routines are used in either build.
uint8_t* heap_alloc(bool large, size_t bytes)
{
  if (BUILD_16) {
    uint8_t* raw = global_alloc(large, bytes);
    assertion_check(raw != nullptr, "p!=NULL", "memory", large ? 32 : 26);
    return raw;
  }
  return static_cast<uint8_t*>(std::malloc(bytes));
}

} // namespace

void* memory_alloc(uint32_t size)
{
  const bool large = size >= LARGE_BLOCK_BYTES;
  uint8_t* raw = heap_alloc(large, static_cast<size_t>(size) + MEMORY_HEADER_BYTES);
  if (raw == nullptr)
    return nullptr;
  std::memset(raw, 0, MEMORY_HEADER_BYTES);
  raw[0] = large ? 1 : 0;
  return raw + MEMORY_HEADER_BYTES;
}

// A block keeps its header byte, and its heap, when it changes size.
void memory_free(void* block)
{
  if (block == nullptr)
    return;
  if (BUILD_16)
    global_free(header_of(block));
  else
    std::free(header_of(block));
}

void* memory_realloc(void* block, uint32_t size)
{
  if (block == nullptr)
    return memory_alloc(size);
  const size_t bytes = static_cast<size_t>(size) + MEMORY_HEADER_BYTES;
  uint8_t* raw = BUILD_16 ? global_realloc(header_of(block), bytes)
                          : static_cast<uint8_t*>(std::realloc(header_of(block), bytes));
  return raw == nullptr ? nullptr : raw + MEMORY_HEADER_BYTES;
}
