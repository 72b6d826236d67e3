// The emulated 256-colour display: palettes, palette animation, copies of DIBs, filling, caps.
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/palette.h"
#include "platform/user/cursor.h"
#include "platform/user/paint.h"
#include "test_dib.h"
#include "ui_fixture.h"

using namespace win;

namespace {

// Checks the 256-colour display by what ends up on it: the palette index the screen holds at a
// point, and the colour the composed frame shows there. A typical test builds a palette and a DIB
// of indexes, copies it into the main window with blit, and reads the result back with screen_at
// or frame_at. Those two take client coordinates and add the offsets that SetUp measures, so a
// test that resets the layer has to run SetUp again before it reads.
HPALETTE make_palette(std::initializer_list<std::pair<int, PALETTEENTRY>> entries)
{
  // Entries the caller does not list stay zero, which is black without flags. The palette has 256
  // entries whatever the list holds, so a listed index is the index in the logical palette.
  LOGPALETTE lp{0x300, 256, {}};
  for (const auto& [index, entry] : entries)
    lp.palPalEntry[index] = entry;
  return CreatePalette(&lp);
}

// With DIB_PAL_COLORS the DIB's colour table is read as indexes into the palette selected in the
// DC, so the palette is selected and realized before the copy. Source and destination share w and
// h, so nothing is scaled.
void blit(HWND hwnd, HPALETTE palette, Dib& dib, int x, int y, int sx, int sy, int w, int h)
{
  const HDC dc = GetDC(hwnd);
  SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  StretchDIBits(dc, x, y, w, h, sx, sy, w, h, dib.bits(), dib.info(), DIB_PAL_COLORS, SRCCOPY);
  ReleaseDC(hwnd, dc);
}

class DisplayTest : public UiTest {
protected:
  void SetUp() override
  {
    UiTest::SetUp();
    // With a menu the client area starts below the strip, so copies can be seen to stay inside it.
    static constexpr MenuTemplateItem menu[] = {{MF_POPUP | MF_END, 0, "&Game"}, {MF_END, 1, "&Exit"}};
    // The list is flat: the MF_END on "&Game" closes the menu bar, and the one on "&Exit" closes
    // the popup's own items, which follow their parent.
    RegisterMenuResource("M", menu);
    main = make_main(LoadMenu(nullptr, "M"));
    test::pump_messages();
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    RECT window{};
    GetWindowRect(main, &window);
    // The screen and frame buffers are indexed from the window's top left corner, so the client
    // origin is kept as a distance from that corner.
    client_x = origin.x - window.left;
    client_y = origin.y - window.top;
  }

  // The screen's index at a point of the main client area.
  uint8_t screen_at(int x, int y)
  {
    int w = 0;
    int h = 0;
    const std::vector<uint8_t> pixels = test::screen(&w, &h);
    // A negative y reaches the rows above the client area: screen_at(0, -1) reads the last row
    // before it. The sum client_y + y must not fall below zero.
    return pixels[static_cast<size_t>(client_y + y) * w + client_x + x];
  }

  uint32_t frame_at(int x, int y)
  {
    int w = 0;
    int h = 0;
    const std::vector<uint32_t> frame = test::composed_frame(&w, &h);
    // The mask drops the top byte, so results compare directly with 0xRRGGBB values.
    return frame[static_cast<size_t>(client_y + y) * w + client_x + x] & 0xFFFFFF;
  }

  HWND main = nullptr;
  int client_x = 0;
  int client_y = 0;
};

} // namespace

