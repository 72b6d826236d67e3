// A small program of the window layer, for the tests that need a process or a real display:
//   ui_demo smoke <png>   the game's menu over a colour-cycling picture; checks the frames that
//                         reach the display, saves one with the Game menu open, and quits
//   ui_demo peer <class>  runs as the module of that name with a window of that class, which
//                         answers "QuimbaltUniqueMsgString" with wParam + 1 and then ends
//                         (after 10 s without it, too)
//   ui_demo shots <dir> <help file>
//                         the layer's own windows over the main window, photographed into dir:
//                         the file chooser (chooser.png), the help viewer's contents with the
//                         search (help_contents.png), found topics (help_found.png) and the first
//                         topic of the contents (help_topic.png)
//   ui_demo text          measures and draws a text in a window and says whether it could
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game_menu.h"
#include "platform/commdlg/commdlg.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/text.h"
#include "platform/gdi/palette.h"
#include "platform/help/winhelp.h"
#include "platform/mm/time.h"
#include "platform/ui_test.h"
#include "platform/user/cursor.h"
#include "platform/user/menu.h"
#include "platform/user/msgbox.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "tests/frame_png.h"

using namespace win;

namespace {

// Runs one of four small programs chosen on the command line, all sharing one window procedure and
// class registration. The smoke run drives a palette-cycling picture by its own message loop and
// inspects composed frames between stretches of it. The shots run opens modal and modeless windows
// and saves each as a picture. Checks print a line and set a shared failure flag, which those two
// runs turn into the exit status, while the peer and text runs return their own codes.
constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr int FIRST = 10;
// Entries 10 to 245 are used, which leaves ten at each end of the 256 for the fixed system
// colours.
constexpr int COUNT = 236;

// Stays zero except in the peer run, which registers the message.
UINT unique_message;
bool failed;

void check(bool ok, const char* what)
{
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  // One failure sticks, but later checks still run and print.
  failed = failed || !ok;
}

LRESULT window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  // The second test matters because WM_NULL is 0: without it, that message would match an
  // unregistered unique_message and end the program.
  if (message == unique_message && unique_message) {
    PostQuitMessage(0);
    // The sender gets wParam + 1 as its answer, while the posted quit ends the loop in run_peer.
    return static_cast<LRESULT>(wParam + 1);
  }
  if (message == WM_DESTROY)
    PostQuitMessage(0);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

bool register_class(const char* name)
{
  WNDCLASS wc{};
  wc.lpfnWndProc = window_proc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.lpszClassName = name;
  return RegisterClass(&wc) != 0;
}

// Returns 0 once a quit message arrives, 1 when an instance is already there or the window cannot
// be made, and 2 when the ten seconds pass.
int run_peer(const char* class_name)
{
  // Registered before the window exists, so window_proc knows the number from the first message
  // on.
  unique_message = RegisterWindowMessage("QuimbaltUniqueMsgString");
  if (GetPreviousInstance(class_name) || !register_class(class_name) ||
      !CreateWindow(class_name, "peer", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr))
    return 1;
  const uint32_t start = timeGetTime();
  MSG msg{};
  // Polling instead of waiting in GetMessage lets the deadline pass even when no message comes.
  // The unsigned difference stays right when the millisecond clock wraps.
  while (timeGetTime() - start < 10000) {
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
      continue;
    // PeekMessage hands WM_QUIT over like any other message, so it has to be recognised here.
    if (msg.message == WM_QUIT)
      return 0;
    DispatchMessage(&msg);
  }
  return 2;
}

// A picture of diagonal bands through the 236 free entries, and a palette of hues for them.
struct Picture {
  std::vector<uint8_t> block;
  Picture()
  {
    // Header, 1024 bytes of colour table, then the pixels. Rows need no padding because 640 is a
    // multiple of 4.
    block.assign(sizeof(BITMAPINFOHEADER) + 256 * 4 + WIDTH * HEIGHT, 0);
    BITMAPINFOHEADER h{sizeof h, WIDTH, HEIGHT, 1, 8, BI_RGB, WIDTH * HEIGHT, 0, 0, 256, 0};
    std::memcpy(block.data(), &h, sizeof h);
    // DIB_PAL_COLORS reads the table as 16-bit palette indices, so the identity table fills only
    // its first 512 bytes; bits() still skips all 1024.
    for (uint16_t i = 0; i < 256; ++i)
      std::memcpy(block.data() + sizeof h + 2 * i, &i, 2);
    for (int y = 0; y < HEIGHT; ++y)
      for (int x = 0; x < WIDTH; ++x)
        bits()[y * WIDTH + x] = static_cast<uint8_t>(FIRST + ((x + y) / 4) % COUNT);
  }
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(block.data()); }
  uint8_t* bits() { return block.data() + sizeof(BITMAPINFOHEADER) + 256 * 4; }
};

