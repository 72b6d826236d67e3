// Message boxes: layout, drawing, keys and clicks, and the run of a box.
#include "platform/user/msgbox.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_impl.h"
#include "platform/gdi/text.h"
#include "platform/host/host.h"
#include "platform/host/overlay.h"
#include "platform/rect.h"
#include "platform/text_util.h"
#include "platform/user/button_paint_impl.h"
#include "platform/user/class_impl.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/modal_impl.h"
#include "platform/user/msgbox_impl.h"
#include "platform/user/nonclient_impl.h"
#include "platform/user/paint.h"
#include "platform/user/system_colours.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Not the dialogs' class: a class keeps the procedure of whoever registers it first, so a box
// shown after a dialog would otherwise get the dialog's procedure and take no input.
constexpr char BOX_CLASS[] = "#32770 MessageBox";
constexpr int MARGIN = 11;
constexpr int ICON_SIZE = 32;
constexpr int ICON_GAP = 17;
constexpr int BUTTON_WIDTH = 75;
constexpr int BUTTON_HEIGHT = 23;
constexpr int BUTTON_GAP = 6;

struct Button {
  int result;
  const char* label;
};

struct ButtonSet {
  UINT type;
  std::vector<Button> buttons;
  int cancel; // what Esc and the close box give, 0: they do nothing
};

// Built once and kept for the life of the program, so BoxState can hold a plain pointer to its
// set. The order of the buttons is their order on screen and the index used for focus and presses.
const std::vector<ButtonSet>& button_sets()
{
  static const std::vector<ButtonSet> sets = {
      {MB_OK, {{IDOK, "OK"}}, IDOK},
      {MB_OKCANCEL, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}, IDCANCEL},
      {MB_ABORTRETRYIGNORE, {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}}, 0},
      {MB_YESNOCANCEL, {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}, IDCANCEL},
      {MB_YESNO, {{IDYES, "&Yes"}, {IDNO, "&No"}}, 0},
      {MB_RETRYCANCEL, {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}}, IDCANCEL},
  };
  return sets;
}

// What the owner answered to WM_CTLCOLORMSGBOX; the background stays the face's for a hollow
// brush, and text is drawn on its own background colour in opaque mode.
struct BoxColours {
  COLORREF face = COLOUR_FACE;
  COLORREF text = COLOUR_TEXT;
  std::optional<COLORREF> text_background;
};

// One box from opening to answer. modal_loop watches done by reference and box_proc works on the
// same object, so it must stay at one address while the box runs.
struct BoxState {
  // Null until CreateWindowEx returns; state_of finds nothing for messages sent during creation,
  // and box_proc passes those to DefWindowProc.
  HWND box = nullptr;
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT type = 0;
  const ButtonSet* set = nullptr;
  std::vector<std::string> lines;
  int focused = 0;
  int pressed = -1;      // the button held down by the mouse
  // Whether the cursor is still over the pressed button; it decides both the sunken look and
  // whether the release counts.
  bool pressed_in = false;
  int result = 0;
  bool done = false;
  BoxColours colours;
};

// Nested boxes in opening order, the newest last. The unique_ptr keeps each state in place when
// the vector grows.
std::vector<std::unique_ptr<BoxState>> open_boxes;

BoxState* state_of(HWND box)
{
  for (auto& state : open_boxes) {
    if (state->box == box)
      return state.get();
  }
  return nullptr;
}

// Zero means no icon, and then no room is left for one.
UINT icon_of(UINT type) { return type & 0x00F0; }

