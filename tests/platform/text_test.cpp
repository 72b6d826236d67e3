// Text: the default font's measure, DrawText's layout, drawing inside the rectangle, fallbacks.
#include <algorithm>
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/user/paint.h"
#include "ui_fixture.h"

using namespace win;

namespace {

// These tests measure and draw text through one device context of a bare main window, opened and
// released by the fixture. Measuring tests compare the returned sizes with the 16-pixel cell or a
// requested font height. Drawing tests read the 8-bit screen back and count pixels of one palette
// index, so they prove both where ink landed and where none did.
constexpr char prompt[] = "Click left mouse button or hit spacebar to continue...";

class TextTest : public UiTest {
protected:
  void SetUp() override
  {
    UiTest::SetUp();
    main = make_main();
    test::pump_messages();
    dc = GetDC(main);
  }
  // The context goes back while its window still exists, so this precedes the base fixture's
  // teardown.
  void TearDown() override
  {
    ReleaseDC(main, dc);
    UiTest::TearDown();
  }

  // Screen pixels of the main client area (it starts at the window's corner: no menu).
  int count_in(const RECT& r, uint8_t index) const
  {
    int w = 0;
    int h = 0;
    const std::vector<uint8_t> pixels = test::screen(&w, &h);
    int n = 0;
    // Right and bottom are exclusive, and the rectangle is not clipped, so it must lie on the
    // screen.
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x)
        n += pixels[static_cast<size_t>(y) * w + x] == index;
    return n;
  }

  HWND main = nullptr;
  HDC dc = nullptr;
};

} // namespace

TEST_F(TextTest, TheDefaultFontHasTheSystemFontsCellOf16Pixels)
{
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32(dc, "S", 1, &size));
  EXPECT_EQ(size.cy, 16);
  EXPECT_GT(size.cx, 4);
  SIZE two{};
  GetTextExtentPoint32(dc, "SS", 2, &two);
  // Widths add up exactly: two letters take twice one letter's advance, with no extra spacing.
  EXPECT_EQ(two.cx, 2 * size.cx);
  // The Windows 3.1 spelling packs the same measurement into one number.
  EXPECT_EQ(GetTextExtent(dc, "SS", 2), MAKELONG(static_cast<WORD>(two.cx), 16));
  EXPECT_EQ(GetTextExtent(nullptr, "SS", 2), 0u);
}

TEST_F(TextTest, WordBreakingMeasuresWholeLinesOfTheCellHeight)
{
  struct Case {
    LONG width;
    UINT format;
    int lines_at_least, lines_at_most;
  };
  // The prompt has nine words, so a width of 10 gives nine lines; without DT_WORDBREAK even a
  // narrow rectangle keeps one line.
  const Case cases[] = {{2000, DT_WORDBREAK | DT_CENTER, 1, 1},
                        {200, DT_WORDBREAK | DT_CENTER, 2, 6},
                        {10, DT_WORDBREAK, 9, 9}, // one word a line, however wide
                        {200, DT_CENTER, 1, 1}};
  for (const Case& c : cases) {
    RECT r{0, 0, c.width, 0};
    const int height = DrawText(dc, prompt, -1, &r, c.format | DT_CALCRECT);
    EXPECT_EQ(height % 16, 0);
    EXPECT_GE(height / 16, c.lines_at_least) << c.width;
    EXPECT_LE(height / 16, c.lines_at_most) << c.width;
    EXPECT_EQ(r.bottom, height);
  }
  RECT lines{0, 0, 500, 0};
  // Line feeds break lines without DT_WORDBREAK: 3 lines of 16 pixels make 48.
  EXPECT_EQ(DrawText(dc, "one\ntwo\nthree", -1, &lines, DT_CALCRECT), 48);
}

TEST_F(TextTest, DrawnTextStaysInsideItsRectangleInTheNearestFixedColour)
{
  // Grey first, so that any index 255 or 0 found later came from the text.
  RECT fill{0, 0, 400, 200};
  FillRect(dc, &fill, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  SetTextColor(dc, RGB(255, 255, 255));
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  RECT r{20, 10, 220, 100};
  const int height = DrawText(dc, prompt, -1, &r, DT_CENTER | DT_WORDBREAK);
  EXPECT_GT(count_in(r, 255), 50);
  // The four strips lie above, left of, right of and below the drawn lines.
  EXPECT_EQ(count_in({0, 0, 400, 10}, 255), 0);
  EXPECT_EQ(count_in({0, 10, 20, 200}, 255), 0);
  EXPECT_EQ(count_in({220, 10, 400, 200}, 255), 0);
  EXPECT_EQ(count_in({0, 10 + height, 400, 200}, 255), 0);
  EXPECT_EQ(count_in(r, 0), 0) << "a transparent background leaves the grey";

  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 0, 0));
  TextOut(dc, 300, 150, "Opaque", -1);
  EXPECT_GT(count_in({300, 150, 400, 166}, 0), 50);
}

TEST_F(TextTest, AMissingFaceFallsBackToAnInstalledFont)
{
  LOGFONT lf{};
  // A negative height asks for the character height without internal leading, so the cell may
  // exceed 20; the positive 13 below fixes the cell itself.
  lf.lfHeight = -20;
  std::strcpy(lf.lfFaceName, "No Such Face At All");
  const HFONT font = CreateFontIndirect(&lf);
  ASSERT_NE(font, nullptr);
  SelectObject(dc, font);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32(dc, "Quimbalt", -1, &size));
  EXPECT_GT(size.cx, 40);
  EXPECT_GE(size.cy, 20);

  std::strcpy(lf.lfFaceName, "Times New Roman");
  lf.lfHeight = 13;
  SelectObject(dc, CreateFontIndirect(&lf));
  ASSERT_TRUE(GetTextExtentPoint32(dc, "Quimbalt", -1, &size));
  EXPECT_EQ(size.cy, 13);
}
