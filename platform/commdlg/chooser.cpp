// The file chooser's window: layout, painting, keys and clicks.
#include <algorithm>

#include "platform/commdlg/chooser_impl.h"
#include "platform/host/host.h"
#include "platform/host/overlay.h"
#include "platform/rect.h"
#include "platform/user/button_paint_impl.h"
#include "platform/user/nonclient_impl.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/system_colours.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// The layout in client coordinates, after the look of the 3.1 and 95 systems' choosers.
constexpr int MARGIN = 8;
constexpr int COLUMN_WIDTH = 150;
// Three columns stand side by side: the name and files from 8, the tree from 170, the buttons from
// 342.
constexpr int TREE_LEFT = MARGIN + COLUMN_WIDTH + 12;
constexpr int TREE_WIDTH = 160;
constexpr int BUTTON_LEFT = TREE_LEFT + TREE_WIDTH + 12;
constexpr int BUTTON_WIDTH = 75;
constexpr int BUTTON_HEIGHT = 23;
constexpr int LABEL_HEIGHT = 16;
constexpr int FIELD_HEIGHT = 21;
// Comes to 49: the margin, a label, a field and a gap of 4. LOWER_TOP follows at 189, so a change
// of height here moves everything below it.
constexpr int LIST_TOP = MARGIN + LABEL_HEIGHT + FIELD_HEIGHT + 4;
constexpr int LIST_HEIGHT = 132;
constexpr int LOWER_TOP = LIST_TOP + LIST_HEIGHT + 8;
constexpr int INDENT = 10;
constexpr int ICON_WIDTH = 16;

// Serves both as the tab order and as the list of parts that part_at tests for a click. A part
// left out could be reached by neither; where two overlapped, the earlier would win.
constexpr ChooserPart FOCUS_ORDER[] = {ChooserPart::NAME, ChooserPart::FILES, ChooserPart::FOLDERS, ChooserPart::TYPES,
                                       ChooserPart::READ_ONLY, ChooserPart::OK, ChooserPart::CANCEL};

// Innermost last. The pointers are not owned, so a chooser must be unregistered before it is
// destroyed.
std::vector<Chooser*> open_choosers;

Chooser* chooser_of(HWND hwnd)
{
  for (Chooser* c : open_choosers) {
    if (c->window == hwnd)
      return c;
  }
  return nullptr;
}

// Governs the painting, the tab order, the Alt+R key and, through part_rect, the clicks, so that a
// hidden box cannot be changed by any of them.
bool read_only_shown(const Chooser& c) { return (c.ofn->Flags & OFN_HIDEREADONLY) == 0; }

// Fixed places within the client area; NONE gives an all-zero rectangle.
RECT client_local(ChooserPart part)
{
  switch (part) {
  case ChooserPart::NAME: return {MARGIN, MARGIN + LABEL_HEIGHT, MARGIN + COLUMN_WIDTH, MARGIN + LABEL_HEIGHT + FIELD_HEIGHT};
  case ChooserPart::FILES: return {MARGIN, LIST_TOP, MARGIN + COLUMN_WIDTH, LIST_TOP + LIST_HEIGHT};
  case ChooserPart::FOLDERS: return {TREE_LEFT, LIST_TOP, TREE_LEFT + TREE_WIDTH, LIST_TOP + LIST_HEIGHT};
  case ChooserPart::TYPES:
    return {MARGIN, LOWER_TOP + LABEL_HEIGHT, MARGIN + COLUMN_WIDTH, LOWER_TOP + LABEL_HEIGHT + FIELD_HEIGHT};
  case ChooserPart::OK: return {BUTTON_LEFT, MARGIN + LABEL_HEIGHT, BUTTON_LEFT + BUTTON_WIDTH, MARGIN + LABEL_HEIGHT + BUTTON_HEIGHT};
  case ChooserPart::CANCEL:
    return {BUTTON_LEFT, MARGIN + LABEL_HEIGHT + BUTTON_HEIGHT + 6, BUTTON_LEFT + BUTTON_WIDTH,
            MARGIN + LABEL_HEIGHT + 2 * BUTTON_HEIGHT + 6};
  case ChooserPart::READ_ONLY:
    return {BUTTON_LEFT, LOWER_TOP + LABEL_HEIGHT + 2, BUTTON_LEFT + BUTTON_WIDTH, LOWER_TOP + LABEL_HEIGHT + FIELD_HEIGHT};
  case ChooserPart::NONE: break;
  }
  return {};
}