// Walks once round the colour circle in six segments of 255 steps. For i = 100 the phase is 648,
// so segment 2 with up = 138 gives {0, 255, 138} at entry 110. Entries outside the range stay
// black.
std::array<PALETTEENTRY, 256> hues()
{
  std::array<PALETTEENTRY, 256> entries{};
  for (int i = 0; i < COUNT; ++i) {
    const int phase = i * 6 * 255 / COUNT;
    const int seg = phase / 255;
    const auto up = static_cast<BYTE>(phase % 255);
    const auto down = static_cast<BYTE>(255 - up);
    const BYTE table[6][3] = {{255, up, 0}, {down, 255, 0}, {0, 255, up}, {0, down, 255}, {up, 0, 255}, {255, 0, down}};
    // PC_RESERVED is what allows AnimatePalette to change these entries.
    entries[FIRST + i] = {table[seg % 6][0], table[seg % 6][1], table[seg % 6][2], PC_RESERVED};
  }
  return entries;
}

void blit(HWND hwnd, HPALETTE palette, Picture& picture)
{
  const HDC dc = GetDC(hwnd);
  SelectPalette(dc, palette, FALSE);
  // The palette has to be selected and realized before the copy, since the picture's table holds
  // indices into it.
  RealizePalette(dc);
  StretchDIBits(dc, 0, 0, WIDTH, HEIGHT, 0, 0, WIDTH, HEIGHT, picture.bits(), picture.info(), DIB_PAL_COLORS, SRCCOPY);
  ReleaseDC(hwnd, dc);
}

// Runs the loop for a while, cycling the palette every 55 ms as the game does.
void run_for(uint32_t ms, HWND hwnd, HPALETTE palette, Picture& picture, std::array<PALETTEENTRY, 256>& entries)
{
  const uint32_t start = timeGetTime();
  uint32_t last_cycle = start;
  MSG msg{};
  while (timeGetTime() - start < ms) {
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // Painting is done here because window_proc knows nothing of the picture. BeginPaint and
      // EndPaint clear the update region, without which WM_PAINT would keep returning and the
      // inner loop would not end. The blit then redraws the whole picture through its own context.
      if (msg.message == WM_PAINT && msg.hwnd == hwnd) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        blit(hwnd, palette, picture);
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    // At most one step is made per turn of the loop; steps missed during a delay are not made up.
    if (timeGetTime() - last_cycle >= 55) {
      last_cycle = timeGetTime();
      // Rotates the colours one entry up, the one at 245 going round to 10. The ranges overlap,
      // hence memmove. The caller's array is changed, so the next call carries on from this state.
      const PALETTEENTRY last = entries[FIRST + COUNT - 1];
      std::memmove(&entries[FIRST + 1], &entries[FIRST], (COUNT - 1) * sizeof(PALETTEENTRY));
      entries[FIRST] = last;
      // Only the palette changes; the picture is not copied again.
      AnimatePalette(palette, FIRST, COUNT, &entries[FIRST]);
    }
  }
}

// Drops the top byte, so an opaque pixel compares equal to a plain RGB number. The point counts
// from the frame's corner and must lie inside it.
uint32_t pixel(const std::vector<uint32_t>& frame, int width, POINT p) { return frame[p.y * width + p.x] & 0xFFFFFF; }

