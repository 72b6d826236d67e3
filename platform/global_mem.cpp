#include "platform/global_mem.h"

#include <algorithm>
#include <map>
#include <new>
#include <vector>

namespace {

// Handles are multiples of 4 below 0x10000, so they fit a word and 0 stays null.
constexpr uintptr_t STEP = 4;
constexpr uintptr_t LAST = 0xFFFC;

struct Block {
  std::vector<uint8_t> bytes;
  win::UINT flags;
  int locks = 0;
};

std::map<uintptr_t, Block> blocks;
uintptr_t next_handle = STEP;
size_t alloc_limit = 0;

size_t bytes_in_use()
{
  size_t total = 0;
  for (const auto& [handle, block] : blocks)
    total += block.bytes.size();
  return total;
}

Block* find(win::HGLOBAL handle)
{
  const auto it = blocks.find(reinterpret_cast<uintptr_t>(handle));
  return it == blocks.end() ? nullptr : &it->second;
}

// Handles are given out in turn, so a freed one comes back only after the others were used.
uintptr_t free_handle()
{
  for (uintptr_t tried = 0; tried < LAST / STEP; ++tried) {
    const uintptr_t handle = next_handle;
    next_handle = next_handle >= LAST ? STEP : next_handle + STEP;
    if (!blocks.contains(handle))
      return handle;
  }
  return 0;
}

} // namespace

namespace win {

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes)
{
  const size_t size = bytes == 0 ? 1 : bytes;
  if (alloc_limit != 0 && size > alloc_limit - std::min(alloc_limit, bytes_in_use()))
    return nullptr;
  const uintptr_t handle = free_handle();
  if (handle == 0)
    return nullptr;
  try {
    blocks[handle] = Block{std::vector<uint8_t>(size), flags};
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return reinterpret_cast<HGLOBAL>(handle);
}

void* GlobalLock(HGLOBAL block)
{
  Block* b = find(block);
  if (!b)
    return nullptr;
  b->locks++;
  return b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block)
{
  Block* b = find(block);
  if (!b || b->locks == 0)
    return FALSE;
  return --b->locks > 0;
}

HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags)
{
  Block* b = find(block);
  if (!b || bytes == 0)
    return nullptr;
  if (bytes <= b->bytes.size()) {
    b->bytes.resize(bytes);
    return block;
  }
  const size_t others = bytes_in_use() - b->bytes.size();
  if ((b->locks > 0 && !(flags & GMEM_MOVEABLE)) || (alloc_limit != 0 && bytes > alloc_limit - std::min(alloc_limit, others)))
    return nullptr;
  try {
    std::vector<uint8_t> grown(bytes, 0);
    std::copy(b->bytes.begin(), b->bytes.end(), grown.begin());
    b->bytes = std::move(grown);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return block;
}

HGLOBAL GlobalHandle(const void* address)
{
  for (const auto& [handle, b] : blocks) {
    if (address != nullptr && b.bytes.data() == address)
      return reinterpret_cast<HGLOBAL>(handle);
  }
  return nullptr;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
  return blocks.erase(reinterpret_cast<uintptr_t>(block)) > 0 ? nullptr : block;
}

DWORD GlobalSize(HGLOBAL block)
{
  const Block* b = find(block);
  return b ? static_cast<DWORD>(b->bytes.size()) : 0;
}

UINT GlobalFlags(HGLOBAL block)
{
  const Block* b = find(block);
  return b ? b->flags : 0;
}

} // namespace win

namespace win::detail {

GlobalSpan global_locked_span(const void* address)
{
  const auto at = reinterpret_cast<uintptr_t>(address);
  for (const auto& [handle, block] : blocks) {
    const auto start = reinterpret_cast<uintptr_t>(block.bytes.data());
    if (block.locks > 0 && at >= start && at - start < block.bytes.size())
      return {static_cast<const uint8_t*>(address), block.bytes.size() - (at - start)};
  }
  return {};
}

} // namespace win::detail

namespace win::test {

int global_blocks_in_use() { return static_cast<int>(blocks.size()); }

void set_global_alloc_limit(size_t limit) { alloc_limit = limit; }

} // namespace win::test