TEST_F(DisplayTest, PaletteAnimationRecoloursTheFrameWithoutACopy)
{
  // Only entry 100 may be animated. Pure green is also one of the fixed colours; PC_NOCOLLAPSE
  // asks for a slot of its own, so that index 101 can be expected on the screen.
  const HPALETTE palette = make_palette({{100, {255, 0, 0, PC_RESERVED}}, {101, {0, 255, 0, PC_NOCOLLAPSE}}});
  Dib dib(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      dib.at(x, y) = x < 4 ? 100 : 101;
  blit(main, palette, dib, 0, 0, 0, 0, 8, 8);
  EXPECT_EQ(frame_at(1, 1), 0xFF0000u);
  EXPECT_EQ(frame_at(5, 1), 0x00FF00u);

  // The two new colours are meant for entries 100 and 101. The flags given here do not count for
  // 101: what matters is that it was created without PC_RESERVED.
  const PALETTEENTRY next[] = {{0, 0, 255, PC_RESERVED}, {255, 255, 0, PC_RESERVED}};
  EXPECT_TRUE(AnimatePalette(palette, 100, 2, next));
  EXPECT_EQ(frame_at(1, 1), 0x0000FFu);
  EXPECT_EQ(frame_at(5, 1), 0x00FF00u) << "an entry without PC_RESERVED keeps its colour";
  // The stored indexes are the same as before the animation; only the colours they stand for have
  // moved.
  EXPECT_EQ(screen_at(1, 1), 100);
  EXPECT_EQ(screen_at(5, 1), 101);

  // A palette that was never realized, or a display without a palette, shows no animation.
  const HPALETTE other = make_palette({{100, {9, 9, 9, PC_RESERVED}}});
  const PALETTEENTRY white[] = {{255, 255, 255, PC_RESERVED}};
  AnimatePalette(other, 100, 1, white);
  EXPECT_EQ(frame_at(1, 1), 0x0000FFu);
  // The frame keeps the blue of the first animation, since animating on a display without a
  // palette must change nothing.
  test::set_display_kind(test::DisplayKind::TRUE_COLOUR);
  AnimatePalette(palette, 100, 1, white);
  EXPECT_EQ(frame_at(1, 1), 0x0000FFu);
}

TEST_F(DisplayTest, ACopyLandsAtItsPlaceWithItsRowsInPictureOrderClippedToTheWindow)
{
  struct Case {
    const char* name;
    bool top_down;
    int dest_x, dest_y;
    int src_y, rows; // src_y counts from the bottom for bottom-up pictures
    int first_row;   // the picture row (from the top) that lands on dest_y
  };
  // In "bottom-up middle row", src_y 1 of three rows is picture row 3 - 1 - 1 = 1. In "top-down
  // last row", src_y 2 is already counted from the top, so picture row 2 lands on dest_y.
  const Case cases[] = {
      {"bottom-up whole", false, 2, 3, 0, 3, 0},
      {"top-down whole", true, 2, 3, 0, 3, 0},
      {"bottom-up middle row", false, 2, 3, 1, 1, 1},
      {"top-down last row", true, 2, 3, 2, 1, 2},
      {"above and left of the client area", false, -2, -1, 0, 3, 0},
  };
  for (const Case& c : cases) {
    // Each case needs an untouched screen, as pixels of an earlier copy could pass for the present
    // one. SetUp then makes the window again and measures its offsets.
    test::reset();
    SetUp();
    Dib dib(4, 3, c.top_down);
    // Every pixel value tells its own place: the rows hold 20 to 23, 30 to 33 and 40 to 43, so a
    // swapped or shifted row shows up as a wrong number.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x)
        dib.at(x, y) = static_cast<uint8_t>(20 + 10 * y + x);
    const uint8_t strip_before = screen_at(0, -1);
    blit(main, make_palette({}), dib, c.dest_x, c.dest_y, 0, c.src_y, 4, c.rows);
    for (int row = 0; row < c.rows; ++row) {
      for (int x = 0; x < 4; ++x) {
        const int sx = c.dest_x + x;
        const int sy = c.dest_y + row;
        // Pixels cut off by the window are not looked up. With the destination at (-2, -1) the
        // first one checked is (0, 0), which holds row 1, column 2 of the picture: 20 + 10 + 2 =
        // 32.
        if (sx < 0 || sy < 0)
          continue;
        EXPECT_EQ(screen_at(sx, sy), 20 + 10 * (c.first_row + row) + x) << c.name << " at " << sx << "," << sy;
      }
    }
    EXPECT_EQ(screen_at(0, -1), strip_before) << c.name << ": nothing lands outside the client area";
    EXPECT_EQ(screen_at(c.dest_x + 4, c.dest_y), 0) << c.name;
  }
}

TEST_F(DisplayTest, ACopyLeavesOutWhatAWindowAboveCovers)
{
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  // The right and bottom edges are exclusive, so the popup covers client pixels 10 to 19 both
  // ways. That is why 19 is expected to be covered and 20 to be painted.
  const HWND popup = make_popup(main, {origin.x + 10, origin.y + 10, origin.x + 20, origin.y + 20});
  ShowWindow(popup, SW_SHOWNA);
  Dib dib(32, 32);
  std::fill(dib.bits(), dib.bits() + dib.pitch() * 32, uint8_t{50});
  blit(main, make_palette({}), dib, 0, 0, 0, 0, 32, 32);
  EXPECT_EQ(screen_at(9, 9), 50);
  EXPECT_EQ(screen_at(10, 10), 0);
  EXPECT_EQ(screen_at(19, 19), 0);
  EXPECT_EQ(screen_at(20, 20), 50);
}

TEST_F(DisplayTest, BuildingAnIdentityPaletteGivesTheFreeEntriesTheirColoursAndAnnouncesTheChange)
{
  const HDC desktop = GetDC(GetDesktopWindow());
  // The call returns the use that was set before, so the second call both checks the first and
  // puts the default back.
  EXPECT_EQ(SetSystemPaletteUse(desktop, SYSPAL_NOSTATIC), SYSPAL_STATIC);
  EXPECT_EQ(SetSystemPaletteUse(desktop, SYSPAL_STATIC), SYSPAL_NOSTATIC);
  LOGPALETTE lp{0x300, 256, {}};
  HPALETTE palette = CreatePalette(&lp);
  const HPALETTE old = SelectPalette(desktop, palette, FALSE);
  RealizePalette(desktop);
  SelectPalette(desktop, old, FALSE);
  PALETTEENTRY system[256];
  ASSERT_EQ(GetSystemPaletteEntries(desktop, 0, 256, system), 256u);
  // The fixed colours sit in entries 0 to 9 and 246 to 255; entry 100 is a free one and still
  // black here.
  EXPECT_EQ(system[7].peRed, 192);
  EXPECT_EQ(system[255].peBlue, 255);
  EXPECT_EQ(system[100].peRed, 0);

  // The red part of each free entry is its own index, so a colour that lands in the wrong slot can
  // be seen. PC_NOCOLLAPSE keeps entries from being merged with equal colours.
  for (int i = 10; i < 246; ++i)
    lp.palPalEntry[i] = {static_cast<BYTE>(i), 1, 2, PC_NOCOLLAPSE};
  // Copying the fixed entries from the system palette makes every logical index equal to its
  // system index, which is what makes this an identity palette.
  for (int i = 0; i < 256; ++i)
    if (i < 10 || i > 245)
      lp.palPalEntry[i] = system[i];
  ASSERT_TRUE(ResizePalette(palette, 256));
  ASSERT_EQ(SetPaletteEntries(palette, 0, 256, lp.palPalEntry), 256u);
  // Drops whatever the first realization logged, so that the single message below belongs to the
  // second.
  clear_log();
  SelectPalette(desktop, palette, FALSE);
  // Of the 256 entries the 20 fixed ones stay as they are, which leaves 236 that change.
  EXPECT_EQ(RealizePalette(desktop), 236u);
  const std::vector<Logged> changed = logged({WM_PALETTECHANGED});
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].hwnd, main);
  // wParam names the window whose DC realized the palette, here the desktop, so that a receiver
  // can tell its own change from another's.
  EXPECT_EQ(reinterpret_cast<HWND>(changed[0].wParam), GetDesktopWindow());
  GetSystemPaletteEntries(desktop, 0, 256, system);
  EXPECT_EQ(system[10].peRed, 10);
  EXPECT_EQ(system[245].peRed, 245);
  EXPECT_EQ(system[246].peRed, 255) << "the fixed colours stay";
  ReleaseDC(GetDesktopWindow(), desktop);
}

