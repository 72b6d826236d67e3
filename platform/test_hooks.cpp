// The layer's test hooks: input through the host's event queue, and read-back.
#include <SDL.h>

#include <cstdlib>
#include <cctype>

#include "platform/commdlg/chooser_impl.h"
#include "platform/gdi/display_impl.h"
#include "platform/help/viewer_impl.h"
#include "platform/gdi/gdi_impl.h"
#include "platform/gdi/palette_impl.h"
#include "platform/host/host.h"
#include "platform/host/host_impl.h"
#include "platform/host/keymap.h"
#include "platform/mm/time.h"
#include "platform/rect.h"
#include "platform/ui_test.h"
#include "platform/user/input.h"
#include "platform/user/cursor.h"
#include "platform/user/cursor_impl.h"
#include "platform/user/dde_impl.h"
#include "platform/user/dialog_impl.h"
#include "platform/user/focus_impl.h"
#include "platform/user/icon_impl.h"
#include "platform/user/input_impl.h"
#include "platform/user/ipc_impl.h"
#include "platform/user/menu_impl.h"
#include "platform/user/msgbox_impl.h"
#include "platform/user/nonclient_impl.h"
#include "platform/user/paint_impl.h"
#include "platform/user/queue_impl.h"
#include "platform/user/resource_impl.h"
#include "platform/user/window_impl.h"

namespace win::test {
namespace {

// Global because the clock function set in use_manual_clock captures nothing and reads the time
// from here.
uint32_t manual_now;
// The target of the latest move_mouse; pointer_base uses it only while a motion event is still
// queued.
POINT injected_pointer;

void push(SDL_Event& event)
{
  if (detail::host_video_init())
    SDL_PushEvent(&event);
}

// Where the pointer will be once the events already injected have been taken.
POINT pointer_base()
{
  // With a null buffer SDL_PeepEvents only counts the matching events and leaves them queued.
  // While a motion waits, GetCursorPos would still give the place before it.
  if (detail::host_video_ready() && SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) > 0)
    return injected_pointer;
  POINT p{};
  GetCursorPos(&p);
  return p;
}

// Zero while there is no host window.
Uint32 host_window_id() { return detail::host_sdl_window() ? SDL_GetWindowID(detail::host_sdl_window()) : 0; }

void push_window_event(Uint8 kind, Sint32 data1 = 0, Sint32 data2 = 0)
{
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = host_window_id();
  e.window.event = kind;
  e.window.data1 = data1;
  e.window.data2 = data2;
  push(e);
}

POINT centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

} // namespace

void reset()
{
  using namespace detail;
  // Input left over from one test must not reach the next. The queue is flushed only if video is
  // already up, so a reset does not start it.
  if (host_video_ready())
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  windows_reset();
  queue_reset();
  input_reset();
  focus_reset();
  cursor_reset();
  gdi_reset();
  palette_reset();
  // Undoes an earlier set_display_kind.
  display_kind() = DisplayKind::PALETTE_256;
  display_reset();
  resources_reset();
  panes_reset();
  proc_instances_reset();
  menus_reset();
  accelerators_reset();
  icons_reset();
  ipc_reset();
  choosers_reset();
  viewers_reset();
  dde_reset();
  host_reset();
  // Removes the function that use_manual_clock set. manual_now keeps its value, but the next
  // use_manual_clock overwrites it.
  set_clock(nullptr);
}

void link_to_other_programs() { detail::ipc_link_to_other_programs(true); }

void prefer_headless_display()
{
  // A variable that is set, even to an empty value, counts as a choice and leaves SDL's own driver
  // selection alone.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
}

void set_display_kind(DisplayKind kind) { detail::display_kind() = kind; }

void use_manual_clock(uint32_t start)
{
  manual_now = start;
  set_clock([] { return manual_now; });
}

// Wraps at 32 bits as timeGetTime does: 0xFFFFFFF0 advanced by 0x20 gives 0x10.
void advance_clock(uint32_t ms) { manual_now += ms; }

void key(int virtual_key, bool down, bool num_lock)
{
  SDL_Event e{};
  // A key for which the keymap has no event is dropped silently.
  if (detail::host_video_init() && detail::keymap_event_for(virtual_key, down, num_lock, &e)) {
    e.key.windowID = host_window_id();
    push(e);
  }
}

void press_key(int virtual_key)
{
  key(virtual_key, true);
  key(virtual_key, false);
}

