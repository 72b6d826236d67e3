// The host's side of the layer: SDL's video, its one window, its events and the presented frame.
// Nothing outside platform/ sees this header.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/windef.h"

namespace win::detail {

// Starts SDL's video once; false (with a message on stderr) when there is no display.
bool host_video_init();
bool host_video_ready();
// The display's usable area in screen coordinates (640 x 480 when there is no display).
RECT host_desktop();

// The host window: one SDL window at a screen rectangle, first hidden. Its frame's top layer is
// drawn by paint_top_layer with the font file given (empty: a built-in font).
// Without decoration the window manager draws no frame or caption: the layer draws the window's own.
bool host_create_window(const RECT& rect, const char* title, const char* font_file, void (*paint_top_layer)(),
                        bool decorated);
void host_destroy_window();
bool host_window_exists();
void host_set_title(const char* title);
// Moves and sizes the host window; the screen follows its size.
void host_set_rect(const RECT& rect);
void host_set_min_size(int width, int height);
void host_show(bool visible);
void host_minimize();
void host_maximize();
void host_restore();
void host_raise();
// The host window's icon, 32-bit ARGB rows from the top.
void host_set_icon(const uint32_t* argb, int width, int height);

// The mouse: the shape shown (null: hidden), relative mode, warping the pointer.
enum class HostCursor { HIDDEN, ARROW, WAIT };
void host_set_cursor(HostCursor cursor);
void host_set_relative_mouse(bool relative);
bool host_relative_mouse();
void host_warp_pointer(POINT screen);
void host_capture_mouse(bool capture);

// A key as the host reports it, translated to the PC keyboard: virtual key (VK_SHIFT, VK_CONTROL
// and VK_MENU for either side), the side-specific key behind it, scan code and extended flag.
struct HostKey {
  int vk;
  int specific_vk;
  int scan;
  bool extended;
};

enum class HostEventKind {
  KEY,          // key, down, repeat, num_lock, caps_lock
  MOTION,       // point: the pointer's screen position, or its movement in relative mode
  BUTTON,       // button (0 left, 1 right, 2 middle), down; point as for MOTION
  MOVED,        // point: the host window's new screen position, the player's doing
  RESIZED,      // point: its new width and height
  MINIMIZED,
  MAXIMIZED,
  RESTORED,
  FOCUS_GAINED, // click_follows: a click into the window brought the focus
  FOCUS_LOST,
  CLOSE,        // the window manager's close box, or the session ending
  WHEEL,        // wheel: notches turned, away from the player positive
};

// What the host did, in neutral values that the window layer pulls and turns into messages.
struct HostEvent {
  HostEventKind kind = HostEventKind::CLOSE;
  HostKey key{};
  bool down = false;
  bool repeat = false;
  bool num_lock = false;
  bool caps_lock = false;
  int button = -1;
  POINT point{};
  bool relative = false;
  bool click_follows = false;
  int wheel = 0;
};

// Takes the host's pending events into the queue of host events.
void host_pump();
// The next host event, oldest first; false when none is left.
bool host_next_event(HostEvent* event);
// Sleeps until a host event arrives, a frame falls due, or ms milliseconds have passed.
void host_wait(uint32_t ms);

// A frame shows the screen through the palette with the layer's top layer over it; at most one
// is made every 8 ms, from the message pump, and only when something changed.
void host_request_present();
void host_present_if_due();
// Makes a frame now and reads it back (0xAARRGGBB, rows from the top); empty without a window.
std::vector<uint32_t> host_compose_frame(int* width, int* height);
// The frame the window shows, 0x00RRGGBB, when frames are drawn straight into its surface; else empty.
std::vector<uint32_t> host_shown_frame(int* width, int* height);

void host_reset();

} // namespace win::detail
