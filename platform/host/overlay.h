// The frame's top layer, drawn with Dear ImGui over the screen: menus, message boxes, controls.
// Coordinates are screen coordinates; colours are COLORREFs.
#pragma once

#include <string_view>

#include "platform/windef.h"

struct SDL_Renderer;

namespace win::detail::overlay {

// False when ImGui cannot start on the renderer. Each frame, paint draws the top layer with the
// calls below, in the font of the file given (empty: ImGui's own).
bool init(SDL_Renderer* renderer, const char* font_file, void (*paint)());
void shutdown();
// The renderer is about to go: its textures with it.
void detach_renderer();
// ImGui's state carries over to the new renderer.
void attach_renderer(SDL_Renderer* renderer);
bool ready();
// One frame of the top layer for a target of this size; the pixels it may have drawn on.
RECT render_frame(int width, int height);

int line_height();
// Pixels from a line's top to its baseline.
int baseline();
int text_width(std::string_view ansi);
void fill(const RECT& rect, COLORREF colour);
void frame(const RECT& rect, COLORREF colour);
void line(POINT from, POINT to, COLORREF colour);
void text(POINT top_left, std::string_view ansi, COLORREF colour);
void triangle_right(const RECT& box, COLORREF colour);
void check_mark(const RECT& box, COLORREF colour);
void disc(POINT centre, int radius, COLORREF colour);
void triangle_up(const RECT& box, COLORREF colour);
void triangle_down(const RECT& box, COLORREF colour);
// Restricts drawing to a rectangle until pop_clip.
void push_clip(const RECT& rect);
void pop_clip();

} // namespace win::detail::overlay
