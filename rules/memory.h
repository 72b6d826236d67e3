// Memory blocks with a small header; the header's first byte marks blocks of
// LARGE_BLOCK_BYTES or more, which the 16-bit build keeps on another heap.
#pragma once

#include <cstdint>

inline constexpr uint32_t LARGE_BLOCK_BYTES = 65500;
inline constexpr uint32_t MEMORY_HEADER_BYTES = 4;

void* memory_alloc(uint32_t size);
void memory_free(void* block);
void* memory_realloc(void* block, uint32_t size);
