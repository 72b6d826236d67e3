// What the host's files share among themselves.
#pragma once

#include <cstdint>

#include "platform/windef.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace win::detail {

SDL_Window* host_sdl_window();
SDL_Renderer* host_sdl_renderer();
// The window's surface when the renderer draws straight into it, else null; renewed tells that it
// holds nothing of earlier frames (new after a resize, or the first).
SDL_Surface* host_window_surface(bool* renewed);
// The window's surface as it is now, null unless frames are drawn into it.
SDL_Surface* host_shown_surface();
// Shows the renderer's frame in the window.
void host_show_frame();
// Moves and sizes that the layer asked for: the host's reports of them are not the player's doing.
void host_note_requested_rect(const RECT& rect);
// Borders of the window manager's frame that a test stands in for the host's (left, top); zero:
// the host's own.
POINT& host_frame_borders_for_test();
void host_present_shutdown();
// The number of frames presented so far.
int host_presented_frames();
// Milliseconds until a wanted frame may be made (a large number when none is wanted).
uint32_t host_ms_to_next_frame();
void host_events_reset();

} // namespace win::detail
