// What the built-in control classes share.
#include "platform/controls/control_impl.h"

#include <array>

#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/text_util.h"
#include "platform/user/cursor.h"
#include "platform/user/dialog.h"
#include "platform/user/paint.h"
#include "platform/user/system_colours.h"

namespace win::detail {

// Registers the built-in window classes on demand and gives their controls common state, messages,
// colours and drawing. A class name is looked up in a table whose entry calls the class's
// registrar. The state hangs on the window from WM_NCCREATE on, and the font kept in it serves
// both measuring and painting. Colours come from the parent by message, with defaults when there
// is no parent or no brush comes back. The drawing helpers build their edges from filled one-pixel
// rectangles.
void register_static_class();
void register_button_class();
void register_edit_class();
void register_listbox_class();
void register_combobox_class();
void register_scrollbar_class();

namespace {

struct Builtin {
  const char* name;
  void (*registrar)();
};

constexpr std::array<Builtin, 6> builtins = {{
    {"static", register_static_class},
    {"button", register_button_class},
    {"edit", register_edit_class},
    {"listbox", register_listbox_class},
    {"combobox", register_combobox_class},
    {"scrollbar", register_scrollbar_class},
}};

} // namespace

bool controls_register_builtin(LPCSTR class_name)
{
  // A class name may also be an atom, a small integer passed in place of a pointer; comparing that
  // as text would read an invalid address.
  if (!class_name || IS_INTRESOURCE(class_name))
    return false;
  for (const Builtin& b : builtins) {
    if (equal_nocase(b.name, class_name)) {
      b.registrar();
      return true;
    }
  }
  return false;
}

void register_control_class(LPCSTR name, WNDPROC proc, UINT style)
{
  WNDCLASS wc{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

// The window takes a share in the state, and any state it held before is released by the
// assignment.
bool control_attach(HWND hwnd, std::shared_ptr<ControlState> state)
{
  Window* w = window_get(hwnd);
  if (!w)
    return false;
  w->control = std::move(state);
  return true;
}

// Until the state is attached this returns false, which lets WM_NCCREATE get through to the part
// of control_open that creates it.
bool control_common_message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  ControlState* s = control_state<ControlState>(hwnd);
  if (!s)
    return false;
  switch (message) {
  case WM_SETFONT:
    s->font = reinterpret_cast<HFONT>(wParam);
    // The class adapts to the new font before the repaint is asked for. The low word of lParam
    // tells whether the sender wants that repaint at all.
    s->font_changed(hwnd);
    if (LOWORD(static_cast<uintptr_t>(lParam)))
      InvalidateRect(hwnd, nullptr, TRUE);
    *result = 0;
    return true;
  case WM_GETFONT:
    *result = reinterpret_cast<LRESULT>(s->font);
    return true;
  case WM_ENABLE:
    InvalidateRect(hwnd, nullptr, TRUE);
    *result = 0;
    return true;
  default:
    return false;
  }
}

HBRUSH control_default_colours(UINT message, HDC hdc)
{
  // Edit fields and lists are white, everything else has the face colour. The text background and
  // the returned brush follow the same choice, so text drawn opaquely blends into the area around
  // it.
  const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  SetTextColor(hdc, COLOUR_TEXT);
  SetBkColor(hdc, field ? RGB(255, 255, 255) : COLOUR_FACE);
  return static_cast<HBRUSH>(GetStockObject(field ? WHITE_BRUSH : LTGRAY_BRUSH));
}

// The parent may set colours on the context before it answers. If it returns no brush, the
// defaults replace those colours too, so brush and text colours come from one source.
HBRUSH control_colours(HWND control, HDC hdc, UINT message)
{
  const HWND parent = GetParent(control);
  LRESULT answer = 0;
  if (parent)
    answer = SendMessage(parent, message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(control));
  else
    answer = reinterpret_cast<LRESULT>(control_default_colours(message, hdc));
  const auto brush = reinterpret_cast<HBRUSH>(answer);
  return brush ? brush : control_default_colours(message, hdc);
}

int control_id(HWND control)
{
  const Window* w = window_get(control);
  return w ? static_cast<int>(w->id) : 0;
}

// SendMessage returns only after the parent has handled the command, and the handler may destroy
// the control. A caller that goes on using the window or its state must check window_get first.
void control_notify(HWND control, WORD code)
{
  const HWND parent = GetParent(control);
  if (parent)
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control_id(control)), code),
                reinterpret_cast<LPARAM>(control));
}

