// Frames drawn straight into the host window's surface, as on a display without an accelerated
// renderer (SDL's dummy driver): the window shows the screen through the palette with the top layer
// over it, across resizes and after the top layer moves away.
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/palette.h"
#include "platform/host/present_impl.h"
#include "platform/user/paint.h"
#include "test_dib.h"
#include "ui_fixture.h"

using namespace win;

namespace {

// A picture of diagonal stripes of every index.
Dib stripes(int shift)
{
  Dib dib(256, 256);
  for (int y = 0; y < dib.height; ++y)
    for (int x = 0; x < dib.width; ++x)
      dib.at(x, y) = static_cast<uint8_t>(x + y + shift);
  return dib;
}

class PresentSurfaceTest : public UiTest {
protected:
  void SetUp() override
  {
    UiTest::SetUp();
    static constexpr MenuTemplateItem menu[] = {
        {MF_POPUP, 0, "&Game"}, {MF_STRING, 4000, "&New"}, {MF_END, 4001, "E&xit"}, {MF_END, 1, "&Help"}};
    RegisterMenuResource("M", menu);
    main = make_main(LoadMenu(nullptr, "M"));
    LOGPALETTE lp{0x300, 256, {}};
    for (int i = 0; i < 256; ++i)
      lp.palPalEntry[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), PC_NOCOLLAPSE};
    palette = CreatePalette(&lp);
    test::pump_messages();
  }

  // Tiles the client area with stripes, as the game's copies of its pictures do.
  void paint(int shift)
  {
    Dib picture = stripes(shift);
    RECT client{};
    GetClientRect(main, &client);
    const HDC dc = GetDC(main);
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    for (int y = 0; y < client.bottom; y += picture.height)
      for (int x = 0; x < client.right; x += picture.width)
        StretchDIBits(dc, x, y, picture.width, picture.height, 0, 0, picture.width, picture.height, picture.bits(),
                      picture.info(), DIB_PAL_COLORS, SRCCOPY);
    ReleaseDC(main, dc);
  }

  // The client area of the host window, in the host window's own coordinates.
  RECT client_in_host() const
  {
    RECT window{};
    GetWindowRect(main, &window);
    RECT client{};
    GetClientRect(main, &client);
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    const LONG left = origin.x - window.left;
    const LONG top = origin.y - window.top;
    return {left, top, left + client.right, top + client.bottom};
  }

  // Presents a frame; an empty string when the window shows the screen through the palette inside
  // the area, else where and how it does not.
  std::string shown_differs_from_screen(const RECT& area)
  {
    detail::present_now();
    int w = 0;
    int h = 0;
    const std::vector<uint32_t> shown = test::shown_frame(&w, &h);
    int sw = 0;
    int sh = 0;
    const std::vector<uint8_t> screen = test::screen(&sw, &sh);
    if (shown.empty() || w != sw || h != sh)
      return "the window shows " + std::to_string(w) + " x " + std::to_string(h) + " of a screen of " +
             std::to_string(sw) + " x " + std::to_string(sh);
    const std::array<PALETTEENTRY, 256> entries = test::hardware_palette();
    for (LONG y = area.top; y < area.bottom; ++y)
      for (LONG x = area.left; x < area.right; ++x) {
        const PALETTEENTRY& e = entries[screen[static_cast<size_t>(y) * sw + x]];
        const uint32_t expected = static_cast<uint32_t>(e.peRed) << 16 | static_cast<uint32_t>(e.peGreen) << 8 | e.peBlue;
        if (shown[static_cast<size_t>(y) * w + x] != expected)
          return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
      }
    return {};
  }

  HWND main = nullptr;
  HPALETTE palette = nullptr;
};

