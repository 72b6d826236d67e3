// Global atoms and global memory blocks, as the DDE messages carry them in their words.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "platform/atom.h"
#include "platform/global_mem.h"

using namespace win;

// Adding a known text again gives the same atom and counts one more use; each delete takes one use
// away, and the text is forgotten with the last.
TEST(GlobalAtom, OneAtomPerTextWithoutRegardToCaseUntilItsLastDelete)
{
  test::reset_global_atoms();
  const ATOM app = GlobalAddAtom("PROGMAN");
  EXPECT_GE(app, 0xC000);
  EXPECT_EQ(GlobalAddAtom("progman"), app);
  EXPECT_EQ(GlobalFindAtom("ProgMan"), app);
  // Room for three characters and the terminator: a longer name is cut, and the returned length
  // leaves the terminator out.
  char name[4];
  EXPECT_EQ(GlobalGetAtomName(app, name, sizeof name), 3u);
  EXPECT_STREQ(name, "PRO");
  EXPECT_EQ(GlobalDeleteAtom(app), 0);
  EXPECT_EQ(GlobalFindAtom("PROGMAN"), app) << "added twice, deleted once";
  EXPECT_EQ(GlobalDeleteAtom(app), 0);
  EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
  // GlobalDeleteAtom returns 0 on success and the atom itself on failure, as for this one already
  // gone.
  EXPECT_EQ(GlobalDeleteAtom(app), app);
  EXPECT_EQ(GlobalGetAtomName(app, name, sizeof name), 0u);
  EXPECT_EQ(GlobalAddAtom(""), 0);
  // One character over the limit of 255, so it is refused.
  EXPECT_EQ(GlobalAddAtom(std::string(256, 'x').c_str()), 0);
  EXPECT_EQ(test::global_atoms_in_use(), 0);
}

TEST(GlobalMemory, HandlesFitAWordAndAFreedOneNamesNothing)
{
  std::set<WORD> words;
  std::vector<HGLOBAL> blocks;
  for (int i = 0; i < 100; ++i) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 10);
    ASSERT_NE(block, nullptr);
    // A handle must survive the trip through a 16-bit word, since messages carry it that way.
    EXPECT_EQ(global_handle_from_word(global_handle_word(block)), block);
    words.insert(global_handle_word(block));
    blocks.push_back(block);
  }
  EXPECT_EQ(words.size(), 100u);
  char* bytes = static_cast<char*>(GlobalLock(blocks[0]));
  ASSERT_NE(bytes, nullptr);
  // The last of the ten bytes is zero although GMEM_ZEROINIT was not asked for.
  EXPECT_EQ(bytes[9], 0);
  std::strcpy(bytes, "[x()]");
  // FALSE here means that the lock count has reached zero, not that the call failed.
  EXPECT_FALSE(GlobalUnlock(blocks[0]));
  EXPECT_EQ(GlobalSize(blocks[0]), 10u);
  EXPECT_EQ(GlobalFlags(blocks[0]), GMEM_MOVEABLE | GMEM_DDESHARE);
  // This lock is not undone, so the loop below also frees a block that is still locked.
  EXPECT_STREQ(static_cast<char*>(GlobalLock(blocks[0])), "[x()]");
  for (HGLOBAL block : blocks)
    EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalFree(blocks[0]), blocks[0]);
  EXPECT_EQ(GlobalLock(blocks[0]), nullptr);
  EXPECT_EQ(test::global_blocks_in_use(), 0);
  const HGLOBAL again = GlobalAlloc(GMEM_MOVEABLE, 1);
  EXPECT_NE(again, blocks[0]) << "a handle comes back only after the others";
  GlobalFree(again);
}