int run_smoke(const char* png)
{
  if (!game_menu::register_resources() || !register_class("UIDEMO"))
    return 1;
  const HWND hwnd = CreateWindow("UIDEMO", "Quimbalt", WS_OVERLAPPEDWINDOW, 60, 40, WIDTH, HEIGHT + 19, nullptr,
                                 LoadMenu(nullptr, MAKEINTRESOURCE(2)), nullptr, nullptr);
  check(hwnd != nullptr, "the main window opens on the display");
  if (!hwnd)
    return 1;
  RECT client{};
  GetClientRect(hwnd, &client);
  MoveWindow(hwnd, 60, 40, WIDTH, HEIGHT + (HEIGHT - client.bottom), FALSE);
  ShowWindow(hwnd, SW_SHOW);
  std::array<PALETTEENTRY, 256> entries = hues();
  LOGPALETTE lp{0x300, 256, {}};
  std::copy(entries.begin(), entries.end(), lp.palPalEntry);
  const HPALETTE palette = CreatePalette(&lp);
  Picture picture;
  blit(hwnd, palette, picture);
  run_for(300, hwnd, palette, picture, entries);

  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  RECT window{};
  GetWindowRect(hwnd, &window);
  // Composed frames start at the window's corner, so screen positions have the window's origin
  // taken off.
  const POINT in_picture{origin.x - window.left + 300, origin.y - window.top + 200};
  // Near the right edge, where the strip is expected to be bare of menu titles.
  const POINT in_strip{window.right - window.left - 10, 5};
  int w = 0;
  int h = 0;
  const std::vector<uint32_t> before = test::composed_frame(&w, &h);
  check(!before.empty(), "the frame reads back");
  // 400 ms leave room for about seven steps of 55 ms, enough to put another hue under the same
  // pixel.
  run_for(400, hwnd, palette, picture, entries);
  const std::vector<uint32_t> after = test::composed_frame(&w, &h);
  check(!after.empty() && pixel(before, w, in_picture) != pixel(after, w, in_picture),
        "palette cycling recolours the picture");
  check(pixel(after, w, in_strip) == 0xC0C0C0, "the menu strip is drawn");
  check(test::presented_frames() > 10, "frames reach the display while the loop runs");

  // Open the Game menu with a click, photograph it, close it with Esc.
  std::vector<uint32_t> with_menu;
  bool menu_open = false;
  int idle = 0;
  // Installed before the click, because the open menu runs a loop of its own and only the keys
  // pressed in this hook get it closed.
  test::set_idle_hook([&] {
    // Only the first idle call acts; later ones report that nothing was done.
    if (idle++ == 0) {
      const std::optional<RECT> item = test::open_menu_item_rect(4000);
      menu_open = item.has_value();
      with_menu = test::composed_frame(&w, &h);
      // Two pixels inside the item's corner lies its grey background rather than its text.
      if (item)
        check(pixel(with_menu, w, {item->left + 2 - window.left, item->top + 2 - window.top}) == 0xC0C0C0,
              "the open popup is drawn over the picture");
      test::press_key(VK_ESCAPE); // closes the popup
      test::press_key(VK_ESCAPE); // leaves the menu
      return true;
    }
    return false;
  });
  const RECT game = test::menu_bar_item_rect(hwnd, 0);
  test::click({(game.left + game.right) / 2, (game.top + game.bottom) / 2});
  run_for(100, hwnd, palette, picture, entries);
  // The hook refers to locals of this function, so it must not outlive them.
  test::set_idle_hook(nullptr);
  check(menu_open, "a click on the bar opens the Game menu");
  // Here w and h still belong to with_menu, as no frame has been composed since the hook ran.
  check(!with_menu.empty() && save_png(png, with_menu, w, h), "the screenshot is saved");

  // A larger window: the frame takes its size, with the strip across the new width.
  MoveWindow(hwnd, 60, 40, window.right - window.left + 200, window.bottom - window.top + 150, TRUE);
  run_for(200, hwnd, palette, picture, entries);
  const std::vector<uint32_t> larger = test::composed_frame(&w, &h);
  // The rectangle in window dates from before the resize, so the growth is added to it.
  check(w == window.right - window.left + 200 && h == window.bottom - window.top + 150, "the frame follows a resize");
  check(!larger.empty() && pixel(larger, w, {w - 10, in_strip.y}) == 0xC0C0C0, "the strip spans the new width");
  // Each hue has one channel at 255, so a black pixel cannot come from the picture.
  check(!larger.empty() && pixel(larger, w, in_picture) != 0, "the picture is drawn after the resize");

  // DefWindowProc answers WM_CLOSE by destroying the window; WM_DESTROY then posts the quit that
  // makes GetMessage return 0.
  PostMessage(hwnd, WM_CLOSE, 0, 0);
  MSG msg{};
  while (GetMessage(&msg, nullptr, 0, 0))
    DispatchMessage(&msg);
  check(!IsWindow(hwnd), "closing the window ends the loop");
  return failed ? 1 : 0;
}

// The window lies whole within the main window, so nothing of it is cut.
bool within(HWND inner, HWND outer)
{
  RECT a{};
  RECT b{};
  // Shared edges count as within, and a window whose rectangle cannot be read does not.
  return GetWindowRect(inner, &a) && GetWindowRect(outer, &b) && a.left >= b.left && a.top >= b.top &&
         a.right <= b.right && a.bottom <= b.bottom;
}