TEST_F(DisplayTest, TheDeviceReportsAPaletteDisplayUnlessATestSwitchesIt)
{
  struct Case {
    test::DisplayKind kind;
    bool palette;
    int size_palette, bits, planes;
  };
  const Case cases[] = {{test::DisplayKind::PALETTE_256, true, 256, 8, 1},
                        {test::DisplayKind::TRUE_COLOUR, false, 0, 32, 1},
                        {test::DisplayKind::COLOUR_16, false, 0, 4, 1}};
  for (const Case& c : cases) {
    test::set_display_kind(c.kind);
    // The DC is fetched after the switch, so the capabilities are asked of a DC made for the new
    // kind.
    const HDC dc = GetDC(main);
    EXPECT_EQ((GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0, c.palette);
    EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), c.size_palette);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), c.bits);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), c.planes);
    PALETTEENTRY entry{};
    EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 1, &entry), c.palette ? 1u : 0u);
    ReleaseDC(main, dc);
  }
}

TEST_F(DisplayTest, FillingUsesTheNearestFixedColourOrTheNamedPaletteEntry)
{
  const HPALETTE palette = make_palette({{120, {1, 2, 3, PC_RESERVED}}});
  const HDC dc = GetDC(main);
  SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  struct Case {
    COLORREF colour;
    uint8_t index;
  };
  // A plain RGB is matched against the fixed colours alone: RGB(1, 2, 3) gives black, 0, though
  // entry 120 holds exactly that colour. PALETTERGB searches the logical palette and PALETTEINDEX
  // names the entry, so both give 120.
  const Case cases[] = {{RGB(0, 0, 0), 0},         {RGB(192, 192, 192), 7}, {RGB(255, 255, 255), 255},
                        {RGB(250, 10, 5), 249},   {RGB(1, 2, 3), 0},       {PALETTEINDEX(120), 120},
                        {PALETTERGB(1, 2, 3), 120}};
  for (const Case& c : cases) {
    const HBRUSH brush = CreateSolidBrush(c.colour);
    const RECT r{0, 0, 4, 4};
    EXPECT_EQ(FillRect(dc, &r, brush), 1);
    EXPECT_EQ(screen_at(2, 2), c.index) << std::hex << c.colour;
    DeleteObject(brush);
  }
  // A hollow brush paints nothing; the stock brushes are never deleted.
  const RECT r{0, 0, 4, 4};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  // 120 is what the last case, PALETTERGB(1, 2, 3), left there.
  EXPECT_EQ(screen_at(2, 2), 120);
  EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(main, dc);
}

