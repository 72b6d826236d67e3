// What the built-in control classes share: their state with the window, the colours and
// notifications they ask of their parent, and the 3-D look.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/user/window_impl.h"

namespace win::detail {

// The state every built-in control keeps; each class adds its own.
struct ControlState {
  virtual ~ControlState() = default;
  // What the class takes from the window's creation (its style).
  virtual void created(const CREATESTRUCT&) {}
  // After WM_SETFONT gave the control its font.
  virtual void font_changed(HWND) {}
  HFONT font = nullptr; // null: the system font
};

template <class T> T* control_state(HWND hwnd)
{
  Window* w = window_get(hwnd);
  return w ? dynamic_cast<T*>(w->control.get()) : nullptr;
}

// Gives the window its state at WM_NCCREATE; false when the window is gone.
bool control_attach(HWND hwnd, std::shared_ptr<ControlState> state);
// Answers what every control answers alike (fonts); false for a message the class must handle.
bool control_common_message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// The opening that the control procedures share: the messages every control answers alike, the
// state made at WM_NCCREATE, WM_PAINT by the class's paint and WM_ERASEBKGND left to it. The
// state when the class handles the message; null when it was answered here, in *result.
template <class T>
T* control_open(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(HWND), LRESULT* result)
{
  if (control_common_message(hwnd, message, wParam, lParam, result))
    return nullptr;
  if (message == WM_NCCREATE) {
    auto state = std::make_shared<T>();
    state->created(*reinterpret_cast<const CREATESTRUCT*>(lParam));
    control_attach(hwnd, std::move(state));
    *result = DefWindowProc(hwnd, message, wParam, lParam);
    return nullptr;
  }
  T* s = control_state<T>(hwnd);
  if (!s) {
    *result = DefWindowProc(hwnd, message, wParam, lParam);
    return nullptr;
  }
  if (message != WM_PAINT && message != WM_ERASEBKGND)
    return s;
  if (message == WM_PAINT)
    paint(hwnd);
  *result = message == WM_ERASEBKGND; // the paint covers the whole control
  return nullptr;
}

// Registers a built-in class with the arrow cursor.
void register_control_class(LPCSTR name, WNDPROC proc, UINT style);
// Registers the built-in class of this name (case-insensitive) when it is one; false otherwise.
bool controls_register_builtin(LPCSTR class_name);

// Asks the parent for the control's colours (WM_CTLCOLOR*) on the device context; the brush to
// paint the background with (the parent's default when it answers none).
HBRUSH control_colours(HWND control, HDC hdc, UINT message);
// The parent's default colours for a control-colour message: text and background colour set on
// the context, the system brush returned.
HBRUSH control_default_colours(UINT message, HDC hdc);
// WM_COMMAND with the notification to the parent.
void control_notify(HWND control, WORD code);
int control_id(HWND control);
// Selects the control's font into the context.
void control_select_font(HWND control, HDC hdc);

// An arrow or trough of a scroll bar held down repeats its action on the control's window timer:
// first after the delay, then at the rate, as Windows' scroll bars do.
inline constexpr UINT_PTR REPEAT_TIMER = 1;
inline constexpr UINT REPEAT_DELAY = 250;
inline constexpr UINT REPEAT_RATE = 50;

// Drawing in the 3-D look of the system, with the fixed colours of the palette.
void fill_colour(HDC hdc, const RECT& rect, COLORREF colour);
// A raised (pressed false) or pressed push-button edge, two pixels wide; fills the face.
void draw_button_edge(HDC hdc, const RECT& rect, bool pressed, bool default_button);
// The sunken edge of a field (edit, list box, check box), two pixels wide.
void draw_sunken_edge(HDC hdc, const RECT& rect);
// A one-pixel frame in the window-frame colour, as a dropped list wears; fills nothing.
void draw_thin_frame(HDC hdc, const RECT& rect);
// The text with its mnemonic underlined, in grey when disabled.
void draw_label(HDC hdc, std::string_view text, RECT rect, UINT format, bool enabled);
// The text's size in the control's font.
SIZE text_size(HWND control, std::string_view text);
// The control's text.
std::string control_text(HWND control);

} // namespace win::detail
