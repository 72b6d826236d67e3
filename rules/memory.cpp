#include "rules/memory.h"

#include <cstdlib>
#include <cstring>

namespace {

uint8_t* header_of(void* block) { return static_cast<uint8_t*>(block) - MEMORY_HEADER_BYTES; }

} // namespace

void* memory_alloc(uint32_t size)
{
  auto* raw = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size) + MEMORY_HEADER_BYTES));
  if (raw == nullptr)
    return nullptr;
  std::memset(raw, 0, MEMORY_HEADER_BYTES);
  raw[0] = size >= LARGE_BLOCK_BYTES ? 1 : 0;
  return raw + MEMORY_HEADER_BYTES;
}

// Both kinds of block come from the standard allocator in this build.
void memory_free(void* block)
{
  if (block != nullptr)
    std::free(header_of(block));
}

void* memory_realloc(void* block, uint32_t size)
{
  if (block == nullptr)
    return memory_alloc(size);
  auto* raw = static_cast<uint8_t*>(std::realloc(header_of(block), static_cast<size_t>(size) + MEMORY_HEADER_BYTES));
  return raw == nullptr ? nullptr : raw + MEMORY_HEADER_BYTES;
}