TEST_F(PresentSurfaceTest, TheWindowShowsTheScreenWithTheMenuStripOverItAndEachChangedPartAfterwards)
{
  paint(0);
  ASSERT_EQ(shown_differs_from_screen(client_in_host()), "");
  int w = 0;
  int h = 0;
  const RECT bar = test::menu_bar_item_rect(main, 1);
  RECT window{};
  GetWindowRect(main, &window);
  const std::vector<uint32_t> shown = test::shown_frame(&w, &h);
  EXPECT_EQ(shown[static_cast<size_t>(bar.bottom - 3 - window.top) * w + (w - 5)], 0xC0C0C0u) << "the strip";

  // Later frames convert only what changed: a copy over part of the area, then a palette change.
  const HDC dc = GetDC(main);
  SelectPalette(dc, palette, FALSE);
  Dib other = stripes(99);
  StretchDIBits(dc, 37, 11, 70, 5, 0, 0, 70, 5, other.bits(), other.info(), DIB_PAL_COLORS, SRCCOPY);
  ReleaseDC(main, dc);
  EXPECT_EQ(shown_differs_from_screen(client_in_host()), "");
  PALETTEENTRY gold{255, 200, 0, PC_RESERVED};
  AnimatePalette(palette, 10, 1, &gold);
  EXPECT_EQ(shown_differs_from_screen(client_in_host()), "");

  // What the window shows is what a screenshot of the renderer reads.
  const std::vector<uint32_t> composed = test::composed_frame(&w, &h);
  std::vector<uint32_t> opaque_colours(composed.size());
  std::transform(composed.begin(), composed.end(), opaque_colours.begin(), [](uint32_t p) { return p & 0xFFFFFFu; });
  EXPECT_EQ(opaque_colours, test::shown_frame(&w, &h));
}

TEST_F(PresentSurfaceTest, AfterEachResizeTheWindowShowsAFrameOfItsNewSize)
{
  paint(0);
  ASSERT_EQ(shown_differs_from_screen(client_in_host()), "");
  struct Case {
    const char* name;
    std::function<void(HWND)> resize;
  };
  const Case cases[] = {
      {"larger", [](HWND hwnd) { SetWindowPos(hwnd, nullptr, 0, 0, 700, 560, SWP_NOMOVE | SWP_NOZORDER); }},
      {"smaller", [](HWND hwnd) { SetWindowPos(hwnd, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER); }},
      {"maximized", [](HWND hwnd) { ShowWindow(hwnd, SW_SHOWMAXIMIZED); }},
      {"restored", [](HWND hwnd) { ShowWindow(hwnd, SW_RESTORE); }},
  };
  for (const Case& c : cases) {
    c.resize(main);
    test::pump_messages();
    paint(static_cast<int>(std::strlen(c.name)));
    EXPECT_EQ(shown_differs_from_screen(client_in_host()), "") << c.name;
  }
}

TEST_F(PresentSurfaceTest, WhereAClosedMenuWasTheWindowShowsTheScreenAgain)
{
  paint(0);
  ASSERT_EQ(shown_differs_from_screen(client_in_host()), "");
  std::optional<RECT> popup;
  bool drawn_over = false;
  test::set_idle_hook([&] {
    popup = test::open_menu_item_rect(4000);
    if (!popup)
      return false;
    RECT window{};
    GetWindowRect(main, &window);
    const RECT item = {popup->left - window.left, popup->top - window.top, popup->right - window.left,
                       popup->bottom - window.top};
    drawn_over = !shown_differs_from_screen(item).empty();
    test::press_key(VK_ESCAPE);
    test::press_key(VK_ESCAPE);
    return true;
  });
  const RECT game = test::menu_bar_item_rect(main, 0);
  test::click({(game.left + game.right) / 2, (game.top + game.bottom) / 2});
  test::pump_messages();
  test::set_idle_hook(nullptr);
  ASSERT_TRUE(popup.has_value());
  EXPECT_TRUE(drawn_over) << "the open menu is drawn over the frame";
  // Nothing on the screen changed: only the window's record of what the menu covered brings it back.
  EXPECT_EQ(shown_differs_from_screen(client_in_host()), "");
}

} // namespace