// Breaks the text at line breaks and, to keep within max_width, at blanks.
std::vector<std::string> wrap_lines(const std::string& text, int max_width)
{
  std::vector<std::string> lines;
  size_t start = 0;
  // The <= lets an empty text give one empty line, and a text ending in a line break give an empty
  // last line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string paragraph = text.substr(start, end - start);
    // Dropping carriage returns makes "\r\n" a single break.
    std::erase(paragraph, '\r');
    std::string line;
    size_t pos = 0;
    while (pos < paragraph.size()) {
      // Searching from pos + 1 keeps the blank at the front of the following word: "a bc" splits
      // into "a" and " bc", so joining the pieces restores the spacing.
      size_t next = paragraph.find(' ', pos + 1);
      if (next == std::string::npos)
        next = paragraph.size();
      const std::string word = paragraph.substr(pos, next - pos);
      // Only a line that already holds something is broken, so a single word wider than max_width
      // stays whole and overruns.
      if (!line.empty() && overlay::text_width(line + word) > max_width) {
        lines.push_back(line);
        // The leading blank is dropped at the start of a new line; a word that is only a blank
        // becomes empty.
        line = word.substr(word.find_first_not_of(' ') == std::string::npos ? word.size() : word.find_first_not_of(' '));
      }
      else {
        line += word;
      }
      pos = next;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

int text_left(const BoxState& s) { return MARGIN + (icon_of(s.type) ? ICON_SIZE + ICON_GAP : 0); }

int text_height(const BoxState& s) { return static_cast<int>(s.lines.size()) * overlay::line_height(); }

// An icon sets a least height, so a single line of text still leaves room for it.
int body_height(const BoxState& s) { return std::max(text_height(s), icon_of(s.type) ? ICON_SIZE : 0); }

SIZE client_size(const BoxState& s)
{
  int widest = 0;
  for (const std::string& line : s.lines)
    widest = std::max(widest, overlay::text_width(line));
  const int buttons = static_cast<int>(s.set->buttons.size());
  const int button_row = buttons * BUTTON_WIDTH + (buttons - 1) * BUTTON_GAP;
  const int width = std::max(text_left(s) + widest + MARGIN * 2, button_row + MARGIN * 2);
  return {width, MARGIN + body_height(s) + MARGIN * 2 + BUTTON_HEIGHT + MARGIN};
}

// In screen coordinates, as the overlay drawing and hit tests need; empty once the window is gone.
RECT client_of(const BoxState& s)
{
  const Window* w = window_get(s.box);
  return w ? client_rect_screen(*w) : RECT{};
}

// The whole row is centred and the index steps along it. Two buttons make a row of 156; in a
// client area starting at 100 and 400 wide they begin at 222 and 303.
RECT button_rect(const BoxState& s, int index)
{
  const RECT c = client_of(s);
  const int buttons = static_cast<int>(s.set->buttons.size());
  const int row = buttons * BUTTON_WIDTH + (buttons - 1) * BUTTON_GAP;
  const LONG left = c.left + (rect_width(c) - row) / 2 + index * (BUTTON_WIDTH + BUTTON_GAP);
  const LONG top = c.bottom - MARGIN - BUTTON_HEIGHT;
  return {left, top, left + BUTTON_WIDTH, top + BUTTON_HEIGHT};
}

int button_at(const BoxState& s, POINT screen)
{
  for (int i = 0; i < static_cast<int>(s.set->buttons.size()); ++i) {
    if (rect_contains(button_rect(s, i), screen))
      return i;
  }
  return -1;
}

// The posted WM_NULL wakes modal_loop out of GetMessage so that it sees done, even when the answer
// came through a sent message with nothing queued behind it.
void end_with(BoxState& s, int result)
{
  s.result = result;
  s.done = true;
  PostMessage(s.box, WM_NULL, 0, 0);
}

void paint_icon(UINT icon, const RECT& box)
{
  const POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  const auto mark = [&](const char* glyph, COLORREF colour) {
    const int w = overlay::text_width(glyph);
    overlay::text({centre.x - w / 2, centre.y - overlay::line_height() / 2}, glyph, colour);
  };
  switch (icon) {
  case MB_ICONHAND:
    // A dark disc under one a pixel smaller leaves a thin rim.
    overlay::disc(centre, 15, RGB(128, 0, 0));
    overlay::disc(centre, 14, RGB(255, 0, 0));
    overlay::line({centre.x - 6, centre.y - 6}, {centre.x + 6, centre.y + 6}, RGB(255, 255, 255));
    overlay::line({centre.x - 6, centre.y + 6}, {centre.x + 6, centre.y - 6}, RGB(255, 255, 255));
    // The cross is drawn again one pixel over to thicken its strokes.
    overlay::line({centre.x - 5, centre.y - 6}, {centre.x + 6, centre.y + 5}, RGB(255, 255, 255));
    overlay::line({centre.x - 6, centre.y + 5}, {centre.x + 5, centre.y - 6}, RGB(255, 255, 255));
    break;
  case MB_ICONEXCLAMATION:
    // The yellow triangle lies inside the black one, which remains visible as its outline.
    overlay::triangle_up({box.left, box.top + 1, box.right, box.bottom - 1}, RGB(0, 0, 0));
    overlay::triangle_up({box.left + 3, box.top + 5, box.right - 3, box.bottom - 3}, RGB(255, 255, 0));
    mark("!", RGB(0, 0, 0));
    break;
  case MB_ICONQUESTION:
  case MB_ICONINFORMATION:
    overlay::disc(centre, 15, RGB(0, 0, 128));
    overlay::disc(centre, 14, RGB(255, 255, 255));
    mark(icon == MB_ICONQUESTION ? "?" : "i", RGB(0, 0, 255));
    break;
  default:
    break;
  }
}

void paint_button(const BoxState& s, int index)
{
  // The focus mark shows only while the box itself has the keyboard focus, and the sunken look
  // only while the cursor is over the held button.
  paint_push_button(button_rect(s, index), s.set->buttons[static_cast<size_t>(index)].label,
                    s.focused == index && GetFocus() == s.box, s.pressed == index && s.pressed_in);
}

// Installed as the window's overlay by MessageBox. It uses the colours stored at the last WM_PAINT
// and does not ask the owner itself.
void paint_box(HWND hwnd)
{
  const BoxState* s = state_of(hwnd);
  if (!s)
    return;
  const RECT c = client_of(*s);
  overlay::fill(c, s->colours.face);
  if (icon_of(s->type))
    paint_icon(icon_of(s->type), {c.left + MARGIN, c.top + MARGIN, c.left + MARGIN + ICON_SIZE, c.top + MARGIN + ICON_SIZE});
  LONG y = c.top + MARGIN + (body_height(*s) - text_height(*s)) / 2;
  for (const std::string& line : s->lines) {
    const POINT at{c.left + text_left(*s), y};
    if (s->colours.text_background && !line.empty())
      overlay::fill({at.x, at.y, at.x + overlay::text_width(line), at.y + overlay::line_height()}, *s->colours.text_background);
    overlay::text(at, line, s->colours.text);
    y += overlay::line_height();
  }
  for (int i = 0; i < static_cast<int>(s->set->buttons.size()); ++i)
    paint_button(*s, i);
}

// The letter after '&' is matched without regard to case, so both y and Y choose "&Yes". "OK" and
// "Cancel" have no mnemonic, and 0 means no match.
int button_of_mnemonic(const BoxState& s, int ch)
{
  for (const Button& b : s.set->buttons) {
    const char* amp = std::strchr(b.label, '&');
    if (amp && ascii_upper(amp[1]) == ascii_upper(static_cast<char>(ch)))
      return b.result;
  }
  return 0;
}

void move_focus(BoxState& s, int step)
{
  const int n = static_cast<int>(s.set->buttons.size());
  // % keeps the sign in C++, so n is added before the second one: stepping back from button 0 of 3
  // gives -1, then 2.
  s.focused = ((s.focused + step) % n + n) % n;
}

LRESULT key_down(BoxState& s, WPARAM key)
{
  switch (key) {
  case VK_RETURN:
  case VK_SPACE:
    end_with(s, s.set->buttons[static_cast<size_t>(s.focused)].result);
    break;
  case VK_ESCAPE:
    if (s.set->cancel)
      end_with(s, s.set->cancel);
    break;
  case VK_LEFT:
  case VK_UP:
    move_focus(s, -1);
    break;
  case VK_RIGHT:
  case VK_DOWN:
    move_focus(s, 1);
    break;
  case VK_TAB:
    // GetKeyState is negative while the key is down, so Shift+Tab goes backwards.
    move_focus(s, GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
    break;
  default:
    break;
  }
  host_request_present();
  return 0;
}

// Asks the owner for the box's colours on the box's device context, as Windows does before it
// paints a box; a box without an owner or a context to ask on, or an owner that answers no brush,
// keeps the system's.
void ask_colours(BoxState& s, HDC hdc)
{
  const LRESULT answer =
      s.owner && hdc ? SendMessage(s.owner, WM_CTLCOLORMSGBOX, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(s.box)) : 0;
  const auto* brush = gdi_get_as<Brush>(reinterpret_cast<HGDIOBJ>(answer));
  // The context is read after the owner has answered, so text and background colours it set while
  // handling the message are picked up.
  const DeviceContext* dc = dc_get(hdc);
  if (!brush || !dc) {
    s.colours = {};
    return;
  }
  s.colours.face = brush->hollow ? COLOUR_FACE : brush->colour;
  s.colours.text = dc->text_colour;
  s.colours.text_background.reset();
  if (dc->background_mode == OPAQUE)
    s.colours.text_background = dc->background_colour;
}

LRESULT box_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  BoxState* s = state_of(hwnd);
  if (!s)
    return DefWindowProc(hwnd, message, wParam, lParam);
  POINT screen{};
  switch (message) {
  case WM_KEYDOWN:
    return key_down(*s, wParam);
  case WM_CHAR:
    if (const int result = button_of_mnemonic(*s, static_cast<int>(wParam)))
      end_with(*s, result);
    return 0;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(hwnd, &screen);
    s->pressed = button_at(*s, screen);
    s->pressed_in = s->pressed >= 0;
    // A press between buttons takes no capture. Over a button, the capture brings the release here
    // even when it happens outside the box.
    if (s->pressed >= 0) {
      s->focused = s->pressed;
      SetCapture(hwnd);
    }
    host_request_present();
    return 0;
  case WM_MOUSEMOVE:
    if (s->pressed >= 0) {
      screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &screen);
      s->pressed_in = button_at(*s, screen) == s->pressed;
      host_request_present();
    }
    return 0;
  case WM_LBUTTONUP:
    if (s->pressed >= 0) {
      // Kept in locals because the press is cleared before ReleaseCapture, which sends
      // WM_CAPTURECHANGED back into this procedure.
      const int pressed = s->pressed;
      const bool inside = s->pressed_in;
      s->pressed = -1;
      s->pressed_in = false;
      ReleaseCapture();
      // Letting go outside the button cancels the press.
      if (inside)
        end_with(*s, s->set->buttons[static_cast<size_t>(pressed)].result);
      host_request_present();
    }
    return 0;
  // Not passed to DefWindowProc: the window stays until MessageBox destroys it, and a set without
  // a cancel result ignores the close box.
  case WM_CLOSE:
    if (s->set->cancel)
      end_with(*s, s->set->cancel);
    return 0;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    host_request_present();
    return 0;
  // BeginPaint supplies the context for asking the colours. The drawing is done by paint_box,
  // which the requested present brings about.
  case WM_PAINT: {
    PAINTSTRUCT ps;
    ask_colours(*s, BeginPaint(hwnd, &ps));
    EndPaint(hwnd, &ps);
    host_request_present();
    return 0;
  }
  default:
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

} // namespace

// Reports the newest box, the one on top when boxes are nested.
bool message_box_open(MessageBoxView* view)
{
  if (open_boxes.empty())
    return false;
  const BoxState& s = *open_boxes.back();
  *view = {s.box, s.owner, s.text, s.caption, s.type};
  return true;
}

// Screen rectangle of the newest box's button with this result; empty when no box is open or it
// has no such button.
RECT message_box_button_rect(int result)
{
  if (open_boxes.empty())
    return {};
  const BoxState& s = *open_boxes.back();
  for (int i = 0; i < static_cast<int>(s.set->buttons.size()); ++i) {
    if (s.set->buttons[static_cast<size_t>(i)].result == result)
      return button_rect(s, i);
  }
  return {};
}

} // namespace win::detail

namespace win {

using namespace detail;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
  const char* shown_caption = caption ? caption : "Error";
  const ButtonSet* set = nullptr;
  for (const ButtonSet& candidate : button_sets()) {
    // The low four bits choose the buttons; a value without a set makes the call return 0.
    if (candidate.type == (type & 0x000F))
      set = &candidate;
  }
  if (!set)
    return 0;
  // Without a host window, and with no way to start one, the message goes to stderr and the caller
  // gets 0, which is no button's result.
  if ((!host_window_exists() && !host_video_init()) || !class_register_own(BOX_CLASS, box_proc, 0)) {
    std::fprintf(stderr, "%s: %s\n", shown_caption, text ? text : "");
    return 0;
  }
  // With a host window but no overlay ready, the text is printed as well, and the box still runs.
  if (!overlay::ready() && host_window_exists())
    std::fprintf(stderr, "%s: %s\n", shown_caption, text ? text : "");

  auto state = std::make_unique<BoxState>();
  BoxState& s = *state;
  // A child control is replaced by its top-level window, so the whole window is disabled rather
  // than the control alone.
  s.owner = window_get(owner) ? top_level_of(owner) : nullptr;
  s.text = text ? text : "";
  s.caption = shown_caption;
  s.type = type;
  s.set = set;
  // Bits 8 and 9 give the default button, held to the last one present: MB_DEFBUTTON3 with OK and
  // Cancel gives min(2, 1) = 1.
  s.focused = std::min(static_cast<int>((type >> 8) & 0x3), static_cast<int>(set->buttons.size()) - 1);
  const RECT desk = host_desktop();
  // text_left needs s.type, so this comes after it is set. On a desktop 640 wide the limit is 400,
  // and with an icon the text gets 400 - 60 - 11 = 329; from 768 up the limit stays at 480.
  s.lines = wrap_lines(s.text, std::min<LONG>(rect_width(desk) * 5 / 8, 480) - text_left(s) - MARGIN);

  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const RECT at = modal_place(s.owner, style, modal_frame_size(style, client_size(s)));
  // Done before the box is created, so the box is not among the top-level windows being disabled.
  const std::vector<HWND> disabled = modal_disable(s.owner, (type & (MB_SYSTEMMODAL | MB_TASKMODAL)) != 0);
  open_boxes.push_back(std::move(state));
  s.box = CreateWindowEx(0, BOX_CLASS, s.caption.c_str(), style, at.left,
                         at.top, rect_width(at), rect_height(at), s.owner, nullptr, nullptr, nullptr);
  int result = 0;
  if (Window* w = window_get(s.box)) {
    // Set before ShowWindow, so the box has its painter when it first appears.
    w->overlay = paint_box;
    ShowWindow(s.box, SW_SHOW);
    // A box that went away without an answer, or was interrupted by WM_QUIT, gives 0.
    result = modal_loop(s.box, s.done) ? s.result : 0;
  }
  // The owner is enabled before the box is destroyed, because a disabled window could not take the
  // activation back.
  modal_enable(disabled);
  DestroyWindow(s.box);
  // Erased last, by address, since destroying the window can still call box_proc; s is dangling
  // from here on, so only the copied result is returned.
  std::erase_if(open_boxes, [&](const auto& p) { return p.get() == &s; });
  return result;
}

} // namespace win