TEST_F(DisplayTest, ACopyWritesTheScreenOnlyAndTheLoopPresentsIt)
{
  // Lets the frames due from the set-up be presented first, so the count taken next stands still
  // until the copy.
  test::pump_messages();
  const int frames = test::presented_frames();
  Dib dib(8, 8);
  blit(main, make_palette({}), dib, 0, 0, 0, 0, 8, 8);
  EXPECT_EQ(test::presented_frames(), frames) << "a copy never waits for the display";
  MSG msg{};
  // The limit of 50 turns a frame that never comes into a failed check instead of a hang.
  // PM_NOREMOVE leaves the messages in the queue, and the loop stops at the first new frame.
  for (int i = 0; i < 50 && test::presented_frames() == frames; ++i)
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
  EXPECT_EQ(test::presented_frames(), frames + 1);
}

TEST_F(DisplayTest, AnIconIsDrawnInFixedColoursWithItsTransparentPixelsLeftAlone)
{
  // Pixels are 0xAARRGGBB; an alpha of zero marks a transparent one.
  std::vector<uint32_t> pixels(32 * 32, 0xFFFF0000); // red
  pixels[0] = 0x00000000;                            // transparent
  pixels[1] = 0xFF0000FF;                            // blue
  ASSERT_TRUE(RegisterIconResource("QUIMBALT", 32, 32, pixels));
  const HICON icon = LoadIcon(reinterpret_cast<HINSTANCE>(1), "quimbalt");
  ASSERT_NE(icon, nullptr);
  // Names are matched without regard to case, and loading the same icon twice gives the same
  // handle.
  EXPECT_EQ(LoadIcon(reinterpret_cast<HINSTANCE>(1), "QUIMBALT"), icon);
  const HDC dc = GetDC(main);
  const RECT under{0, 0, 40, 40};
  const HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
  FillRect(dc, &under, grey);
  EXPECT_TRUE(DrawIcon(dc, 4, 5, icon));
  ReleaseDC(main, dc);
  EXPECT_EQ(screen_at(4, 5), 248) << "transparent: the grey below";
  // The icon's corner is at (4, 5), so this is pixels[1], the blue one.
  EXPECT_EQ(screen_at(5, 5), 252);
  EXPECT_EQ(screen_at(10, 10), 249);
  // 4 + 32 and 5 + 32: the first point past the icon's lower right corner, still the grey 248.
  EXPECT_EQ(screen_at(36, 37), 248);
  EXPECT_NE(LoadIcon(nullptr, IDI_APPLICATION), nullptr);
  EXPECT_EQ(LoadIcon(reinterpret_cast<HINSTANCE>(1), "MISSING"), nullptr);
}
