// Test hooks of the window layer: drive it as a player would, without a display
// (SDL_VIDEODRIVER=dummy), and read back what it shows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/palette.h"
#include "platform/windef.h"

namespace win::test {

enum class DisplayKind { PALETTE_256, TRUE_COLOUR, COLOUR_16 };

// Back to a program without windows, classes, resources, GDI objects or queued messages, with
// the display's palette and cursor as at start-up and the program active. It also cuts the link
// to other programs, so that test programs running side by side never find each other.
void reset();
// Lets FindWindow, the published windows and GetPreviousInstance reach other processes again.
void link_to_other_programs();
// Before the first window: with no display named in the environment (DISPLAY, WAYLAND_DISPLAY,
// SDL_VIDEODRIVER) the layer runs on SDL's dummy driver instead of failing.
void prefer_headless_display();
// What GetDeviceCaps reports, to reach the code paths of other displays.
void set_display_kind(DisplayKind kind);

// While set, CreatePalette fails, as when the system's GDI memory has run out.
void set_palette_creation_fails(bool fails);
// While set, GetDC, BeginPaint and CreateCompatibleDC find no device context, as when GDI's
// memory has run out.
void set_device_context_creation_fails(bool fails);

// timeGetTime from a clock that moves only when a test advances it.
void use_manual_clock(uint32_t start);
void advance_clock(uint32_t ms);

// Input as the host delivers it; it becomes messages when the queue is next looked at.
void key(int virtual_key, bool down, bool num_lock = true);
void press_key(int virtual_key);
void move_mouse(POINT screen);
void mouse_button(int button, bool down); // 0 left, 1 right, 2 middle
void click(POINT screen, int button = 0);
// Turns the wheel by notches, away from the player when positive.
void wheel(int notches);
void double_click(POINT screen);
// Key presses that type the text: letters, digits, blanks and . - _ \ : * ?
void type_text(std::string_view text);
// The host window gains or loses the desktop's focus; a click may come with the gain.
void host_focus(bool gained);
// The player closes the host window (its close box).
void host_close();
// The window manager maximizes or restores the host window (its maximize or restore button): it
// reports the new state, then moves and sizes the window to the rectangle it chose.
void host_maximize_button(bool maximize, RECT placed);
// The window manager moves the host window's client area to the point (as after a drag).
void host_moved(POINT client);
// The window manager frames the host window with these left and top borders (zero: none).
void set_frame_borders(int left, int top);

// Dispatches everything queued (and the paints it causes), as a program's loop would.
void pump_messages();
// Called whenever a modal loop of the layer (menu, message box) finds no input; inject input from
// it. Returning false ends the test run with a message: the loop would wait forever.
void set_idle_hook(std::function<bool()> hook);
// Called whenever PeekMessage finds no message, so that a test can drive a program's own
// non-blocking loop: advance the clock, inject input, look at the state. It answers true to
// skip the short wait that follows (a test's clock then runs at its own pace).
void set_peek_hook(std::function<bool()> hook);

// Menus: where an item of the window's menu bar, or of an open popup, lies on the screen.
RECT menu_bar_item_rect(HWND hwnd, int position);
std::optional<RECT> open_menu_item_rect(UINT id);
// Injects the clicks that open the popups leading to the item and choose it.
void choose_menu_item(HWND hwnd, UINT id);
// The menu bar shows at least one pixel on the screen.
bool menu_bar_visible(HWND hwnd);

// The message box that is open, if any.
struct MessageBoxShown {
  HWND box;
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
};
std::optional<MessageBoxShown> message_box();
// Clicks a button of the open message box by its result (IDOK, IDYES ...).
void click_message_box_button(int result);

// The file chooser of GetOpenFileName or GetSaveFileName that is open, if any.
enum class FileChooserPart { NONE, NAME, FILES, FOLDERS, TYPES, OK, CANCEL, READ_ONLY };
struct FileChooserShown {
  HWND window;
  HWND owner;
  std::string caption;
  std::string folder;               // Windows form
  std::vector<std::string> folders; // the tree's lines: the folder's ancestors, itself, its sub-folders
  std::vector<std::string> files;
  std::string name;                 // the name field
  std::string filter;               // the description of the filter in use
  FileChooserPart focus;
};
std::optional<FileChooserShown> file_chooser();
// Where a part of the open chooser lies on the screen; for FILES and FOLDERS the shown row of
// that index. Nothing when no chooser is open or the part is not shown.
std::optional<RECT> file_chooser_rect(FileChooserPart part, int index = 0);

// The help viewer of WinHelp, if it is open.
enum class HelpViewerPart { CONTENTS, BACK, SEARCH, LIST, TEXT, LINK };
struct HelpViewerShown {
  HWND window;
  HWND owner;
  std::string caption;
  std::string file;              // as WinHelp was given it
  bool search_shown;
  std::string topic;             // the name of the topic shown; empty: the contents page
  std::vector<std::string> rows; // the contents page's rows: the contents, or the topics found
  std::vector<std::string> links; // the texts of the topic's links, in order
  std::string search;
  HelpViewerPart focus;
};
std::optional<HelpViewerShown> help_viewer();
// Where a part of the viewer lies on the screen; for LIST the shown row, for LINK the shown link
// of that index. Nothing when it is not shown.
std::optional<RECT> help_viewer_rect(HelpViewerPart part, int index = 0);

// Read-back. The screen is the 8-bit image of the host window, rows from the top.
std::vector<uint8_t> screen(int* width, int* height);
// A frame made now: the screen through the palette with menus and boxes on top (0xAARRGGBB).
std::vector<uint32_t> composed_frame(int* width, int* height);
// What the host window shows (0x00RRGGBB) when frames are drawn straight into its surface, as on
// a display without an accelerated renderer; else empty.
std::vector<uint32_t> shown_frame(int* width, int* height);
std::array<PALETTEENTRY, 256> hardware_palette();
// Frames made since the start of the run (presents of the host window).
int presented_frames();

struct CursorState {
  POINT position;
  int display_count;
  bool visible;
  bool relative_mode;
  HCURSOR shape;
};
CursorState cursor();

} // namespace win::test
