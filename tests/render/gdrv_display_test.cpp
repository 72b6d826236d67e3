// The graphics driver's display half over the real window layer: the identity
// palette, copies of DIB buffers to windows, palette animation and the display tests.
#include <gtest/gtest.h>

#include "display_window.h"
#include "platform/ui_test.h"
#include "platform/user/window.h"
#include "render/gdrv.h"
#include "render/gdrv_display.h"
#include "render/gdrv_display_impl.h"

namespace {

// Gives each test a 400 x 300 main window, a driver initialised with it and a 150 x 150 buffer
// holding a known pattern. Tests compare the emulated screen with pixel(), which recomputes the
// pattern.
class DisplayTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    main = open_display_window(40, 30, 400, 300);
    ASSERT_NE(main, nullptr);
    gdrv_init(nullptr, main);
    ASSERT_EQ(gdrv_create_buffer(&buffer, 150, 150), 0);
    // Row 149 - y is used because a DIB stores its bottom row first. The values run from 10 to
    // 209, so a 0 on the screen marks a place that no copy reached.
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 150; ++x)
        buffer.bits[static_cast<size_t>(buffer.pitch) * (149 - y) + x] = static_cast<uint8_t>(10 + (x + 2 * y) % 200);
  }
  void TearDown() override
  {
    // The layer is reset last, so the driver still shuts down with the window layer it was started
    // on.
    gdrv_free_buffer(&buffer);
    gdrv_shutdown();
    win::test::reset();
  }

  // The screen's index at a point of a window's client area.
  static uint8_t screen_at(win::HWND window, int x, int y)
  {
    win::POINT p{x, y};
    win::ClientToScreen(window, &p);
    win::RECT host{};
    // The screen picture is indexed from the top left of the main window, so for an owned popup
    // the owner's rectangle is subtracted, not the popup's.
    win::GetWindowRect(win::GetWindow(window, win::GW_OWNER) ? win::GetWindow(window, win::GW_OWNER) : window, &host);
    int w = 0, h = 0;
    const std::vector<uint8_t> pixels = win::test::screen(&w, &h);
    return pixels[static_cast<size_t>(p.y - host.top) * w + (p.x - host.left)];
  }
  // Must stay the same formula as in SetUp. For example, pixel(20, 30) is 10 + (20 + 60) % 200 =
  // 90.
  uint8_t pixel(int x, int y) const { return static_cast<uint8_t>(10 + (x + 2 * y) % 200); }

  win::HWND main = nullptr;
  BufferHeader buffer{};
};

TEST_F(DisplayTest, ThePaletteTakesThePicturesColoursBetweenTheSystemsOwn)
{
  std::array<DibColour, 256> table{};
  // Blue rises and red falls with the index: entry 100 gets blue 100 and red 155, so swapped
  // channels or a shifted index would show.
  for (int i = 0; i < 256; ++i)
    table[static_cast<size_t>(i)] = DibColour{static_cast<uint8_t>(i), 7, static_cast<uint8_t>(255 - i), 0};
  gdrv_set_palette(table.data());
  const auto hardware = win::test::hardware_palette();
  // 10 and 245 are the outermost entries the picture may set; their neighbours 9 and 246 must
  // carry no flag.
  for (const int i : {10, 100, 245}) {
    EXPECT_EQ(hardware[static_cast<size_t>(i)].peRed, 255 - i) << i;
    EXPECT_EQ(hardware[static_cast<size_t>(i)].peBlue, i) << i;
    EXPECT_EQ(palette_template.palPalEntry[i].peFlags, win::PC_RESERVED) << i;
  }
  // The table offers red 255 - 7 = 248 for this entry, so 192 shows that it was not taken.
  EXPECT_EQ(hardware[7].peRed, 192) << "the system's colours stay";
  EXPECT_EQ(hardware[255].peGreen, 255);
  EXPECT_EQ(palette_template.palPalEntry[9].peFlags, 0);
  EXPECT_EQ(palette_template.palPalEntry[246].peFlags, 0);

  gdrv_set_palette(nullptr);
  EXPECT_EQ(palette_template.palPalEntry[100].peFlags, win::PC_RESERVED) << "a null table still marks the entries";

  const std::array<PaletteEntry, 2> flash{{{1, 2, 3, win::PC_RESERVED}, {4, 5, 6, win::PC_RESERVED}}};
  gdrv_set_palette(table.data());
  // Two entries starting at 50, so flash[1] goes to entry 51, whose blue was 51 before.
  palette_animate(50, 2, flash.data());
  EXPECT_EQ(win::test::hardware_palette()[51].peBlue, 6);
}