// Photographs the window the modal loop waits in, then ends it with Esc.
bool shoot_modal(const std::string& png, const std::function<void()>& open, HWND main)
{
  bool saved = false;
  test::set_idle_hook([&] {
    // After a saved picture the hook does nothing more; a failed save leaves the flag unset, so a
    // further idle call tries again.
    if (saved)
      return false;
    if (const auto chooser = test::file_chooser())
      check(within(chooser->window, main), "the file chooser lies within the main window");
    int w = 0;
    int h = 0;
    const std::vector<uint32_t> frame = test::composed_frame(&w, &h);
    saved = !frame.empty() && save_png(png.c_str(), frame, w, h);
    // Pressed even when saving failed, so that the modal loop in open() can end.
    test::press_key(VK_ESCAPE);
    return true;
  });
  // Returns only once the modal window has closed, so the hook must already be in place.
  open();
  test::set_idle_hook(nullptr);
  return saved;
}

bool shoot(const std::string& png)
{
  // Handles waiting messages first, so the picture shows the result of the keys and calls before
  // it.
  test::pump_messages();
  int w = 0;
  int h = 0;
  const std::vector<uint32_t> frame = test::composed_frame(&w, &h);
  return !frame.empty() && save_png(png.c_str(), frame, w, h);
}

void shoot_help(HWND hwnd, const std::string& dir, const char* help_file)
{
  check(WinHelp(hwnd, help_file, HELP_FINDER, 0) && shoot(dir + "/help_contents.png"), "the help contents are photographed");
  check(test::help_viewer() && within(test::help_viewer()->window, hwnd), "the help viewer lies within the main window");
  test::type_text("key");
  check(shoot(dir + "/help_found.png"), "the topics found are photographed");
  // One Backspace for each letter of "key", which empties the search before a topic is chosen from
  // the contents.
  for (int i = 0; i < 3; ++i)
    test::press_key(VK_BACK);
  test::press_key(VK_TAB);
  test::press_key(VK_DOWN);
  test::press_key(VK_RETURN);
  check(shoot(dir + "/help_topic.png") && test::help_viewer() && !test::help_viewer()->topic.empty(),
        "a topic is photographed");
  WinHelp(hwnd, help_file, HELP_QUIT, 0);
}

int run_shots(const std::string& dir, const char* help_file)
{
  if (!register_class("UIDEMO"))
    return 1;
  const HWND hwnd = CreateWindow("UIDEMO", "Quimbalt", WS_OVERLAPPEDWINDOW, 60, 40, WIDTH, HEIGHT, nullptr, nullptr,
                                 nullptr, nullptr);
  if (!hwnd)
    return 1;
  ShowWindow(hwnd, SW_SHOW);
  char file[260] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hwnd;
  // Pairs of label and pattern, each ended by a null; the literal's own terminator adds the final
  // one that closes the list.
  ofn.lpstrFilter = "Saved Game Files (*.QSG)\0*.QSG\0All Files (*.*)\0*.*\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = "\\usr\\share";
  // The chooser's result is ignored, since Esc cancels it and only the picture counts.
  check(shoot_modal(dir + "/chooser.png", [&] { GetOpenFileName(&ofn); }, hwnd), "the file chooser is photographed");
  shoot_help(hwnd, dir, help_file);
  DestroyWindow(hwnd);
  return failed ? 1 : 0;
}

int run_text()
{
  if (!register_class("UIDEMO"))
    return 1;
  const HWND hwnd = CreateWindow("UIDEMO", "Quimbalt", WS_OVERLAPPEDWINDOW, 60, 40, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
  if (!hwnd)
    return 1;
  ShowWindow(hwnd, SW_SHOW);
  const HDC dc = GetDC(hwnd);
  SIZE size{};
  const BOOL measured = GetTextExtentPoint32(dc, "S", 1, &size);
  RECT r{0, 0, 100, 0};
  // DT_CALCRECT only measures, so the drawing itself is left to TextOut below.
  const int height = DrawText(dc, "Ascending...", -1, &r, DT_CALCRECT | DT_WORDBREAK);
  TextOut(dc, 0, 0, "Quimbalt", -1);
  ReleaseDC(hwnd, dc);
  int w = 0;
  int h = 0;
  const bool framed = !test::composed_frame(&w, &h).empty();
  std::printf("text %s, height %d, frame %s\n", measured ? "measured" : "not measured", height, framed ? "made" : "missing");
  // The status depends on the frame alone; a failed measurement shows only in the printed line.
  return framed ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
  // The count is tested first, so no missing argument is read. A wrong count falls through to the
  // usage text and status 2.
  if (argc == 3 && std::string(argv[1]) == "peer")
    return run_peer(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "smoke")
    return run_smoke(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "shots")
    return run_shots(argv[2], argv[3]);
  if (argc == 2 && std::string(argv[1]) == "text")
    return run_text();
  std::fprintf(stderr, "usage: ui_demo smoke <png> | ui_demo shots <dir> <help file> | ui_demo peer <class> | ui_demo text\n");
  return 2;
}
