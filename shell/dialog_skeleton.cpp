// The shared skeleton of the game's dialogs: the opener, one default handler per dialog over a
// table of the controls it colours, and centring.
#include "shell/dialog_skeleton_impl.h"

#include <algorithm>
#include <string>
#include <span>

#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/pane.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "shell/dispatch.h"
#include "shell/frame.h"
#include "shell/message_box.h"
#include "shell/resources_impl.h"
#include "shell/strings.h"
#include "win16/flavour.h"

using namespace win;

namespace {

// Runs the game's modal dialogs and answers what their own procedures leave over. The exported
// default procedures bind a constant DialogLook to default_handler, which offers a message to the
// shell's prefilter, then answers control-colour requests, then handles creation, commands,
// painting and destruction. WM_INITDIALOG hangs brushes and fonts on the controls as window
// properties and WM_DESTROY deletes them, so both must see the same look. The looks name controls
// by the ids of the dialog templates and must change with them.
constexpr char BRUSH_PROPERTY[] = "BLDPROPHBRUSH";
// Separate from the brush property because one control may carry both: in the 16-bit build the
// legal lines of the About box do.
constexpr char FONT_PROPERTY[] = "BLDCTRLPROPHFONT";

// Font request values, as the font mapper knows them.
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE OUT_STRING_PRECIS = 1;
constexpr BYTE OUT_STROKE_PRECIS = 3;
constexpr BYTE CLIP_STROKE_PRECIS = 2;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;

struct ColouredControl {
  int id;
  COLORREF text;
};

// What a default handler does to the controls of its dialog.
struct DialogLook {
  std::span<const int> hidden{};
  // Text drawn on a white brush of the control's own, in the given colour.
  std::span<const ColouredControl> coloured{};
  // Text drawn with a transparent background.
  std::span<const int> transparent{};
  // Must be set whenever font_controls is not empty: set_up_controls passes it on unchecked.
  const LOGFONT* font = nullptr;
  std::span<const int> font_controls{};
  // The program's icon is painted at the places of the hidden controls.
  bool paints_icon = false;
};

constexpr LOGFONT logfont(const char* face, LONG height, LONG weight, BYTE out_precision, BYTE family)
{
  LOGFONT font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfCharSet = ANSI_CHARSET;
  font.lfOutPrecision = out_precision;
  font.lfClipPrecision = CLIP_STROKE_PRECIS;
  font.lfQuality = DRAFT_QUALITY;
  font.lfPitchAndFamily = VARIABLE_PITCH | family;
  // Copies no terminator; the zeros of font{} supply it, so the name must be shorter than
  // lfFaceName.
  std::copy_n(face, std::char_traits<char>::length(face), font.lfFaceName);
  return font;
}

// Owner-drawn buttons that serve as markers: once hidden they keep their rectangles, and
// paint_icons draws there.
constexpr int SELECT_PLACEHOLDERS[] = {125, 137};
// In the template 129 is Easy (blue), 130 Hardest (black) and 131 Harder (red): id order is not
// screen order.
constexpr ColouredControl SELECT_LEGEND[] = {{129, RGB(0, 0, 255)}, {130, RGB(0, 0, 0)}, {131, RGB(255, 0, 0)}};
constexpr int SELECT_TRANSPARENT[] = {100, 101, 102, 104, 105, 107, 132};
constexpr LOGFONT DESCRIPTION_FONT = logfont("System", -13, FW_BOLD, OUT_STRING_PRECIS, FF_SWISS);
constexpr int SELECT_DESCRIPTION[] = {118};

// Indexes 0 to 29 hold ids 181 to 210, the three columns of ten rows; the check box 213 and the
// text 214 take the last two places.
constexpr auto HIGH_SCORE_TRANSPARENT = [] {
  std::array<int, 32> ids{};
  for (int i = 0; i < 30; ++i)
    ids[static_cast<size_t>(i)] = 181 + i;
  ids[30] = 213;
  ids[31] = 214;
  return ids;
}();

constexpr int MOUSE_TRANSPARENT[] = {101, 102};
constexpr int KEYMAP_TRANSPARENT[] = {105, 106, 107, 108, 111};

constexpr LOGFONT LEGAL_FONT = logfont("Times New Roman", -12, FW_NORMAL, OUT_STROKE_PRECIS, FF_ROMAN);
constexpr int ABOUT_FONT_CONTROLS[] = {116, 144, 145, 146, 147};
constexpr int ABOUT_TRANSPARENT[] = {116, 118, 120, 121, 122, 125, 126, 127, 128, 132, 135, 136,
                                     137, 138, 139, 140, 141, 144, 145, 146, 147, 150, 151};

constexpr DialogLook SELECT_LOOK{.hidden = SELECT_PLACEHOLDERS,
                                 .coloured = SELECT_LEGEND,
                                 .transparent = SELECT_TRANSPARENT,
                                 .font = &DESCRIPTION_FONT,
                                 .font_controls = SELECT_DESCRIPTION,
                                 .paints_icon = true};
constexpr DialogLook HIGH_SCORE_LOOK{.transparent = HIGH_SCORE_TRANSPARENT};
constexpr DialogLook MOUSE_LOOK{.transparent = MOUSE_TRANSPARENT};
constexpr DialogLook KEYMAP_LOOK{.transparent = KEYMAP_TRANSPARENT};
constexpr DialogLook ABOUT_LOOK{.transparent = ABOUT_TRANSPARENT, .font = &LEGAL_FONT, .font_controls = ABOUT_FONT_CONTROLS};

bool listed(std::span<const int> ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

const ColouredControl* coloured_control(const DialogLook& look, int id)
{
  const auto found = std::ranges::find(look.coloured, id, &ColouredControl::id);
  return found == look.coloured.end() ? nullptr : &*found;
}

void give_brush(HWND dialog, int id, COLORREF colour)
{
  // Without a brush the property is not set, which delete_brush tolerates. A second call for the
  // same control would replace the first handle without deleting it.
  if (const HBRUSH brush = CreateSolidBrush(colour))
    SetProp(GetDlgItem(dialog, id), BRUSH_PROPERTY, brush);
}

void delete_brush(HWND dialog, int id)
{
  if (const HANDLE brush = RemoveProp(GetDlgItem(dialog, id), BRUSH_PROPERTY))
    DeleteObject(static_cast<HGDIOBJ>(brush));
}

// The coloured controls stand on white; in the 16-bit build every other control of the look
// has a light grey brush of its own.
void set_up_controls(HWND dialog, const DialogLook& look)
{
  for (const int id : look.hidden)
    ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  for (const ColouredControl& control : look.coloured)
    give_brush(dialog, control.id, RGB(255, 255, 255));
  if constexpr (BUILD_16) {
    for (const int id : look.transparent)
      give_brush(dialog, id, RGB(192, 192, 192));
  }
  for (const int id : look.font_controls) {
    const HWND control = GetDlgItem(dialog, id);
    // One font per control, five in the About box, so that free_controls can delete what it finds
    // on each. WM_SETFONT does not pass ownership to the control, hence the property.
    if (const HFONT font = CreateFontIndirect(look.font)) {
      SetProp(control, FONT_PROPERTY, font);
      SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
  }
}

// Has to run at WM_DESTROY, while the child windows still exist and GetDlgItem can find them.
void free_controls(HWND dialog, const DialogLook& look)
{
  for (const ColouredControl& control : look.coloured)
    delete_brush(dialog, control.id);
  if constexpr (BUILD_16) {
    for (const int id : look.transparent)
      delete_brush(dialog, id);
  }
  for (const int id : look.font_controls) {
    if (const HANDLE font = RemoveProp(GetDlgItem(dialog, id), FONT_PROPERTY))
      DeleteObject(static_cast<HGDIOBJ>(font));
  }
}

INT_PTR answer_control_colour(HWND control, WPARAM wParam, const DialogLook& look)
{
  const int id = GetDlgCtrlID(control);
  const ColouredControl* coloured = coloured_control(look, id);
  if (!coloured && !listed(look.transparent, id))
    return 0;
  const auto dc = reinterpret_cast<HDC>(wParam);
  // Otherwise the text would stand on boxes of the device context's background colour, over the
  // brush returned below.
  SetBkMode(dc, TRANSPARENT);
  if (coloured)
    SetTextColor(dc, coloured->text);
  return reinterpret_cast<INT_PTR>(ui_control_brush(control));
}

RECT client_rect_of(HWND dialog, HWND control)
{
  RECT r{};
  GetWindowRect(control, &r);
  // GetWindowRect answers in screen coordinates, while rcPaint and the drawing count from the
  // dialog's client corner.
  POINT top_left{r.left, r.top};
  POINT bottom_right{r.right, r.bottom};
  ScreenToClient(dialog, &top_left);
  ScreenToClient(dialog, &bottom_right);
  return {top_left.x, top_left.y, bottom_right.x, bottom_right.y};
}

// Rectangles that merely touch do not meet: with one ending at 50 and the other starting at 50, 50
// < 50 is false.
bool rects_meet(const RECT& a, const RECT& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void paint_icons(HWND dialog, const DialogLook& look)
{
  PAINTSTRUCT paint{};
  // BeginPaint also validates the update region and must be paired with EndPaint, so the loop
  // skips an icon with continue and does not return.
  const HDC dc = BeginPaint(dialog, &paint);
  for (const int id : look.hidden) {
    const RECT place = client_rect_of(dialog, GetDlgItem(dialog, id));
    if (!rects_meet(place, paint.rcPaint))
      continue;
    if (const HICON icon = LoadIcon(shell_instance, ICON_QUIMBALT))
      DrawIcon(dc, place.left, place.top, icon);
    else
      ui_message_box(GetActiveWindow(), BLD_CannotLoadIcon, ICON_QUIMBALT, MB_ICONINFORMATION);
  }
  EndPaint(dialog, &paint);
}

INT_PTR default_handler(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, const DialogLook& look)
{
  LRESULT filtered = 0;
  // Comes first: a message claimed here gets the prefilter's answer and reaches none of the steps
  // below.
  if (shell_prefilter_dialog_message(dialog, message, wParam, lParam, PANE_KIND_DIALOG, 0, &filtered))
    return filtered;
  if (const auto request = ui_colour_request(message, lParam)) {
    if (request->dialog)
      return reinterpret_cast<INT_PTR>(ui_dialog_brush(dialog, PANE_KIND_TOP));
    return answer_control_colour(request->control, wParam, look);
  }
  switch (message) {
  case WM_INITDIALOG: set_up_controls(dialog, look); return 1;
  // Menu and accelerator commands have a zero lParam, while a control's notification carries its
  // window handle. The test keeps button and list ids away from the dispatcher.
  case WM_COMMAND: return lParam == 0 && shell_dispatch_command(dialog, message, wParam, lParam) ? 1 : 0;
  case WM_DESTROY: free_controls(dialog, look); return 0;
  case WM_PAINT:
    if (look.paints_icon)
      paint_icons(dialog, look);
    return 0;
  default: return 0;
  }
}

} // namespace

// The 16-bit build hands the procedure over as a procedure instance.
int dialog_run(HWND owner, const char* template_name, DLGPROC proc)
{
  int code = -1;
  if constexpr (BUILD_16) {
    // The instance must outlive the dialog. DialogBox returns once the dialog has ended, so it can
    // be freed right after.
    const FARPROC instance = MakeProcInstance(proc, shell_instance);
    code = static_cast<int>(DialogBox(shell_instance, template_name, owner, instance));
    FreeProcInstance(instance);
  } else {
    code = static_cast<int>(DialogBoxParam(shell_instance, template_name, owner, proc, 0));
  }
  // A dialog procedure must not end its dialog with -1, or this message would report a creation
  // failure.
  if (code == -1)
    ui_message_box(owner, BLD_CannotCreate, template_name, MB_ICONHAND);
  return code;
}

void ui_center_dialog(HWND owner, HWND dialog)
{
  RECT o{};
  RECT d{};
  RECT s{};
  GetWindowRect(owner, &o);
  GetWindowRect(dialog, &d);
  GetWindowRect(GetDesktopWindow(), &s);
  const LONG w = d.right - d.left;
  const LONG h = d.bottom - d.top;
  LONG x = o.left + ((o.right - o.left) - w) / 2;
  LONG y = o.top + ((o.bottom - o.top) - h) / 2;
  // The far edges are corrected first and the near ones last. A dialog 700 wide, centred on an
  // owner that fills a desktop from 0 to 640, starts at -30, moves to -60 here and ends at 0.
  if (x + w > s.right)
    x = s.right - w;
  if (y + h > s.bottom)
    y = s.bottom - h;
  x = std::max(x, s.left);
  y = std::max(y, s.top);
  MoveWindow(dialog, x, y, w, h, FALSE);
}

// The look has to belong to the dialog that uses the procedure, as ids repeat between templates:
// 101 is a radio button here and the High label in the mouse dialog.
INT_PTR BLD_FunctionDefDlgProc(HWND d, UINT m, WPARAM w, LPARAM l) { return default_handler(d, m, w, l, SELECT_LOOK); }
INT_PTR BLD_ShowHighScoresDefDlgProc(HWND d, UINT m, WPARAM w, LPARAM l)
{
  return default_handler(d, m, w, l, HIGH_SCORE_LOOK);
}
INT_PTR BLD_SetMouseSensitiviDefDlgProc(HWND d, UINT m, WPARAM w, LPARAM l)
{
  return default_handler(d, m, w, l, MOUSE_LOOK);
}
INT_PTR BLD_SetKeyboardControDefDlgProc(HWND d, UINT m, WPARAM w, LPARAM l)
{
  return default_handler(d, m, w, l, KEYMAP_LOOK);
}
INT_PTR BLD_AboutQuimbaltDefDlgProc(HWND d, UINT m, WPARAM w, LPARAM l) { return default_handler(d, m, w, l, ABOUT_LOOK); }