void move_mouse(POINT screen)
{
  // Must be read before injected_pointer changes and the event is queued; afterwards the base
  // would be the new point and the relative motion zero.
  const POINT base = pointer_base();
  const detail::Display& d = detail::display();
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = host_window_id();
  // SDL wants coordinates relative to the host window, so the display's origin is taken off: with
  // the origin at (100, 50), screen point (130, 70) is sent as (30, 20).
  e.motion.x = screen.x - d.origin.x;
  e.motion.y = screen.y - d.origin.y;
  e.motion.xrel = screen.x - base.x;
  e.motion.yrel = screen.y - base.y;
  injected_pointer = screen;
  push(e);
}

void mouse_button(int button, bool down)
{
  static constexpr Uint8 sdl_buttons[3] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
  // Keeps the index inside sdl_buttons; other numbers inject nothing.
  if (button < 0 || button > 2)
    return;
  // Takes a queued move into account, so a press right after move_mouse lands on the new point
  // although no message has been handled yet.
  const POINT at = pointer_base();
  const detail::Display& d = detail::display();
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = host_window_id();
  e.button.button = sdl_buttons[button];
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  // Both presses of double_click carry 1 as well; SDL's click count is not used to mark the
  // second.
  e.button.clicks = 1;
  e.button.x = at.x - d.origin.x;
  e.button.y = at.y - d.origin.y;
  push(e);
}

void wheel(int notches)
{
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = host_window_id();
  e.wheel.y = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  push(e);
}

void click(POINT screen, int button)
{
  move_mouse(screen);
  mouse_button(button, true);
  mouse_button(button, false);
}

void double_click(POINT screen)
{
  // The second click starts from the same point, so its motion event has no relative movement. A
  // manual clock does not advance between the two.
  click(screen);
  click(screen);
}

void type_text(std::string_view text)
{
  // Each string runs parallel to the key array below it: '?' is at index 2 of shifted, so it
  // becomes VK_OEM_2 with Shift held. The pairs follow the US keyboard layout, and a new character
  // needs an entry at the same index in both.
  static constexpr std::string_view plain = " .-\\";
  static constexpr int plain_keys[] = {VK_SPACE, VK_OEM_PERIOD, VK_OEM_MINUS, VK_OEM_5};
  static constexpr std::string_view shifted = ":*?_|";
  static constexpr int shifted_keys[] = {VK_OEM_1, '8', VK_OEM_2, VK_OEM_MINUS, VK_OEM_5};
  for (const char ch : text) {
    int vk = 0;
    bool shift = std::isupper(static_cast<unsigned char>(ch)) != 0;
    // Virtual key codes of letters and digits equal their upper-case ASCII codes, so 'b' and 'B'
    // both give 'B' and differ only in Shift. The cast keeps negative char values out of the ctype
    // functions, where they are undefined.
    if (std::isalnum(static_cast<unsigned char>(ch)))
      vk = std::toupper(static_cast<unsigned char>(ch));
    else if (const size_t at = plain.find(ch); at != std::string_view::npos)
      vk = plain_keys[at];
    else if (const size_t at = shifted.find(ch); at != std::string_view::npos)
      vk = shifted_keys[at], shift = true;
    // Characters without a key are left out and the rest of the text is still typed.
    if (vk == 0)
      continue;
    // Shift is pressed and released around each character on its own, so "AB" sends two separate
    // Shift strokes and none stays held at the end.
    if (shift)
      key(VK_SHIFT, true);
    press_key(vk);
    if (shift)
      key(VK_SHIFT, false);
  }
}

void host_focus(bool gained) { push_window_event(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST); }

void host_close() { push_window_event(SDL_WINDOWEVENT_CLOSE); }

void host_moved(POINT client) { push_window_event(SDL_WINDOWEVENT_MOVED, client.x, client.y); }

void set_frame_borders(int left, int top) { detail::host_frame_borders_for_test() = {left, top}; }

void host_maximize_button(bool maximize, RECT placed)
{
  push_window_event(maximize ? SDL_WINDOWEVENT_MAXIMIZED : SDL_WINDOWEVENT_RESTORED);
  push_window_event(SDL_WINDOWEVENT_MOVED, placed.left, placed.top);
  push_window_event(SDL_WINDOWEVENT_SIZE_CHANGED, placed.right - placed.left, placed.bottom - placed.top);
}

