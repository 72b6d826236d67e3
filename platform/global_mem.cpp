/*
 * Hands out zeroed memory blocks under small numeric handles and, on demand, gives them runs of 64
 * KB selectors through which segmented pointers reach the same bytes. One map owns the blocks by
 * handle; a second leads from a selector back to a handle and segment. huge_pointer assigns the
 * selectors and huge_byte resolves them through both maps, so freeing a block must clear its
 * selectors too. The maps, counters and allocation limit are shared by all callers.
 */
#include "platform/global_mem.h"

#include "platform/huge.h"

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
  // The block's selectors, one per 64 KB, __AHINCR apart; none until a huge pointer is asked for.
  win::WORD selector = 0;
  win::WORD segments = 0;
};

constexpr size_t SEGMENT_BYTES = 0x10000;
// Selectors as the 16-bit system gives them: table index, local table, ring 3.
constexpr win::WORD FIRST_SELECTOR = 0x0107;

std::map<uintptr_t, Block> blocks;
uintptr_t next_handle = STEP;
// The block (handle) and its 64 KB segment that each selector names.
std::map<win::WORD, std::pair<uintptr_t, size_t>> selectors;
win::WORD next_selector = FIRST_SELECTOR;

void drop_selectors(Block& b)
{
  for (win::WORD k = 0; k < b.segments; ++k)
    selectors.erase(static_cast<win::WORD>(b.selector + k * win::__AHINCR));
  b.selector = 0;
  b.segments = 0;
}

// Gives the block consecutive selectors for all of its segments; false when they run out.
bool give_selectors(uintptr_t handle, Block& b)
{
  const size_t needed = (b.bytes.size() + SEGMENT_BYTES - 1) / SEGMENT_BYTES;
  if (b.segments >= needed)
    return true;
  // A block grown beyond its selectors gets a whole new run, since the numbers must be
  // consecutive. Huge pointers made from the old run stop resolving.
  drop_selectors(b);
  // Numbers are handed out once and not taken back when a block is freed, so an old selector
  // cannot name a different block, but the supply can run out.
  if (next_selector + needed * win::__AHINCR > 0xFFFF)
    return false;
  b.selector = next_selector;
  b.segments = static_cast<win::WORD>(needed);
  for (size_t k = 0; k < needed; ++k)
    selectors[static_cast<win::WORD>(b.selector + k * win::__AHINCR)] = {handle, k};
  next_selector = static_cast<win::WORD>(next_selector + needed * win::__AHINCR);
  return true;
}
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
  // LAST / STEP is 16383, the number of possible handles, so one full round finds a free one if
  // there is any.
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
  // The min keeps the unsigned subtraction from wrapping when the blocks already exceed the limit:
  // limit 100 with 120 in use leaves room for 0.
  if (alloc_limit != 0 && size > alloc_limit - std::min(alloc_limit, bytes_in_use()))
    return nullptr;
  const uintptr_t handle = free_handle();
  if (handle == 0)
    return nullptr;
  try {
    // The new Block is built before the map entry is made, so running out of memory leaves no
    // empty block behind.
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
  // FALSE means either that the last lock was released or that there was none to release.
  return --b->locks > 0;
}

HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags)
{
  Block* b = find(block);
  if (!b || bytes == 0)
    return nullptr;
  if (bytes <= b->bytes.size()) {
    // A vector does not reallocate when it shrinks, so addresses from GlobalLock stay valid for
    // the bytes that remain.
    b->bytes.resize(bytes);
    return block;
  }
  const size_t others = bytes_in_use() - b->bytes.size();
  if ((b->locks > 0 && !(flags & GMEM_MOVEABLE)) || (alloc_limit != 0 && bytes > alloc_limit - std::min(alloc_limit, others)))
    return nullptr;
  try {
    std::vector<uint8_t> grown(bytes, 0);
    std::copy(b->bytes.begin(), b->bytes.end(), grown.begin());
    // The old bytes are replaced only after allocation and copy have succeeded, which keeps the
    // block intact on failure.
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
  Block* b = find(block);
  if (!b)
    return block;
  drop_selectors(*b);
  blocks.erase(reinterpret_cast<uintptr_t>(block));
  return nullptr;
}

HugePtr huge_pointer(const void* address)
{
  const auto* p = static_cast<const uint8_t*>(address);
  for (auto& [handle, b] : blocks) {
    const uint8_t* start = b.bytes.data();
    if (p < start || p >= start + b.bytes.size() || !give_selectors(handle, b))
      continue;
    const auto at = static_cast<size_t>(p - start);
    // Byte 70000 lies one segment and 4464 bytes in, so it gets the first selector plus __AHINCR
    // and offset 4464.
    return {static_cast<WORD>(b.selector + at / SEGMENT_BYTES * __AHINCR), static_cast<WORD>(at % SEGMENT_BYTES)};
  }
  return {};
}

BYTE* huge_byte(HugePtr pointer)
{
  const auto it = selectors.find(pointer.selector);
  if (it == selectors.end())
    return nullptr;
  Block* b = find(reinterpret_cast<HGLOBAL>(it->second.first));
  const size_t at = it->second.second * SEGMENT_BYTES + pointer.offset;
  // The size test is needed because a shrunk block keeps selectors for segments it no longer has.
  return b && at < b->bytes.size() ? b->bytes.data() + at : nullptr;
}

void hmemcpy(HugePtr destination, HugePtr source, DWORD count)
{
  const auto step = [](HugePtr& p) {
    if (++p.offset == 0)
      p.selector = static_cast<WORD>(p.selector + __AHINCR);
  };
  for (; count > 0; --count, step(destination), step(source)) {
    BYTE* to = huge_byte(destination);
    const BYTE* from = huge_byte(source);
    // A byte that either side cannot resolve is skipped, while both pointers still advance.
    if (to && from)
      *to = *from;
  }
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
    // Testing at >= start first keeps the subtraction from wrapping. An address 40 bytes into a
    // locked block of 100 gives a span of 60.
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
