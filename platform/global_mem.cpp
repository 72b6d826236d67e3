#include "platform/global_mem.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/handles.h"

namespace {

struct GlobalBlock {
  std::unique_ptr<unsigned char[]> bytes;
  size_t size = 0;
  int locks = 0;
};

win::detail::HandleTable<win::HGLOBAL, GlobalBlock>& blocks()
{
  static win::detail::HandleTable<win::HGLOBAL, GlobalBlock> table;
  return table;
}

size_t alloc_limit = 0;

} // namespace

namespace win {

HGLOBAL GlobalAlloc(UINT flags, size_t size)
{
  if (size == 0 || (alloc_limit != 0 && size > alloc_limit))
    return nullptr;
  auto block = std::make_unique<GlobalBlock>();
  block->bytes.reset(new (std::nothrow) unsigned char[size]);
  if (!block->bytes)
    return nullptr;
  block->size = size;
  if (flags & GMEM_ZEROINIT)
    std::memset(block->bytes.get(), 0, size);
  return blocks().add(std::move(block));
}

void* GlobalLock(HGLOBAL handle)
{
  GlobalBlock* block = blocks().get(handle);
  if (block == nullptr)
    return nullptr;
  ++block->locks;
  return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL handle)
{
  GlobalBlock* block = blocks().get(handle);
  if (block == nullptr || block->locks == 0)
    return FALSE;
  --block->locks;
  return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, size_t size, UINT flags)
{
  GlobalBlock* block = blocks().get(handle);
  if (block == nullptr || size == 0 || (alloc_limit != 0 && size > alloc_limit))
    return nullptr;
  if (size <= block->size) {
    block->size = size;
    return handle;
  }
  if (block->locks > 0 && !(flags & GMEM_MOVEABLE))
    return nullptr;
  std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size]);
  if (!bytes)
    return nullptr;
  std::memcpy(bytes.get(), block->bytes.get(), block->size);
  if (flags & GMEM_ZEROINIT)
    std::memset(bytes.get() + block->size, 0, size - block->size);
  block->bytes = std::move(bytes);
  block->size = size;
  return handle;
}

HGLOBAL GlobalHandle(const void* address)
{
  for (HGLOBAL handle : blocks().handles()) {
    if (address != nullptr && blocks().get(handle)->bytes.get() == address)
      return handle;
  }
  return nullptr;
}

HGLOBAL GlobalFree(HGLOBAL handle) { return blocks().remove(handle) ? nullptr : handle; }

size_t GlobalSize(HGLOBAL handle)
{
  const GlobalBlock* block = blocks().get(handle);
  return block == nullptr ? 0 : block->size;
}

} // namespace win

namespace win::detail {

GlobalSpan global_locked_span(const void* address)
{
  const auto p = reinterpret_cast<uintptr_t>(address);
  for (HGLOBAL handle : blocks().handles()) {
    const GlobalBlock* block = blocks().get(handle);
    const auto start = reinterpret_cast<uintptr_t>(block->bytes.get());
    if (block->locks > 0 && p >= start && p - start < block->size)
      return {static_cast<const unsigned char*>(address), block->size - (p - start)};
  }
  return {};
}

} // namespace win::detail

namespace win::test {

void set_global_alloc_limit(size_t limit) { alloc_limit = limit; }

size_t global_blocks_in_use() { return blocks().handles().size(); }

} // namespace win::test