void pump_messages()
{
  MSG msg{};
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // The quit message has been removed from the queue, so it is posted again with its exit code
    // for the program's own loop to find. Dispatching stops here.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void set_idle_hook(std::function<bool()> hook) { detail::queue_set_idle_hook(std::move(hook)); }
void set_peek_hook(std::function<bool()> hook) { detail::queue_set_peek_hook(std::move(hook)); }

RECT menu_bar_item_rect(HWND hwnd, int position) { return detail::bar_item_rect(hwnd, position); }

std::optional<RECT> open_menu_item_rect(UINT id) { return detail::menu_open_item_rect(id); }

void choose_menu_item(HWND hwnd, UINT id)
{
  const std::vector<POINT> path = detail::menu_path_to(hwnd, id);
  for (size_t i = 0; i < path.size(); ++i) {
    // The first point opens a popup from the bar and the last chooses the item; points between
    // them are submenus, which open by moving over them. Three points give click, move, click. A
    // single point is clicked once, and an empty path injects nothing.
    if (i == 0 || i + 1 == path.size())
      click(path[i]);
    else
      move_mouse(path[i]);
  }
}

bool menu_bar_visible(HWND hwnd)
{
  const detail::Window* w = detail::window_get(hwnd);
  if (!w || !w->host || !GetMenu(hwnd))
    return false;
  detail::Region strip = detail::visible_region(hwnd, false);
  // Cuts the visible region down to the strip one menu bar high at the window's top: with top 40
  // and a bar height of 20, rows 40 to 59. Anything left over means that part of the bar shows.
  detail::region_intersect(strip, {w->rect.left, w->rect.top, w->rect.right, w->rect.top + detail::menu_bar_height()});
  return !strip.empty();
}

std::optional<MessageBoxShown> message_box()
{
  detail::MessageBoxView view{};
  if (!detail::message_box_open(&view))
    return std::nullopt;
  return MessageBoxShown{view.box, view.owner, view.text, view.caption, view.type};
}

void click_message_box_button(int result)
{
  const RECT r = detail::message_box_button_rect(result);
  // Without this check an empty rectangle would still have a centre, and the click would land on
  // an unrelated point.
  if (!detail::rect_empty(r))
    click(centre(r));
}

std::optional<FileChooserShown> file_chooser()
{
  const detail::Chooser* c = detail::chooser_open();
  if (!c)
    return std::nullopt;
  // The values follow the field order of FileChooserShown. The {} stands for folders, filled below
  // with the name of each tree line.
  FileChooserShown shown{c->window, c->owner, c->caption, c->folder, {}, c->files, c->name,
                         c->filters[static_cast<size_t>(c->filter)].description, c->focus};
  for (const detail::FolderLine& line : c->tree)
    shown.folders.push_back(line.name);
  return shown;
}

std::optional<RECT> file_chooser_rect(FileChooserPart part, int index)
{
  const RECT r = detail::chooser_part_rect(part, index);
  if (detail::rect_empty(r))
    return std::nullopt;
  return r;
}

std::optional<HelpViewerShown> help_viewer()
{
  const detail::HelpViewer* v = detail::help_viewer_open();
  if (!v || !v->window)
    return std::nullopt;
  const detail::Window* w = detail::window_get(v->window);
  // Also in field order: the first {} is topic, the second links. Both stay empty when the topic
  // index is negative, which is how the contents page is told apart.
  HelpViewerShown shown{v->window, w ? w->owner : nullptr, w ? w->text : "", v->path, v->finder, {}, detail::viewer_rows(*v),
                        {}, v->search, v->focus};
  if (v->topic >= 0) {
    const detail::HelpTopic& topic = v->file.topics[static_cast<size_t>(v->topic)];
    shown.topic = topic.name;
    for (const auto& paragraph : topic.paragraphs) {
      for (const detail::HelpRun& run : paragraph) {
        // A run without a link target is plain text. For the others the text on show is reported,
        // not the target.
        if (!run.link.empty())
          shown.links.push_back(run.text);
      }
    }
  }
  return shown;
}

std::optional<RECT> help_viewer_rect(HelpViewerPart part, int index)
{
  const detail::HelpViewer* v = detail::help_viewer_open();
  const RECT r = v ? detail::viewer_part_rect(*v, part, index) : RECT{};
  if (detail::rect_empty(r))
    return std::nullopt;
  return r;
}

std::vector<uint8_t> screen(int* width, int* height)
{
  const detail::Display& d = detail::display();
  *width = d.width;
  *height = d.height;
  // Returns a copy, so later drawing does not change an image a test has kept.
  return d.pixels;
}

std::vector<uint32_t> composed_frame(int* width, int* height) { return detail::host_compose_frame(width, height); }

std::vector<uint32_t> shown_frame(int* width, int* height) { return detail::host_shown_frame(width, height); }

std::array<PALETTEENTRY, 256> hardware_palette() { return detail::display().palette; }

int presented_frames() { return detail::host_presented_frames(); }

CursorState cursor()
{
  CursorState state{};
  GetCursorPos(&state.position);
  state.display_count = detail::cursor_display_count();
  state.shape = GetCursor();
  // Needs both a count of zero or more and a shape: one hide from a count of 0 gives -1 and the
  // cursor is gone, and a null shape shows nothing at any count.
  state.visible = state.display_count >= 0 && state.shape;
  state.relative_mode = detail::host_relative_mouse();
  return state;
}

} // namespace win::test
