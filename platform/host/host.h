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

// The host window: one SDL window at a screen rectangle, first hidden.
bool host_create_window(const RECT& rect, const char* title);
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
void host_set_icon(HICON icon);

// The mouse: the shape shown (null: hidden), relative mode, warping the pointer.
void host_set_cursor(HCURSOR cursor);
void host_set_relative_mouse(bool relative);
bool host_relative_mouse();
void host_warp_pointer(POINT screen);
void host_capture_mouse(bool capture);

// Takes the host's events and turns them into messages and state changes.
void host_pump();
// Sleeps until a host event arrives, a frame falls due, or ms milliseconds have passed.
void host_wait(uint32_t ms);

// A frame shows the screen through the palette with the layer's top layer over it; at most one
// is made every 8 ms, from the message pump, and only when something changed.
void host_request_present();
void host_present_if_due();
// Makes a frame now and reads it back (0xAARRGGBB, rows from the top); empty without a window.
std::vector<uint32_t> host_compose_frame(int* width, int* height);

void host_reset();

} // namespace win::detail
