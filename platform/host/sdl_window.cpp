// SDL's video and the one host window.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/codepage.h"
#include "platform/host/host.h"
#include "platform/host/host_impl.h"
#include "platform/host/overlay.h"
#include "platform/host/screen.h"
#include "platform/rect.h"

namespace win::detail {
namespace {

// Both flags are false until host_video_init first runs; afterwards one of them holds its outcome
// for the rest of the program.
bool video_ready;
bool video_failed;
SDL_Window* window;
SDL_Renderer* renderer;
bool relative_mouse;
// Filled by host_set_cursor on first use; the cursors outlive the window and serve the next one.
std::map<HostCursor, SDL_Cursor*> system_cursors;

// Without an accelerated renderer, frames are converted straight into the window's surface and
// a software renderer of our own on that surface draws the top layer over them. SDL's software
// renderer for the window would take each frame as a texture and copy it into the same surface.
bool on_surface;
SDL_Surface* surface;  // the one the renderer draws into
bool surface_stale;    // the window was resized, which invalidates its surface
bool surface_renewed;  // the surface holds nothing of the frames before

// An event watch runs as SDL queues the event, before the program reads it, so the next frame
// already knows that its surface is invalid. SDL ignores the result of a watch.
int note_resize(void*, SDL_Event* event)
{
  if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window &&
      event->window.windowID == SDL_GetWindowID(window))
    surface_stale = true;
  return 0;
}

// On failure the renderer is null, which makes host_window_surface try again at the next frame.
SDL_Renderer* renderer_on_surface()
{
  surface = SDL_GetWindowSurface(window);
  surface_stale = false;
  surface_renewed = true;
  return surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
}

SDL_Renderer* make_renderer()
{
  // With no flags SDL may still settle for its software renderer, hence the look at the flags of
  // what it made.
  SDL_Renderer* made = SDL_CreateRenderer(window, -1, 0);
  SDL_RendererInfo info{};
  if (made && SDL_GetRendererInfo(made, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0)
    return made;
  // SDL allows a window one renderer, so this one must go before the last line can ask for
  // another.
  if (made)
    SDL_DestroyRenderer(made);
  if (SDL_Renderer* on_window_surface = renderer_on_surface()) {
    on_surface = true;
    SDL_AddEventWatch(note_resize, nullptr);
    return on_window_surface;
  }
  // The last resort leaves on_surface false: frames then go through the streaming texture and
  // SDL_RenderPresent, as with an accelerated renderer.
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The renderer and everything made on it (the frame's texture, the top layer's font) go with
// the old surface.
void renew_surface_renderer()
{
  // Destroying a renderer frees its textures, so their owners must let go of them first; otherwise
  // they would later destroy or draw with dangling pointers.
  overlay::detach_renderer();
  host_present_shutdown();
  if (renderer)
    SDL_DestroyRenderer(renderer);
  renderer = renderer_on_surface();
  if (renderer)
    overlay::attach_renderer(renderer);
}

} // namespace

SDL_Window* host_sdl_window() { return window; }

SDL_Renderer* host_sdl_renderer() { return renderer; }

SDL_Surface* host_window_surface(bool* renewed)
{
  *renewed = false;
  if (!on_surface)
    return nullptr;
  // SDL returns the same surface as long as it is valid, so a different pointer reveals a
  // replacement that no resize event announced.
  if (surface_stale || !renderer || SDL_GetWindowSurface(window) != surface)
    renew_surface_renderer();
  *renewed = surface_renewed;
  // A renewal is reported once: the caller has to convert the whole screen for this frame, and
  // later frames convert only what changed.
  surface_renewed = false;
  return renderer ? surface : nullptr;
}

SDL_Surface* host_shown_surface() { return on_surface ? SDL_GetWindowSurface(window) : nullptr; }

void host_show_frame()
{
  if (!renderer)
    return;
  if (!on_surface) {
    SDL_RenderPresent(renderer);
    return;
  }
  // The top layer's drawing may still be queued in the renderer; it has to reach the surface
  // before the window shows it.
  SDL_RenderFlush(renderer);
  SDL_UpdateWindowSurface(window);
}

bool host_video_init()
{
  // A failed start is not tried again: later calls return false without another message.
  if (video_ready || video_failed)
    return video_ready;
  // The hints come before the video starts and the window is made, since SDL reads some of them
  // only then. Presenting does not wait for the display's refresh, and the click that gives the
  // window focus also arrives as a click.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "quimbalt: no display (%s)\n", SDL_GetError());
    video_failed = true;
    return false;
  }
  video_ready = true;
  // SDL's own connections (the session bus, the display) close when the program ends.
  std::atexit(SDL_Quit);
  return true;
}

bool host_video_ready() { return video_ready; }

RECT host_desktop()
{
  SDL_Rect bounds{0, 0, 640, 480};
  if (host_video_init()) {
    // A negative index means that SDL could not tell the window's display; the first one stands
    // in. Bounds of x 0, y 25, 1920 by 1055 become the rectangle 0, 25, 1920, 1080.
    const int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &bounds) != 0)
      bounds = {0, 0, 640, 480};
  }
  return {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

bool host_create_window(const RECT& rect, const char* title, const char* font_file, void (*paint_top_layer)(),
                        bool decorated)
{
  if (!host_video_init())
    return false;
  // The window starts hidden until host_show. It is at least one pixel each way, while the screen
  // below takes the size as given; compose makes no frame for an empty screen.
  window = SDL_CreateWindow(utf8_from_ansi(title).c_str(), rect.left, rect.top, std::max(1, rect_width(rect)),
                            std::max(1, rect_height(rect)),
                            SDL_WINDOW_HIDDEN | (decorated ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_BORDERLESS));
  if (window)
    renderer = make_renderer();
  if (!window || !renderer) {
    // The message comes before the cleanup, whose SDL calls could replace the error text.
    std::fprintf(stderr, "quimbalt: cannot open a window (%s)\n", SDL_GetError());
    host_destroy_window();
    return false;
  }
  host_note_requested_rect(rect);
  host_screen_set_origin({rect.left, rect.top});
  host_screen_resize(rect_width(rect), rect_height(rect));
  // Not fatal: compose asks overlay::ready and shows the screen without a top layer.
  if (!overlay::init(renderer, font_file, paint_top_layer))
    std::fprintf(stderr, "quimbalt: menus and message boxes cannot be drawn (ImGui failed to start)\n");
  return true;
}

void host_destroy_window()
{
  // Also called for a half-made window, so each step copes with what is absent. The top layer and
  // the frame's texture go before their renderer, and the renderer before its window.
  overlay::shutdown();
  host_present_shutdown();
  if (renderer)
    SDL_DestroyRenderer(renderer);
  if (window)
    SDL_DestroyWindow(window);
  if (on_surface)
    SDL_DelEventWatch(note_resize, nullptr);
  renderer = nullptr;
  window = nullptr;
  on_surface = surface_stale = surface_renewed = false;
  surface = nullptr;
  relative_mouse = false;
  // An empty screen also makes the next window start from cleared pixels, even at the same size as
  // this one.
  host_screen_resize(0, 0);
}

bool host_window_exists() { return window != nullptr; }

void host_set_title(const char* title)
{
  if (window)
    SDL_SetWindowTitle(window, utf8_from_ansi(title ? title : "").c_str());
}

void host_set_rect(const RECT& rect)
{
  if (!window)
    return;
  host_note_requested_rect(rect);
  SDL_SetWindowPosition(window, rect.left, rect.top);
  SDL_SetWindowSize(window, std::max(1, rect_width(rect)), std::max(1, rect_height(rect)));
  host_screen_set_origin({rect.left, rect.top});
  host_screen_resize(rect_width(rect), rect_height(rect));
}

void host_set_min_size(int width, int height)
{
  if (window)
    SDL_SetWindowMinimumSize(window, std::max(1, width), std::max(1, height));
}

void host_show(bool visible)
{
  if (!window)
    return;
  if (visible)
    SDL_ShowWindow(window);
  else
    SDL_HideWindow(window);
  host_request_present();
}

void host_minimize()
{
  if (window)
    SDL_MinimizeWindow(window);
}

void host_maximize()
{
  if (window)
    SDL_MaximizeWindow(window);
}

void host_restore()
{
  if (window)
    SDL_RestoreWindow(window);
}

void host_raise()
{
  if (window)
    SDL_RaiseWindow(window);
}

void host_set_icon(const uint32_t* argb, int width, int height)
{
  if (!window || !argb || width <= 0 || height <= 0)
    return;
  // The surface borrows the caller's pixels, and the cast only satisfies SDL's signature. SDL
  // copies the icon, so the surface can be freed at once and the caller keeps its pixels.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
  if (surface) {
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
  }
}

void host_set_cursor(HostCursor cursor)
{
  if (!window)
    return;
  if (cursor == HostCursor::HIDDEN) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  // A reference into the map: a first request adds a null entry, which the new cursor then fills.
  // If SDL cannot make it, the entry stays null and the next call tries again.
  SDL_Cursor*& sdl = system_cursors[cursor];
  if (!sdl)
    sdl = SDL_CreateSystemCursor(cursor == HostCursor::WAIT ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW);
  if (sdl)
    SDL_SetCursor(sdl);
  SDL_ShowCursor(SDL_ENABLE);
}

void host_set_relative_mouse(bool relative)
{
  if (!window)
    return;
  SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
  relative_mouse = relative;
}

bool host_relative_mouse() { return relative_mouse; }

void host_warp_pointer(POINT screen)
{
  // Without the keyboard focus the pointer belongs to another program and stays where it is. In
  // relative mode only movements count, so a position has no meaning.
  if (window && !relative_mouse && SDL_GetKeyboardFocus() == window)
    SDL_WarpMouseGlobal(screen.x, screen.y);
}

void host_capture_mouse(bool capture)
{
  if (window)
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

} // namespace win::detail
