// Huge pointers into global blocks: selectors __AHINCR apart, one per 64 KB.
#include <gtest/gtest.h>

#include "platform/global_mem.h"
#include "platform/huge.h"

using namespace win;

namespace {

// Byte i of a block lies at selector step i / 65536 and offset i % 65536. The 200000 bytes need
// four selectors, and the last covers 200000 - 3 * 65536 = 3392 bytes.
TEST(HugePointer, EachSixtyFourKilobytesHasTheNextSelector)
{
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 200000);
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  // i * 13 alone repeats every 256 bytes, so bytes 65536 apart would be equal. Adding i / 65536
  // tells the segments apart, and a copy that read from the wrong selector shows.
  for (size_t i = 0; i < 200000; ++i)
    bytes[i] = static_cast<BYTE>(i * 13 + i / 65536);
  const HugePtr start = huge_pointer(bytes);
  EXPECT_NE(start.selector, 0);
  EXPECT_EQ(start.offset, 0);
  struct Case {
    size_t at;
    WORD segment;
    WORD offset;
  };
  for (const Case& c : {Case{1, 0, 1}, Case{65535, 0, 0xFFFF}, Case{65536, 1, 0}, Case{199999, 3, 199999 - 3 * 65536}}) {
    const HugePtr p = huge_pointer(bytes + c.at);
    EXPECT_EQ(p.selector, start.selector + c.segment * __AHINCR) << c.at;
    EXPECT_EQ(p.offset, c.offset) << c.at;
    EXPECT_EQ(huge_byte(p), bytes + c.at);
  }
  EXPECT_EQ(__AHINCR, 1 << __AHSHIFT);
  EXPECT_EQ(huge_byte({start.selector, 0}), bytes);
  EXPECT_EQ(huge_byte({static_cast<WORD>(start.selector + 3 * __AHINCR), 65535}), nullptr) << "past the block's end";
  EXPECT_EQ(huge_byte({static_cast<WORD>(start.selector + 4 * __AHINCR), 0}), nullptr) << "no fifth segment";
  int outside = 0;
  EXPECT_EQ(huge_pointer(&outside).selector, 0);

  // hmemcpy carries the offset into the selector.
  const HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, 200000);
  auto* copied = static_cast<BYTE*>(GlobalLock(copy));
  // The source runs from 60000 to 159999 and crosses two selector borders, at 65536 and 131072.
  // The target starts at 10 and crosses its own border at another moment.
  hmemcpy(huge_pointer(copied + 10), huge_pointer(bytes + 60000), 100000);
  for (size_t i = 0; i < 100000; ++i)
    ASSERT_EQ(copied[10 + i], bytes[60000 + i]) << i;
  // The copy covers 10 to 100009, so its neighbours on both sides keep their zero.
  EXPECT_EQ(copied[9], 0);
  EXPECT_EQ(copied[100010], 0);

  GlobalFree(block);
  EXPECT_EQ(huge_byte(start), nullptr) << "the selectors go with the block";
  GlobalFree(copy);
}

} // namespace