// Moves a part to screen coordinates, in which this window both paints and tests clicks. A hidden
// read-only box or a window that no longer exists gives an all-zero rectangle.
RECT part_rect(const Chooser& c, ChooserPart part)
{
  if (part == ChooserPart::READ_ONLY && !read_only_shown(c))
    return {};
  const Window* w = window_get(c.window);
  if (!w)
    return {};
  const RECT client = client_rect_screen(*w);
  return rect_offset(client_local(part), client.left, client.top);
}

ItemList file_list(const Chooser& c) { return {part_rect(c, ChooserPart::FILES), static_cast<int>(c.files.size())}; }
ItemList tree_list(const Chooser& c) { return {part_rect(c, ChooserPart::FOLDERS), static_cast<int>(c.tree.size())}; }

// The drives field is no ChooserPart: it is placed 162 to the right of the types field, level with
// the tree, and takes neither focus nor clicks. It only shows the current drive.
RECT drives_rect(const Chooser& c)
{
  const RECT types = part_rect(c, ChooserPart::TYPES);
  return {types.left + TREE_LEFT - MARGIN, types.top, types.left + TREE_LEFT - MARGIN + TREE_WIDTH, types.bottom};
}

POINT label_at(const RECT& field) { return {field.left, field.top - LABEL_HEIGHT + 1}; }

// Centres a line of text in the field's height: with a height of 21 and a line of 13 it starts 4
// below the top.
POINT text_in(const RECT& field) { return {field.left + 4, field.top + (rect_height(field) - overlay::line_height()) / 2}; }

// The end of a text that fits the width, "..." in front of what is left out.
std::string tail_fitting(const std::string& text, int width)
{
  if (overlay::text_width(text) <= width)
    return text;
  // Drops one more character from the front on each turn, so the first tail that fits is the
  // longest: "C:\GAMES\SAVED" may end as "...\SAVED".
  for (size_t start = 1; start < text.size(); ++start) {
    const std::string tail = "..." + text.substr(start);
    if (overlay::text_width(tail) <= width)
      return tail;
  }
  return "...";
}

// Each fill covers part of the one before: the tab, then the body in the edge colour, then the
// face inset by 1, which leaves the outline.
void paint_folder_icon(POINT at, bool open)
{
  const COLORREF edge = RGB(128, 128, 0);
  const COLORREF face = open ? RGB(255, 255, 255) : RGB(255, 255, 0);
  overlay::fill({at.x, at.y + 1, at.x + 6, at.y + 3}, edge);
  overlay::fill({at.x, at.y + 3, at.x + 13, at.y + 11}, edge);
  overlay::fill({at.x + 1, at.y + 4, at.x + 12, at.y + 10}, face);
}

void paint_file_icon(POINT at)
{
  overlay::fill({at.x + 1, at.y, at.x + 10, at.y + 12}, RGB(0, 0, 0));
  overlay::fill({at.x + 2, at.y + 1, at.x + 9, at.y + 11}, RGB(255, 255, 255));
}

// How far a name wider than its field is shifted left so that the caret stays inside it, as an
// edit box that scrolls sideways shows the end of a long path.
LONG name_scroll(const Chooser& c, const RECT& field)
{
  // The room runs from the text's start to 3 short of the right edge, 143 in a field 150 wide.
  // With 200 of text before the caret the name shifts left by 57; with 143 or less it stays put.
  const LONG room = field.right - 3 - text_in(field).x;
  return std::max<LONG>(0, overlay::text_width(c.name.substr(0, c.caret)) - room);
}

// Where the name's text starts on the screen.
POINT name_text_at(const Chooser& c)
{
  const RECT r = part_rect(c, ChooserPart::NAME);
  const POINT at = text_in(r);
  return {at.x - name_scroll(c, r), at.y};
}

void paint_name_field(const Chooser& c, bool focused)
{
  const RECT r = part_rect(c, ChooserPart::NAME);
  const POINT at = name_text_at(c);
  paint_sunken_field(r);
  // The scrolled text may start left of the field, so it is clipped to the inside of the sunken
  // edge.
  overlay::push_clip({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2});
  overlay::text(at, c.name, COLOUR_TEXT);
  if (focused) {
    // The text's start is already scrolled, so adding the width up to the caret puts the line
    // inside the field.
    const LONG x = at.x + overlay::text_width(c.name.substr(0, c.caret));
    overlay::line({x, at.y}, {x, at.y + overlay::line_height() - 1}, COLOUR_TEXT);
  }
  overlay::pop_clip();
}

