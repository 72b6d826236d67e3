// Frames: the screen through the hardware palette, into the window's surface when the renderer
// draws there and into a streaming texture otherwise; the top layer over it.
#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "platform/host/screen.h"
#include "platform/host/host.h"
#include "platform/host/host_impl.h"
#include "platform/host/overlay.h"
#include "platform/host/present_impl.h"
#include "platform/rect.h"

namespace win::detail {
namespace {

constexpr uint32_t FRAME_INTERVAL_MS = 8;

SDL_Texture* texture;
int texture_width;
int texture_height;
bool frame_wanted;
uint64_t last_frame_ms;
int frames;
void* surface_pixels; // where the window's surface was when the last frame was drawn into it
RECT overlay_drawn;   // what the top layer covered on the surface in the last frame

// The converted pixels are 0xFFRRGGBB, which reads the same as 0x00RRGGBB when the alpha
// byte is left out. A window of that layout takes the texture without a conversion of
// its own on every frame.
uint32_t texture_format()
{
  SDL_Window* window = host_sdl_window();
  return window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                              : SDL_PIXELFORMAT_ARGB8888;
}

bool ensure_texture(SDL_Renderer* renderer, int width, int height)
{
  if (texture && texture_width == width && texture_height == height)
    return true;
  if (texture)
    SDL_DestroyTexture(texture);
  texture = SDL_CreateTexture(renderer, texture_format(), SDL_TEXTUREACCESS_STREAMING, width, height);
  texture_width = width;
  texture_height = height;
  // The screen is opaque: a copy, never a blend.
  return texture != nullptr && SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE) == 0;
}

// The texture covers the whole back buffer unless the output is larger than the screen.
bool output_covered(SDL_Renderer* renderer, int width, int height)
{
  int output_width = 0, output_height = 0;
  return SDL_GetRendererOutputSize(renderer, &output_width, &output_height) == 0 && output_width <= width &&
         output_height <= height;
}

// The part of the screen that changed since the last frame (all of it after a palette change).
RECT take_changed_area(HostScreen& d)
{
  const RECT area = d.palette_changed ? RECT{0, 0, d.width, d.height} : rect_intersect(d.dirty, {0, 0, d.width, d.height});
  d.dirty = {};
  d.palette_changed = false;
  return area;
}

void upload(HostScreen& d)
{
  const RECT area = take_changed_area(d);
  if (rect_empty(area))
    return;
  const SDL_Rect box{area.left, area.top, rect_width(area), rect_height(area)};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, &box, &pixels, &pitch) != 0)
    return;
  convert_rows(d, area, static_cast<uint8_t*>(pixels), pitch);
  SDL_UnlockTexture(texture);
}

// The converted pixels read the same in either layout.
bool takes_converted_pixels(const SDL_Surface* surface)
{
  return surface->format->format == SDL_PIXELFORMAT_RGB888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

// The surface keeps the last frame: only what changed since and what the top layer covered are
// converted again, all of it when the surface is new or its pixels moved (as some platforms do
// after each update).
void convert_onto_surface(SDL_Renderer* renderer, SDL_Surface* surface, bool renewed, HostScreen& d)
{
  // Nothing queued for the renderer may land on the surface after the conversion.
  SDL_RenderFlush(renderer);
  const bool fresh = renewed || surface->pixels != surface_pixels;
  RECT area = rect_union(take_changed_area(d), overlay_drawn);
  if (fresh) {
    area = {0, 0, d.width, d.height};
    if (surface->w > d.width || surface->h > d.height)
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  }
  area = rect_intersect(area, {0, 0, std::min(d.width, surface->w), std::min(d.height, surface->h)});
  if (rect_empty(area) || SDL_LockSurface(surface) != 0)
    return;
  uint8_t* corner = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(area.top) * surface->pitch + area.left * 4;
  convert_rows(d, area, corner, surface->pitch);
  surface_pixels = surface->pixels;
  SDL_UnlockSurface(surface);
}

void copy_texture(SDL_Renderer* renderer, HostScreen& d)
{
  upload(d);
  if (!output_covered(renderer, d.width, d.height)) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  const SDL_Rect whole{0, 0, d.width, d.height};
  SDL_RenderCopy(renderer, texture, &whole, &whole);
}

// Draws a frame into the renderer's back buffer; false without a window.
bool compose()
{
  bool renewed = false;
  SDL_Surface* surface = host_window_surface(&renewed); // first: it may make a new renderer
  SDL_Renderer* renderer = host_sdl_renderer();
  HostScreen& d = host_screen();
  if (!renderer || d.width <= 0 || d.height <= 0)
    return false;
  const bool direct = surface && takes_converted_pixels(surface);
  if (direct)
    convert_onto_surface(renderer, surface, renewed, d);
  else if (ensure_texture(renderer, d.width, d.height))
    copy_texture(renderer, d);
  else
    return false;
  const RECT drawn = overlay::ready() ? overlay::render_frame(d.width, d.height) : RECT{};
  overlay_drawn = direct ? drawn : RECT{};
  return true;
}

} // namespace

void host_request_present() { frame_wanted = true; }

uint32_t host_ms_to_next_frame()
{
  if (!frame_wanted || !host_window_exists())
    return UINT32_MAX;
  const uint64_t since = SDL_GetTicks64() - last_frame_ms;
  return since >= FRAME_INTERVAL_MS ? 0 : static_cast<uint32_t>(FRAME_INTERVAL_MS - since);
}

void host_present_if_due()
{
  if (host_ms_to_next_frame() == 0)
    present_now();
}

void present_now()
{
  frame_wanted = false;
  last_frame_ms = SDL_GetTicks64();
  if (compose()) {
    host_show_frame();
    frames++;
  }
}

std::vector<uint32_t> host_compose_frame(int* width, int* height)
{
  *width = *height = 0;
  if (!compose())
    return {};
  const HostScreen& d = host_screen();
  std::vector<uint32_t> pixels(static_cast<size_t>(d.width) * static_cast<size_t>(d.height));
  if (SDL_RenderReadPixels(host_sdl_renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), d.width * 4) != 0)
    return {};
  *width = d.width;
  *height = d.height;
  // The back buffer now holds a frame that was not shown: the next pass shows one.
  frame_wanted = true;
  return pixels;
}

std::vector<uint32_t> host_shown_frame(int* width, int* height)
{
  *width = *height = 0;
  SDL_Surface* surface = host_shown_surface();
  if (!surface || !takes_converted_pixels(surface) || SDL_LockSurface(surface) != 0)
    return {};
  std::vector<uint32_t> pixels(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                        static_cast<ptrdiff_t>(y) * surface->pitch);
    std::transform(row, row + surface->w, pixels.begin() + static_cast<ptrdiff_t>(y) * surface->w,
                   [](uint32_t p) { return p & 0xFFFFFFu; });
  }
  SDL_UnlockSurface(surface);
  *width = surface->w;
  *height = surface->h;
  return pixels;
}

int host_presented_frames() { return frames; }

void host_present_shutdown()
{
  if (texture)
    SDL_DestroyTexture(texture);
  texture = nullptr;
  texture_width = texture_height = 0;
  surface_pixels = nullptr;
  overlay_drawn = {};
}

void host_reset()
{
  host_events_reset();
  frame_wanted = false;
  frames = 0;
}

} // namespace win::detail