TEST_F(DisplayTest, CopiesLandWhereTheyAreAskedAndStayInsideTheBuffer)
{
  // Source corner, then destination corner, then size: the copy covers client columns 5 to 14 and
  // rows 6 to 9, so column 15 stays 0.
  gdrv_blit_rect(&buffer, 20, 30, 5, 6, 10, 4);
  EXPECT_EQ(screen_at(main, 5, 6), pixel(20, 30));
  EXPECT_EQ(screen_at(main, 14, 9), pixel(29, 33));
  EXPECT_EQ(screen_at(main, 15, 6), 0);

  gdrv_blit_rect(&buffer, -10, 145, 100, 100, 30, 20);  // cut to the buffer's columns 0..19, rows 145..149
  // Cutting ten columns off the left moves the destination as well: source column 0 lands at 100 +
  // 10 = 110.
  EXPECT_EQ(screen_at(main, 110, 100), pixel(0, 145));
  EXPECT_EQ(screen_at(main, 129, 104), pixel(19, 149));
  EXPECT_EQ(screen_at(main, 109, 100), 0);
  EXPECT_EQ(screen_at(main, 110, 105), 0);

  gdrv_begin_draw();
  gdrv_draw_rect(&buffer, 0, 0, 200, 10, 3, 3);
  gdrv_end_draw();
  EXPECT_EQ(screen_at(main, 202, 12), pixel(2, 2));
}

TEST_F(DisplayTest, ATargetBracketCopiesIntoAnotherWindow)
{
  // A popup is placed in screen coordinates, so the client origin is converted to put it at client
  // point (200, 100) of the main window.
  win::POINT origin{0, 0};
  win::ClientToScreen(main, &origin);
  const win::HWND popup = win::CreateWindow("DisplayTest", "Popup", win::WS_POPUP, origin.x + 200, origin.y + 100, 120,
                                            80, main, nullptr, nullptr, nullptr);
  win::ShowWindow(popup, win::SW_SHOWNA);
  win::test::pump_messages();
  EXPECT_EQ(gdrv_window_client_height(popup), 80);
  const win::HWND previous = gdrv_set_target_window(popup);
  EXPECT_EQ(previous, main);
  // The offsets place the buffer's top left corner outside the window, so the popup's corner shows
  // buffer pixel (10, 20).
  gdrv_blit(&buffer, -10, -20);
  // Setting the target returns the one it replaces; handing back the saved window closes the
  // bracket.
  EXPECT_EQ(gdrv_set_target_window(previous), popup);
  EXPECT_EQ(screen_at(popup, 0, 0), pixel(10, 20));
}

TEST_F(DisplayTest, DisplayTestsFollowTheDisplayKind)
{
  struct Case {
    win::test::DisplayKind kind;
    int can_animate;
    int is_16_colour;
  };
  // Of the three kinds only the 256-colour palette display can animate; 16 colours and true colour
  // differ in the second flag.
  for (const Case c : {Case{win::test::DisplayKind::PALETTE_256, 1, 0}, Case{win::test::DisplayKind::TRUE_COLOUR, 0, 0},
                       Case{win::test::DisplayKind::COLOUR_16, 0, 1}}) {
    win::test::set_display_kind(c.kind);
    EXPECT_EQ(palette_device_can_animate(), c.can_animate);
    EXPECT_EQ(palette_device_is_16_colour(), c.is_16_colour);
  }
}

} // namespace
