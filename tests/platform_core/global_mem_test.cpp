#include "platform/global_mem.h"

#include <gtest/gtest.h>

using namespace win;

TEST(GlobalMemory, LockedSpanEndsAtTheBlocksEnd)
{
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 100);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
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
