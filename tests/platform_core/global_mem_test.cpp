/*
 * Checks memory blocks reached through handles: how far a locked address reaches, what the
 * allocation limit counts and what a resize keeps. A test takes a handle from GlobalAlloc, turns
 * it into an address with GlobalLock and gives the block back with GlobalFree. The limit is shared
 * by the whole program and outlives a test, so the tests that set it put it back to 0 before they
 * end.
 */
#include "platform/global_mem.h"

#include <gtest/gtest.h>

using namespace win;

TEST(GlobalMemory, LockedSpanEndsAtTheBlocksEnd)
{
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 100);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  // The size runs from the given address to the block's end, so 99 bytes in leaves 100 - 99 = 1.
  EXPECT_EQ(detail::global_locked_span(bytes).size, 100u);
  EXPECT_EQ(detail::global_locked_span(bytes + 99).size, 1u);
  EXPECT_EQ(detail::global_locked_span(bytes + 100).data, nullptr) << "one past the end is outside";
  GlobalUnlock(block);
  EXPECT_EQ(detail::global_locked_span(bytes).data, nullptr) << "an unlocked block may move";
  GlobalFree(block);
}

TEST(GlobalMemory, AllocationBeyondTheLimitFailsUntilBlocksAreFreed)
{
  test::set_global_alloc_limit(1000);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 1001), nullptr);
  HGLOBAL held = GlobalAlloc(GMEM_MOVEABLE, 600);
  EXPECT_NE(held, nullptr);
  // 600 held and 401 more make 1001, one over the limit. The 400 asked for next brings the total
  // to exactly 1000 and passes.
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 401), nullptr) << "the live blocks count";
  HGLOBAL rest = GlobalAlloc(GMEM_MOVEABLE, 400);
  EXPECT_NE(rest, nullptr);
  GlobalFree(held);
  HGLOBAL again = GlobalAlloc(GMEM_MOVEABLE, 600);
  EXPECT_NE(again, nullptr) << "a freed block gives its memory back";
  GlobalFree(rest);
  GlobalFree(again);
  test::set_global_alloc_limit(0);
}

TEST(GlobalMemory, ReAllocKeepsTheBytesAndTheHandle)
{
  HGLOBAL block = GlobalAlloc(GHND, 8);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  for (int i = 0; i < 8; ++i)
    bytes[i] = static_cast<unsigned char>(i + 1);
  EXPECT_EQ(GlobalHandle(bytes), block);
  EXPECT_EQ(GlobalHandle(bytes + 1), nullptr) << "only the block's own address";

  // The lock taken above is still held here, so a grow without GMEM_MOVEABLE is refused.
  EXPECT_EQ(GlobalReAlloc(block, 20000, GMEM_ZEROINIT), nullptr) << "a locked block grows only when it may move";
  ASSERT_EQ(GlobalReAlloc(block, 20000, GMEM_MOVEABLE | GMEM_ZEROINIT), block);
  EXPECT_EQ(GlobalSize(block), 20000u);
  // The handle stays but the bytes may have moved, so the address is taken again and the old one
  // is not used from here on.
  auto* moved = static_cast<unsigned char*>(GlobalLock(block));
  EXPECT_EQ(GlobalHandle(moved), block);
  for (int i = 0; i < 8; ++i)
    ASSERT_EQ(moved[i], i + 1);
  for (int i = 8; i < 20000; ++i)
    ASSERT_EQ(moved[i], 0) << i;

  ASSERT_EQ(GlobalReAlloc(block, 4, 0), block);
  EXPECT_EQ(GlobalLock(block), moved) << "shrinking stays in place";
  EXPECT_EQ(GlobalSize(block), 4u);

  test::set_global_alloc_limit(100);
  EXPECT_EQ(GlobalReAlloc(block, 101, GMEM_MOVEABLE), nullptr);
  test::set_global_alloc_limit(0);
  EXPECT_EQ(GlobalSize(block), 4u) << "a failed resize leaves the block as it was";
  EXPECT_EQ(moved[3], 4);

  // Compared as a difference, so blocks held elsewhere in the program do not matter.
  const int before = test::global_blocks_in_use();
  GlobalFree(block);
  EXPECT_EQ(test::global_blocks_in_use(), before - 1);
  EXPECT_EQ(GlobalReAlloc(block, 8, GMEM_MOVEABLE), nullptr);
}