void paint_drop_box(const RECT& r, const std::string& text, bool focused)
{
  paint_sunken_field(r);
  const RECT arrow{r.right - 2 - 16, r.top + 2, r.right - 2, r.bottom - 2};
  paint_raised_edge(arrow, true);
  overlay::triangle_down({arrow.left + 4, arrow.top + 7, arrow.right - 4, arrow.bottom - 6}, COLOUR_TEXT);
  // The face ends short of the arrow, so neither the selection colour nor a long text runs into
  // it.
  const RECT face{r.left + 3, r.top + 3, arrow.left - 1, r.bottom - 3};
  if (focused) {
    overlay::fill(face, COLOUR_SELECTION);
    paint_focus_frame(face, COLOUR_SELECTION_TEXT);
  }
  overlay::push_clip(face);
  overlay::text(text_in(r), text, focused ? COLOUR_SELECTION_TEXT : COLOUR_TEXT);
  overlay::pop_clip();
}

// The box is a square of 13 at the left of the part, but a click anywhere in the part's rectangle
// counts, label included.
void paint_check_box(const Chooser& c, bool focused)
{
  const RECT r = part_rect(c, ChooserPart::READ_ONLY);
  const RECT box{r.left, r.top + 2, r.left + 13, r.top + 15};
  paint_sunken_field(box);
  if (c.read_only)
    overlay::check_mark({box.left + 2, box.top + 2, box.right - 2, box.bottom - 2}, COLOUR_TEXT);
  const POINT at{box.right + 5, r.top + 2};
  paint_mnemonic_text(at, "&Read only", COLOUR_TEXT);
  if (focused)
    paint_focus_frame({at.x - 2, at.y - 1, at.x + mnemonic_text_width("&Read only") + 2, at.y + overlay::line_height() + 1},
                      COLOUR_TEXT);
}

void paint_lists(const Chooser& c, HWND focus)
{
  // A list is painted as active only while the chooser's window itself has the keyboard focus; the
  // chooser's own focus part is kept meanwhile.
  const bool active = focus == c.window;
  item_list_paint(file_list(c), c.file_place, active && c.focus == ChooserPart::FILES,
                  [&](int i, const RECT& row, COLORREF colour) {
                    paint_file_icon({row.left + 2, row.top + 1});
                    overlay::text({row.left + 2 + ICON_WIDTH, row.top + 1}, c.files[static_cast<size_t>(i)], colour);
                  });
  item_list_paint(tree_list(c), c.tree_place, active && c.focus == ChooserPart::FOLDERS,
                  [&](int i, const RECT& row, COLORREF colour) {
                    const FolderLine& line = c.tree[static_cast<size_t>(i)];
                    const LONG x = row.left + 2 + line.depth * INDENT;
                    // Lines up to tree_current are the folder and its ancestors and get the open
                    // icon; the sub-folders after them get the closed one.
                    paint_folder_icon({x, row.top + 1}, i <= c.tree_current);
                    overlay::text({x + ICON_WIDTH, row.top + 1}, line.name, colour);
                  });
}

// Moves the focus along the tab order, past the read-only box when it is hidden.
void move_focus(Chooser& c, int step)
{
  const int n = static_cast<int>(std::size(FOCUS_ORDER));
  int at = static_cast<int>(std::find(std::begin(FOCUS_ORDER), std::end(FOCUS_ORDER), c.focus) - std::begin(FOCUS_ORDER));
  do {
    // Adding n before the second remainder keeps the index from going negative: from the name
    // field at 0, a step of -1 gives 6, the Cancel button. The loop steps again when it lands on a
    // hidden read-only box.
    at = ((at + step) % n + n) % n;
  } while (FOCUS_ORDER[at] == ChooserPart::READ_ONLY && !read_only_shown(c));
  c.focus = FOCUS_ORDER[at];
  if (c.focus == ChooserPart::NAME)
    c.caret = c.name.size();
}

