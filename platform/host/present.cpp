// Frames: the screen through the hardware palette into a streaming texture, the top layer over it.
#include <SDL.h>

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

// Uploads the changed part of the screen (all of it after a palette change).
void upload(HostScreen& d)
{
  RECT area = d.palette_changed ? RECT{0, 0, d.width, d.height} : rect_intersect(d.dirty, {0, 0, d.width, d.height});
  d.dirty = {};
  d.palette_changed = false;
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

// Draws a frame into the renderer's back buffer; false without a window.
bool compose()
{
  SDL_Renderer* renderer = host_sdl_renderer();
  HostScreen& d = host_screen();
  if (!renderer || d.width <= 0 || d.height <= 0 || !ensure_texture(renderer, d.width, d.height))
    return false;
  upload(d);
  if (!output_covered(renderer, d.width, d.height)) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  const SDL_Rect whole{0, 0, d.width, d.height};
  SDL_RenderCopy(renderer, texture, &whole, &whole);
  if (overlay::ready())
    overlay::render_frame(d.width, d.height);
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
    SDL_RenderPresent(host_sdl_renderer());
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

int host_presented_frames() { return frames; }

void host_present_shutdown()
{
  if (texture)
    SDL_DestroyTexture(texture);
  texture = nullptr;
  texture_width = texture_height = 0;
}

void host_reset()
{
  host_events_reset();
  frame_wanted = false;
  frames = 0;
}

} // namespace win::detail
