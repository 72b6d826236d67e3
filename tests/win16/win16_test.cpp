// What only the 16-bit build does: its two heaps, moves between huge pointers and the
// assertion report that ends the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/global_mem.h"
#include "platform/huge.h"
#include "platform/ui_test.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "render/gdrv.h"
#include "render/gdrv_display.h"
#include "render/polygon.h"
#include "rules/memory.h"
#include "win16/assertion.h"
#include "win16/huge_move.h"

namespace {

// The flag is the first byte of the header just below the block. The size is made an int before
// negation, as an unsigned value would wrap to a huge index.
uint8_t header_flag(const void* block) { return static_cast<const uint8_t*>(block)[-static_cast<int>(MEMORY_HEADER_BYTES)]; }

TEST(Win16Memory, BlocksOfSixtyFiveThousandFiveHundredBytesAndMoreComeFromTheFarHeap)
{
  struct Case {
    uint32_t size;
    uint8_t flag;
  };
  // The first two sizes sit on either side of the limit; the last spans several 64 KB segments.
  for (const Case& c : {Case{65499, 0}, Case{65500, 1}, Case{200000, 1}}) {
    SCOPED_TRACE(c.size);
    auto* block = static_cast<uint8_t*>(memory_alloc(c.size));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(header_flag(block), c.flag);
    // The global block begins at the header, not at the address memory_alloc returned, so the
    // handle is looked up from there.
    const win::HGLOBAL global = win::GlobalHandle(block - MEMORY_HEADER_BYTES);
    EXPECT_EQ(win::GlobalFlags(global), c.flag == 1 ? win::GMEM_MOVEABLE : win::GMEM_FIXED) << "the heap";
    // 251 does not divide 65,536, which leaves a remainder of 25. A byte read through the selector
    // of a neighbouring segment therefore differs from the expected one.
    for (uint32_t i = 0; i < c.size; ++i)
      block[i] = static_cast<uint8_t>(i % 251);
    // Every byte is reached through the selector of its 64 KB, also past the first.
    const win::HugePtr first = win::huge_pointer(block - MEMORY_HEADER_BYTES);
    // With a 4-byte header the first two offsets are the last byte of one segment and the first of
    // the next. The smallest block is too short for them and checks only its last byte.
    for (uint32_t at : {65531u, 65532u, c.size - 1}) {
      if (at >= c.size)
        continue;
      const win::HugePtr p = win::huge_pointer(block + at);
      EXPECT_EQ(p.selector, first.selector + (at + MEMORY_HEADER_BYTES) / 65536 * win::__AHINCR) << at;
      EXPECT_EQ(*win::huge_byte(p), at % 251) << at;
    }
    // 65,499 grows to 135,499, well past the limit, yet the flag must stay 0: the heap is chosen
    // at allocation and not again on growth.
    block = static_cast<uint8_t*>(memory_realloc(block, c.size + 70000));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(header_flag(block), c.flag) << "a block stays on its heap";
    EXPECT_EQ(block[c.size - 1], (c.size - 1) % 251);
    memory_free(block);
  }
  EXPECT_EQ(win::test::global_blocks_in_use(), 0);
}

TEST(Win16HugeMove, SeventyThousandBytesMoveUpSixteenAcrossTheSegmentBoundary)
{
  auto* block = static_cast<uint8_t*>(memory_alloc(200000));
  std::vector<uint8_t> original(70000);
  // The i / 256 term keeps the pattern from repeating every 256 bytes.
  for (size_t i = 0; i < original.size(); ++i)
    original[i] = block[i] = static_cast<uint8_t>(i * 7 + i / 256);
  const win::HugePtr start = win::huge_pointer(block);
  // The ranges overlap with the target 16 bytes higher, so the copy has to run from the end down;
  // going up, it would overwrite bytes 16 onward before reading them.
  huge_memmove_backward({start.selector, static_cast<win::WORD>(start.offset + 16)}, start, 70000);
  for (size_t i = 0; i < original.size(); ++i)
    ASSERT_EQ(block[16 + i], original[i]) << i;
  EXPECT_EQ(std::memcmp(block, original.data(), 16), 0) << "the first bytes stay";
  // The test never wrote here, so this also relies on memory_alloc handing out zeroed memory.
  EXPECT_EQ(block[16 + 70000], 0) << "nothing beyond the count";
  memory_free(block);
}

// In a dying child: each box's text, caption and kind go to stderr, and OK is clicked.
void report_boxes()
{
  // The hook answers a box while the program waits in it; without the click the child would never
  // get to its exit. The output goes to stderr because that is the stream a death test matches.
  win::test::set_idle_hook([] {
    if (const auto box = win::test::message_box()) {
      // 0xF0 masks the icon bits of a message box type, which hold one value and not separate
      // flags, hence the comparison.
      const bool hand = (box->type & 0xF0) == win::MB_ICONHAND;
      std::fprintf(stderr, "[%s|%s|%s|%s]\n", box->text.c_str(), box->caption.c_str(), hand ? "hand" : "other",
                   box->type & win::MB_SYSTEMMODAL ? "system" : box->type & win::MB_TASKMODAL ? "task" : "other");
      win::test::click_message_box_button(win::IDOK);
    }
    return true;
  });
}

void fill_with(const Texture& texture)
{
  const ScreenPoint quad[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  polygon_fill_textured(quad, &texture);
}

// Static storage lets the captureless lambdas below use it, and 64 x 64 bytes cover the largest
// texture they describe.
uint8_t texels[64 * 64];

TEST(Win16AssertionDeathTest, EachCheckShowsItsTwoBoxesAndEndsWithCodeThree)
{
  // In this style the child is a fresh run of the test binary, so threads in the parent cannot
  // upset it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The report is part of a regular expression, which is why parentheses in it are escaped.
  struct Case {
    const char* report;
    void (*fail)();
  };
  // The texture cases break one check at a time and satisfy those before it, as the first failure
  // ends the program. Sizes must be powers of two: 48 & 47 is 32 and 63 & 62 is 62, both non-zero,
  // while 64 & 63 is 0. The two allocation cases fall on either side of the heap limit and so
  // reach different checks.
  const Case cases[] = {
      {"x > 0, file board, line 12", [] { assertion_failed("x > 0", "board", 12); }},
      {"gdrv_palette_handle, file gdrv, line 192",
       [] {
         win::test::set_palette_creation_fails(true);
         gdrv_init(nullptr, nullptr);
       }},
      {"gdrv_palette_handle, file gdrv, line 226",
       [] {
         // The first initialisation has to succeed, so that the failure set after it hits
         // gdrv_set_palette instead.
         gdrv_init(nullptr, nullptr);
         win::test::set_palette_creation_fails(true);
         const DibColour colours[256] = {};
         gdrv_set_palette(colours);
       }},
      {"header->bits, file gdrv, line 486",
       [] {
         BufferHeader header{};
         (void)gdrv_create_memory_buffer(&header, -5, 10, 1);
       }},
      {"p!=NULL, file memory, line 26",
       [] {
         win::test::set_global_alloc_limit(1000);
         memory_alloc(2000);
       }},
      {"p!=NULL, file memory, line 32",
       [] {
         win::test::set_global_alloc_limit(1000);
         memory_alloc(70000);
       }},
      {"Texture != NULL, file polygon, line 935", [] { polygon_fill_textured(nullptr, nullptr); }},
      {"Texture->x > 0 && Texture->y > 0, file polygon, line 936",
       [] { fill_with({64, 0, 8, TEXTURE_OPAQUE, texels, nullptr, 0}); }},
      {"\\(Texture->x & \\(Texture->x - 1\\)\\) == 0, file polygon, line 937",
       [] { fill_with({48, 64, 8, TEXTURE_OPAQUE, texels, nullptr, 0}); }},
      {"\\(Texture->y & \\(Texture->y - 1\\)\\) == 0, file polygon, line 938",
       [] { fill_with({64, 63, 8, TEXTURE_OPAQUE, texels, nullptr, 0}); }},
      {"Texture->BitsPerPixel == 8, file polygon, line 939",
       [] { fill_with({64, 64, 4, TEXTURE_OPAQUE, texels, nullptr, 0}); }},
      {"Texture->Bits != NULL, file polygon, line 940",
       [] { fill_with({64, 64, 8, TEXTURE_OPAQUE, nullptr, nullptr, 0}); }},
      {"Texture->Background != NULL, file polygon, line 944",
       [] { fill_with({64, 64, 8, TEXTURE_BACKGROUND, texels, nullptr, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    // The block runs in the child, so its allocation limits and forced failures never reach the
    // next case. Between the two boxes the pattern allows any output except an opening bracket,
    // which rules out a third box there.
    EXPECT_EXIT(
        {
          win::test::prefer_headless_display();
          win::test::set_module_file_name("C:\\GAMES\\QUIMBALT.EXE");
          report_boxes();
          c.fail();
        },
        ::testing::ExitedWithCode(3),
        std::string("\\[Assertion failed: ") + c.report +
            "\\|QUIMBALT.EXE\\|hand\\|system\\][^[]*\\[Abnormal program termination\\|QUIMBALT.EXE\\|hand\\|system\\]");
  }
}

// The shown window is the only difference in setup: with one present the boxes block the program's
// own windows and not the whole system.
TEST(Win16AssertionDeathTest, WithAWindowTheBoxesAreTaskModal)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        win::test::prefer_headless_display();
        win::WNDCLASS wc{};
        wc.lpfnWndProc = win::DefWindowProc;
        wc.lpszClassName = "Main";
        win::RegisterClass(&wc);
        win::ShowWindow(win::CreateWindow("Main", "Main", win::WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                          nullptr, nullptr),
                        win::SW_SHOW);
        report_boxes();
        assertion_failed("c", "m", 1);
      },
      ::testing::ExitedWithCode(3), "\\[Assertion failed: c, file m, line 1\\|[^|]*\\|hand\\|task\\][^[]*\\[Abnormal");
}

TEST(Win16Assertion, TheChecksHoldQuietlyForAGoodTexture)
{
  uint8_t frame[16 * 16] = {};
  polygon_init({0, 0, 16, 16}, frame, 16, 16);
  std::memset(texels, 7, sizeof texels);
  // Texture and background are the same array, so the pixel becomes 7 whichever of them is
  // sampled.
  fill_with({64, 64, 8, TEXTURE_BACKGROUND, texels, texels, 0});
  // (5, 5) lies well inside the 10 x 10 quad, and the frame began as 0, so a 7 proves that the
  // fill ran.
  EXPECT_EQ(frame[5 * 16 + 5], 7);
}

} // namespace