void control_select_font(HWND control, HDC hdc)
{
  const ControlState* s = control_state<ControlState>(control);
  SelectObject(hdc, s && s->font ? s->font : GetStockObject(SYSTEM_FONT));
}

void fill_colour(HDC hdc, const RECT& rect, COLORREF colour)
{
  const HBRUSH brush = CreateSolidBrush(colour);
  FillRect(hdc, &rect, brush);
  DeleteObject(brush);
}

namespace {

// The top and left lines of a frame in one colour, the bottom and right ones in another.
void frame_lines(HDC hdc, const RECT& r, COLORREF top_left, COLORREF bottom_right)
{
  // The bottom and right lines own the corners they share with the others. For {0, 0, 10, 10} the
  // top line covers x 0 to 8 and the left one y 0 to 8, while the bottom and right lines run the
  // full 10 pixels.
  fill_colour(hdc, {r.left, r.top, r.right - 1, r.top + 1}, top_left);
  fill_colour(hdc, {r.left, r.top, r.left + 1, r.bottom - 1}, top_left);
  fill_colour(hdc, {r.left, r.bottom - 1, r.right, r.bottom}, bottom_right);
  fill_colour(hdc, {r.right - 1, r.top, r.right, r.bottom}, bottom_right);
}

RECT inset(const RECT& r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

} // namespace

void draw_button_edge(HDC hdc, const RECT& rect, bool pressed, bool default_button)
{
  RECT r = rect;
  fill_colour(hdc, r, COLOUR_FACE);
  // The default button's extra frame takes the outermost pixel, so the edge proper moves in by one
  // and the button keeps its outer size.
  if (default_button) {
    frame_lines(hdc, r, COLOUR_WINDOW_FRAME, COLOUR_WINDOW_FRAME);
    r = inset(r, 1);
  }
  if (pressed) {
    frame_lines(hdc, r, COLOUR_SHADOW, COLOUR_SHADOW);
    return;
  }
  frame_lines(hdc, r, COLOUR_HIGHLIGHT_3D, COLOUR_DARK_SHADOW);
  frame_lines(hdc, inset(r, 1), COLOUR_FACE, COLOUR_SHADOW);
}

void draw_sunken_edge(HDC hdc, const RECT& rect)
{
  frame_lines(hdc, rect, COLOUR_SHADOW, COLOUR_HIGHLIGHT_3D);
  frame_lines(hdc, inset(rect, 1), COLOUR_DARK_SHADOW, COLOUR_FACE);
}

void draw_thin_frame(HDC hdc, const RECT& rect) { frame_lines(hdc, rect, COLOUR_WINDOW_FRAME, COLOUR_WINDOW_FRAME); }

void draw_label(HDC hdc, std::string_view text, RECT rect, UINT format, bool enabled)
{
  // DrawText with length -1 needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  if (enabled) {
    DrawText(hdc, copy.c_str(), -1, &rect, format);
    return;
  }
  // Disabled text is drawn twice: a highlight copy one pixel down and right, then the grey text
  // over it. The background must be transparent, or the second pass would wipe out the first.
  const COLORREF old = SetTextColor(hdc, COLOUR_HIGHLIGHT_3D);
  RECT shifted{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
  const int mode = SetBkMode(hdc, TRANSPARENT);
  DrawText(hdc, copy.c_str(), -1, &shifted, format);
  SetTextColor(hdc, COLOUR_GREY_TEXT);
  DrawText(hdc, copy.c_str(), -1, &rect, format);
  SetTextColor(hdc, old);
  SetBkMode(hdc, mode);
}

SIZE text_size(HWND control, std::string_view text)
{
  SIZE size{};
  const HDC hdc = GetDC(control);
  control_select_font(control, hdc);
  // Empty text is measured as a space to get the font's line height; its width is then set back to
  // 0.
  const std::string copy(text.empty() ? " " : text);
  GetTextExtentPoint32(hdc, copy.c_str(), static_cast<int>(copy.size()), &size);
  if (text.empty())
    size.cx = 0;
  ReleaseDC(control, hdc);
  return size;
}

std::string control_text(HWND control)
{
  const Window* w = window_get(control);
  return w ? w->text : std::string();
}

} // namespace win::detail
