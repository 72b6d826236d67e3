// What the host's files share among themselves.
#pragma once

#include <cstdint>

#include "platform/windef.h"

struct SDL_Window;
struct SDL_Renderer;

namespace win::detail {

SDL_Window* host_sdl_window();
SDL_Renderer* host_sdl_renderer();
// Moves and sizes that the layer asked for: the host's reports of them are not the player's doing.
void host_note_requested_rect(const RECT& rect);
void host_present_shutdown();
// The number of frames presented so far.
int host_presented_frames();
// Milliseconds until a wanted frame may be made (a large number when none is wanted).
uint32_t host_ms_to_next_frame();
void host_events_reset();

} // namespace win::detail