// Copies the selected file into the name field, since OK goes by the field's text and not by the
// list. A negative selection leaves the name as typed.
void take_file(Chooser& c)
{
  if (c.file_place.selected >= 0) {
    c.name = c.files[static_cast<size_t>(c.file_place.selected)];
    c.caret = c.name.size();
  }
}

// The folder of a tree line: its ancestors' names joined.
std::string folder_of_line(const Chooser& c, int index)
{
  std::string folder;
  int depth = c.tree[static_cast<size_t>(index)].depth;
  std::vector<std::string> parts{c.tree[static_cast<size_t>(index)].name};
  for (int i = index - 1; i >= 0 && depth > 0; --i) {
    if (c.tree[static_cast<size_t>(i)].depth < depth) {
      depth = c.tree[static_cast<size_t>(i)].depth;
      parts.push_back(c.tree[static_cast<size_t>(i)].name);
    }
  }
  // Joined from the root down, with a backslash only where the text so far does not end in one:
  // "C:\GAMES\NEW", without a double one after the root.
  for (auto it = parts.rbegin(); it != parts.rend(); ++it)
    folder += folder.empty() || folder.back() == '\\' ? *it : "\\" + *it;
  return folder;
}

// The path is built as a text of its own before the folder is entered, as entering it lists the
// tree afresh.
void open_tree_line(Chooser& c)
{
  if (c.tree_place.selected >= 0)
    chooser_enter_folder(c, folder_of_line(c, c.tree_place.selected));
}

// Steps round the filters in a circle: of three, a step of -1 from 0 gives 2. At least one filter
// must exist, since their number is the divisor.
void next_filter(Chooser& c, int step)
{
  const int n = static_cast<int>(c.filters.size());
  c.filter = ((c.filter + step) % n + n) % n;
  // A typed pattern takes the place of the filter's, so it has to go before the folder is listed
  // again or the new filter would have no effect.
  c.typed_patterns.clear();
  chooser_enter_folder(c, c.folder);
}

// What a click or the space bar does to a part. The name field and the two lists fall to the
// default, so space does nothing in a list.
void press(Chooser& c, ChooserPart part)
{
  switch (part) {
  case ChooserPart::OK: chooser_accept(c); break;
  case ChooserPart::CANCEL: chooser_end(c, FALSE); break;
  case ChooserPart::READ_ONLY: c.read_only = !c.read_only; break;
  case ChooserPart::TYPES: next_filter(c, 1); break;
  default: break;
  }
}

// The caret is an index from 0 to the name's length, and every case keeps it in that range; the
// erasing and inserting code relies on this.
void name_key(Chooser& c, WPARAM key)
{
  switch (key) {
  case VK_LEFT: c.caret -= c.caret > 0 ? 1 : 0; break;
  case VK_RIGHT: c.caret += c.caret < c.name.size() ? 1 : 0; break;
  case VK_HOME: c.caret = 0; break;
  case VK_END: c.caret = c.name.size(); break;
  case VK_DELETE:
    if (c.caret < c.name.size())
      c.name.erase(c.caret, 1);
    break;
  case VK_BACK:
    // The caret steps back first, then the character there goes: at 3 in "ABCD" this removes C and
    // leaves the caret at 2.
    if (c.caret > 0)
      c.name.erase(--c.caret, 1);
    break;
  default: break;
  }
}

