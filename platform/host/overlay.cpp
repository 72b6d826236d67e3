// The top layer with Dear ImGui's draw lists on SDL's renderer.
#include "platform/host/overlay.h"

#include <SDL.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

#include "platform/codepage.h"
#include "platform/host/screen.h"

namespace win::detail::overlay {
namespace {

// Paints shapes and text over the screen through an ImGui context. render_frame opens an ImGui
// frame, points list at the background draw list and runs the stored paint callback; the drawing
// functions add to that list and do nothing outside that span. They take screen coordinates and
// convert them to the window's. The context and font can outlive a renderer: detach_renderer and
// attach_renderer exchange the back end alone.
constexpr float FONT_PIXELS = 13.0f;

bool started;
bool attached; // ImGui's renderer back end holds a renderer
ImFont* font;
ImDrawList* list; // while a frame is being painted
void (*painter)();

ImU32 colour_of(COLORREF c) { return IM_COL32(GetRValue(c), GetGValue(c), GetBValue(c), 255); }

// From screen to window coordinates: with the origin at (100, 50), the point (110, 60) becomes
// (10, 10).
ImVec2 local(LONG x, LONG y)
{
  const HostScreen& d = host_screen();
  return {static_cast<float>(x - d.origin.x), static_cast<float>(y - d.origin.y)};
}

// The box of the draw lists' vertices, a pixel wider for the edges that anti-aliasing softens.
RECT drawn_bounds(const ImDrawData& data)
{
  // The box starts inside out, so the first vertex sets both corners.
  ImVec2 low{FLT_MAX, FLT_MAX};
  ImVec2 high{-FLT_MAX, -FLT_MAX};
  for (int n = 0; n < data.CmdListsCount; ++n)
    for (const ImDrawVert& v : data.CmdLists[n]->VtxBuffer) {
      low = {std::min(low.x, v.pos.x), std::min(low.y, v.pos.y)};
      high = {std::max(high.x, v.pos.x), std::max(high.y, v.pos.y)};
    }
  // Still inside out: there was no vertex, so the box is empty.
  if (low.x > high.x)
    return {};
  // Vertices from 10.5 to 20.2 give 9 to 22. Clipping is not considered, so the box may exceed
  // what shows.
  return {static_cast<LONG>(std::floor(low.x)) - 1, static_cast<LONG>(std::floor(low.y)) - 1,
          static_cast<LONG>(std::ceil(high.x)) + 1, static_cast<LONG>(std::ceil(high.y)) + 1};
}

} // namespace

bool init(SDL_Renderer* renderer, const char* font_file, void (*paint)())
{
  // Taken even when already started; the renderer and font of such a later call are ignored.
  painter = paint;
  if (started)
    return true;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  font = font_file && *font_file ? io.Fonts->AddFontFromFileTTF(font_file, FONT_PIXELS) : nullptr;
  if (!font)
    font = io.Fonts->AddFontDefault();
  io.Fonts->Build();
  // Thin lines from the font texture come out broken on some renderers: draw them as geometry.
  ImGui::GetStyle().AntiAliasedLinesUseTex = false;
  // Must be set before attach_renderer, which does nothing until then. If attaching fails,
  // shutdown clears it again and the caller gets false.
  started = true;
  attach_renderer(renderer);
  if (!attached)
    shutdown();
  return started;
}

void shutdown()
{
  if (!started)
    return;
  // The back end goes first because it keeps its data in the context.
  detach_renderer();
  ImGui::DestroyContext();
  started = false;
  // The font belonged to the destroyed context.
  font = nullptr;
}

void detach_renderer()
{
  if (attached)
    ImGui_ImplSDLRenderer_Shutdown();
  attached = false;
}

void attach_renderer(SDL_Renderer* renderer)
{
  // A renderer already held is not replaced: call detach_renderer first.
  if (started && !attached)
    attached = ImGui_ImplSDLRenderer_Init(renderer);
}

bool ready() { return started && attached; }

RECT render_frame(int width, int height)
{
  // Needs ready() to hold, since both the context and the back end are used from here on.
  ImGui_ImplSDLRenderer_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  list = ImGui::GetBackgroundDrawList();
  if (painter)
    painter();
  // Cleared before the lists are closed, so later drawing calls have no effect.
  list = nullptr;
  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  return drawn_bounds(*ImGui::GetDrawData());
}

int line_height() { return static_cast<int>(FONT_PIXELS); }

int baseline() { return font ? static_cast<int>(font->Ascent + 0.5f) : line_height() - 2; }

int text_width(std::string_view ansi)
{
  // Without a font each byte counts as 7 pixels: "abc" is 21 wide.
  if (!font)
    return static_cast<int>(ansi.size()) * 7;
  const std::string utf8 = utf8_from_ansi(ansi);
  return static_cast<int>(font->CalcTextSizeA(FONT_PIXELS, FLT_MAX, 0.0f, utf8.c_str(), utf8.c_str() + utf8.size()).x + 0.5f);
}

void fill(const RECT& r, COLORREF c)
{
  if (list)
    list->AddRectFilled(local(r.left, r.top), local(r.right, r.bottom), colour_of(c));
}

void frame(const RECT& r, COLORREF c)
{
  // The right and bottom edges of a RECT lie outside it, so a box from 0 to 10 is outlined on
  // pixels 0 and 9.
  line({r.left, r.top}, {r.right - 1, r.top}, c);
  line({r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, c);
  line({r.left, r.top}, {r.left, r.bottom - 1}, c);
  line({r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, c);
}

void line(POINT from, POINT to, COLORREF c)
{
  if (!list)
    return;
  // Lines along the pixel grid are runs of whole pixels, ends included, as GDI's are.
  if (from.x == to.x || from.y == to.y) {
    // The added 1 makes up for fill leaving out the far edges: (2, 5) to (6, 5) fills x from 2 up
    // to 7, five pixels.
    fill({std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1, std::max(from.y, to.y) + 1}, c);
    return;
  }
  const ImVec2 a = local(from.x, from.y);
  const ImVec2 b = local(to.x, to.y);
  // The half pixel moves both ends to pixel centres.
  list->AddLine({a.x + 0.5f, a.y + 0.5f}, {b.x + 0.5f, b.y + 0.5f}, colour_of(c), 1.5f);
}

void text(POINT top_left, std::string_view ansi, COLORREF c)
{
  if (!list || !font)
    return;
  const std::string utf8 = utf8_from_ansi(ansi);
  list->AddText(font, FONT_PIXELS, local(top_left.x, top_left.y), colour_of(c), utf8.c_str(), utf8.c_str() + utf8.size());
}

void triangle_right(const RECT& box, COLORREF c)
{
  if (list)
    list->AddTriangleFilled(local(box.left, box.top), local(box.right, (box.top + box.bottom) / 2),
                            local(box.left, box.bottom), colour_of(c));
}

void triangle_up(const RECT& box, COLORREF c)
{
  if (list)
    list->AddTriangleFilled(local((box.left + box.right) / 2, box.top), local(box.right, box.bottom),
                            local(box.left, box.bottom), colour_of(c));
}

void triangle_down(const RECT& box, COLORREF c)
{
  if (list)
    list->AddTriangleFilled(local(box.left, box.top), local(box.right, box.top), local((box.left + box.right) / 2, box.bottom),
                            colour_of(c));
}

void check_mark(const RECT& box, COLORREF c)
{
  if (!list)
    return;
  const float w = static_cast<float>(box.right - box.left);
  const float h = static_cast<float>(box.bottom - box.top);
  const ImVec2 o = local(box.left, box.top);
  // Fractions of the box let the mark scale: in a 20 x 20 box it runs (3, 10), (8, 15), (17, 4).
  const ImVec2 points[] = {{o.x + w * 0.15f, o.y + h * 0.5f}, {o.x + w * 0.4f, o.y + h * 0.75f}, {o.x + w * 0.85f, o.y + h * 0.2f}};
  list->AddPolyline(points, 3, colour_of(c), ImDrawFlags_None, 2.0f);
}

void disc(POINT centre, int radius, COLORREF c)
{
  if (list)
    list->AddCircleFilled(local(centre.x, centre.y), static_cast<float>(radius), colour_of(c), 24);
}

void push_clip(const RECT& r)
{
  // The last argument intersects with the clip in force, so a nested clip can narrow the area but
  // not widen it. Each push needs its pop_clip within the same frame.
  if (list)
    list->PushClipRect(local(r.left, r.top), local(r.right, r.bottom), true);
}

void pop_clip()
{
  if (list)
    list->PopClipRect();
}

} // namespace win::detail::overlay
