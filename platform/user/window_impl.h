// The layer's window records and the helpers that the user/ and gdi/ modules share.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/user/window.h"

namespace win::detail {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  LPCSTR menu_id = nullptr; // a numeric resource id, or null
  std::string menu_name;    // a named menu resource
  int windows = 0;          // windows of this class that exist
  int window_extra = 0;     // bytes of each window for the program's own use
};

enum class ShowState { NORMAL, MINIMIZED, MAXIMIZED };

struct ControlState;
struct DialogState;

// Draws a window's part of the frame's top layer (menus, message boxes, controls).
using OverlayPainter = void (*)(HWND);

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  HWND parent = nullptr; // of a child window
  HWND owner = nullptr;  // of a top-level window
  UINT_PTR id = 0;       // of a child window
  HMENU menu = nullptr;  // of a top-level window
  RECT rect{};           // screen coordinates
  RECT normal_rect{};    // where a maximized or minimized window returns
  ShowState show_state = ShowState::NORMAL;
  bool restore_max = false; // minimized from the maximized state
  // The window manager restored the maximized host window and the layer's Restore is posted: the
  // moves and sizes it reports meanwhile are its own idea of the window, not the player's.
  bool restore_posted = false;
  std::string text;
  std::vector<std::pair<std::string, HANDLE>> props;
  std::vector<HWND> children; // in z-order, topmost first
  RECT update{}; // client coordinates; empty: nothing to paint
  bool update_erase = false;
  bool host = false;      // this window is the host's window
  bool destroying = false;
  bool size_sent = false;
  OverlayPainter overlay = nullptr;
  std::vector<uint8_t> extra;             // the class's window extra bytes
  bool mouse_transparent = false;         // the mouse reaches the windows below (group boxes)
  std::shared_ptr<ControlState> control; // of a built-in control class
  std::shared_ptr<DialogState> dialog;   // of a dialog
};

Window* window_get(HWND hwnd);
// The value at a window extra bytes' offset; 0 outside them.
LONG_PTR window_extra_long(const Window& w, int offset);
// Top-level windows in z-order, topmost first.
const std::vector<HWND>& top_level_windows();
// Every window of the program.
std::vector<HWND> all_windows();
HWND host_window();
HWND desktop_handle();
// A top-level window of this style made now becomes the host window: it has a caption and there
// is no host window, or the host window is one without a caption (a status box), whose small
// surface cannot hold it.
bool window_takes_host(DWORD style);
// An ownerless top-level window shown while no host window exists becomes the host window.
void window_host_if_shown_alone(HWND hwnd);

inline bool is_child(const Window& w) { return (w.style & WS_CHILD) != 0; }
HWND top_level_of(HWND hwnd);
// The window and its ancestors are shown (a minimized host shows nothing).
bool window_visible(HWND hwnd);
// The window and its ancestors accept input.
bool window_enabled(HWND hwnd);

// The client area in screen coordinates (the window rectangle less its non-client area).
RECT client_rect_screen(const Window& w);

// Raises the window (a top-level one with its owned windows) above its siblings; the windows
// that come up are repainted.
void zorder_raise(HWND hwnd);
// Places the window below another sibling (or HWND_BOTTOM), repainting it when that changes.
void zorder_insert_after(HWND hwnd, HWND after);
// The window's siblings in z-order, topmost first.
const std::vector<HWND>& siblings_of(const Window& w);

// Removes every window, class and registered message (tests start from nothing).
void windows_reset();

} // namespace win::detail