// Tab, Escape and Enter are handled before the focus is looked at, so they work the same from
// nearly every part; Enter differs only on Cancel and in the folder tree.
void key_down(Chooser& c, WPARAM key)
{
  if (key == VK_TAB) {
    move_focus(c, GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
  } else if (key == VK_ESCAPE) {
    chooser_end(c, FALSE);
  } else if (key == VK_RETURN) {
    if (c.focus == ChooserPart::CANCEL)
      chooser_end(c, FALSE);
    else if (c.focus == ChooserPart::FOLDERS)
      open_tree_line(c);
    else
      chooser_accept(c);
  } else if (key == VK_SPACE && c.focus != ChooserPart::NAME) {
    // In the name field space is a character to insert, which arrives through typed instead.
    press(c, c.focus);
  } else if (c.focus == ChooserPart::NAME) {
    name_key(c, key);
  } else if (c.focus == ChooserPart::FILES) {
    // Moving through the files fills in the name as well, so that Enter accepts the file just
    // reached.
    if (item_list_key(file_list(c), c.file_place, key))
      take_file(c);
  } else if (c.focus == ChooserPart::FOLDERS) {
    // Moving through the tree only selects; a folder is entered by Enter or a double click.
    item_list_key(tree_list(c), c.tree_place, key);
  } else if (c.focus == ChooserPart::TYPES && (key == VK_UP || key == VK_DOWN)) {
    next_filter(c, key == VK_UP ? -1 : 1);
  }
}

void typed(Chooser& c, WPARAM ch)
{
  // Backspace, Tab, Enter and Escape also arrive as characters below 32 after key_down has acted
  // on them. Codes above 255 do not fit the name's single bytes.
  if (c.focus != ChooserPart::NAME || ch < 32 || ch == 127 || ch > 255)
    return;
  // The caret moves past the new character, so typing goes on behind it.
  c.name.insert(c.caret++, 1, static_cast<char>(ch));
}

// Alt and the underlined letter of a label.
void mnemonic(Chooser& c, WPARAM ch)
{
  switch (ch) {
  case 'n': case 'N': c.focus = ChooserPart::NAME; c.caret = c.name.size(); break;
  // F goes to the folders, as the underlined letters in chooser_paint have it. A letter changed
  // there must be changed here too.
  case 'f': case 'F': c.focus = ChooserPart::FOLDERS; break;
  case 't': case 'T': c.focus = ChooserPart::TYPES; break;
  case 'r': case 'R':
    if (read_only_shown(c)) {
      // Unlike the other letters, this one changes the setting as well as moving the focus.
      c.focus = ChooserPart::READ_ONLY;
      c.read_only = !c.read_only;
    }
    break;
  default: break;
  }
}

ChooserPart part_at(const Chooser& c, POINT p)
{
  for (ChooserPart part : FOCUS_ORDER) {
    if (rect_contains(part_rect(c, part), p))
      return part;
  }
  return ChooserPart::NONE;
}

// The focus moves as soon as the mouse goes down. Fields and lists act at once too, while the
// buttons, the types box and the read-only box wait for button_up.
void button_down(Chooser& c, POINT p, bool twice)
{
  const ChooserPart part = part_at(c, p);
  if (part == ChooserPart::NONE)
    return;
  c.focus = part;
  if (part == ChooserPart::NAME) {
    // Taken before the caret changes: the scroll depends on the caret, and the click refers to the
    // text as it was shown.
    const LONG left = name_text_at(c).x;
    c.caret = c.name.size();
    for (size_t i = 0; i < c.name.size(); ++i) {
      // The caret goes before the first character whose right edge lies beyond the click. With
      // characters 8 wide from 12, a click at 30 passes the edges 20 and 28 and stops at 36, so
      // the caret is 2. A click past the text leaves it at the end.
      if (left + overlay::text_width(c.name.substr(0, i + 1)) > p.x) {
        c.caret = i;
        break;
      }
    }
  } else if (part == ChooserPart::FILES) {
    // A negative result means that no row was hit, and a double click there must not accept
    // whatever name is in the field.
    if (item_list_click(file_list(c), c.file_place, p) >= 0) {
      take_file(c);
      if (twice)
        chooser_accept(c);
    }
  } else if (part == ChooserPart::FOLDERS) {
    // A single click only selects the folder; the second one enters it.
    if (item_list_click(tree_list(c), c.tree_place, p) >= 0 && twice)
      open_tree_line(c);
  } else {
    c.pressed = part;
    // With the mouse captured, the release arrives here even when it happens outside the window,
    // so pressed does not stay set.
    SetCapture(c.window);
  }
}

void button_up(Chooser& c, POINT p)
{
  const ChooserPart pressed = c.pressed;
  if (pressed == ChooserPart::NONE)
    return;
  // Cleared before the action runs, as that may end the chooser.
  c.pressed = ChooserPart::NONE;
  ReleaseCapture();
  // Sliding off the part before letting go cancels the press.
  if (part_at(c, p) == pressed)
    press(c, pressed);
}

POINT screen_point(HWND hwnd, LPARAM lParam)
{
  // The coordinates are read as signed: while the mouse is captured, a point left of or above the
  // client area is negative.
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(hwnd, &p);
  return p;
}

} // namespace

// The right and bottom edges of the layout plus the margin, 425 by 236 with the values above.
SIZE chooser_client_size() { return {BUTTON_LEFT + BUTTON_WIDTH + MARGIN, LOWER_TOP + LABEL_HEIGHT + FIELD_HEIGHT + MARGIN + 2}; }

void chooser_paint(HWND hwnd)
{
  const Chooser* found = chooser_of(hwnd);
  const Window* w = window_get(hwnd);
  // Nothing is painted for a window without a registered chooser.
  if (!found || !w)
    return;
  const Chooser& c = *found;
  const HWND focus = GetFocus();
  // The caret and focus marks show only while this window has the keyboard focus.
  const bool active = focus == c.window;
  overlay::fill(client_rect_screen(*w), COLOUR_FACE);

  paint_mnemonic_text(label_at(part_rect(c, ChooserPart::NAME)), "File &name:", COLOUR_TEXT);
  paint_name_field(c, active && c.focus == ChooserPart::NAME);
  // The tree's label stands level with the name's, the folder's path above the tree.
  const RECT tree = part_rect(c, ChooserPart::FOLDERS);
  const RECT name = part_rect(c, ChooserPart::NAME);
  paint_mnemonic_text({tree.left, label_at(name).y}, "&Folders:", COLOUR_TEXT);
  overlay::text({tree.left, text_in(name).y}, tail_fitting(c.folder, TREE_WIDTH), COLOUR_TEXT);
  paint_lists(c, focus);

  const RECT types = part_rect(c, ChooserPart::TYPES);
  paint_mnemonic_text(label_at(types), "List files of &type:", COLOUR_TEXT);
  paint_drop_box(types, c.filters[static_cast<size_t>(c.filter)].description, active && c.focus == ChooserPart::TYPES);
  const RECT drives = drives_rect(c);
  paint_mnemonic_text(label_at(drives), "Drives:", COLOUR_TEXT);
  // The first two characters of the folder, such as "C:".
  paint_drop_box(drives, c.folder.substr(0, 2), false);

  paint_push_button(part_rect(c, ChooserPart::OK), "OK", active && c.focus != ChooserPart::CANCEL,
                    c.pressed == ChooserPart::OK);
  paint_push_button(part_rect(c, ChooserPart::CANCEL), "Cancel", active && c.focus == ChooserPart::CANCEL,
                    c.pressed == ChooserPart::CANCEL);
  if (read_only_shown(c))
    paint_check_box(c, active && c.focus == ChooserPart::READ_ONLY);
}

// Messages for a window that is not registered, as before chooser_register or after
// chooser_unregister, get the default handling. Each message handled here asks for a new picture
// and returns 0.
LRESULT chooser_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  Chooser* c = chooser_of(hwnd);
  if (!c)
    return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
  case WM_KEYDOWN: key_down(*c, wParam); break;
  case WM_CHAR: typed(*c, wParam); break;
  case WM_SYSCHAR: mnemonic(*c, wParam); break;
  case WM_LBUTTONDOWN: button_down(*c, screen_point(hwnd, lParam), false); break;
  case WM_LBUTTONDBLCLK: button_down(*c, screen_point(hwnd, lParam), true); break;
  case WM_LBUTTONUP: button_up(*c, screen_point(hwnd, lParam)); break;
  case WM_CLOSE: chooser_end(*c, FALSE); break;
  // Nothing changes in the record, but the focus marks depend on GetFocus, so the window has to be
  // shown again.
  case WM_SETFOCUS:
  case WM_KILLFOCUS: break;
  default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
  host_request_present();
  return 0;
}

const Chooser* chooser_open() { return open_choosers.empty() ? nullptr : open_choosers.back(); }

// For the two lists index picks a row, placed by the list's current ListPlace; for the other parts
// it is ignored.
RECT chooser_part_rect(ChooserPart part, int index)
{
  const Chooser* c = chooser_open();
  if (!c)
    return {};
  if (part == ChooserPart::FILES)
    return item_list_row_rect(file_list(*c), c->file_place, index);
  if (part == ChooserPart::FOLDERS)
    return item_list_row_rect(tree_list(*c), c->tree_place, index);
  return part_rect(*c, part);
}

void chooser_register(Chooser* c) { open_choosers.push_back(c); }
// Removes the pointer wherever it stands, so choosers need not close in the reverse of the order
// they opened.
void chooser_unregister(Chooser* c) { std::erase(open_choosers, c); }

} // namespace win::detail
