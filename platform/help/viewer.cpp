// The help viewer's window: the contents page with its search, the topic pages, keys and clicks.
#include <algorithm>
#include <cstdint>

#include "platform/help/viewer_impl.h"
#include "platform/host/host.h"
#include "platform/host/overlay.h"
#include "platform/rect.h"
#include "platform/user/button_paint_impl.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/system_colours.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

constexpr int MARGIN = 8;
constexpr int CLIENT_WIDTH = 460;
constexpr int CLIENT_HEIGHT = 380;
constexpr int BUTTON_WIDTH = 75;
constexpr int BUTTON_HEIGHT = 23;
constexpr int FIELD_HEIGHT = 21;
// 8 + 23 + 8 = 39: below the row of buttons.
constexpr int PAGE_TOP = MARGIN + BUTTON_HEIGHT + 8;
constexpr int PADDING = 6;
constexpr int INDENT = 16;
constexpr COLORREF LINK_COLOUR = RGB(0, 128, 0);
constexpr COLORREF TITLE_COLOUR = RGB(0, 0, 128);

// Null when no viewer is open or the window is another one, so both viewer_paint and viewer_proc
// test the result before using it.
HelpViewer* viewer_of(HWND hwnd)
{
  HelpViewer* v = help_viewer_open();
  return v && v->window == hwnd ? v : nullptr;
}

RECT client_of(const HelpViewer& v)
{
  const Window* w = window_get(v.window);
  return w ? client_rect_screen(*w) : RECT{};
}

// Places are relative to the client area; part_rect moves them to the screen. With the finder and
// a line height of 16, the search field spans 59 to 80 and the list starts at 86.
RECT local_rect(const HelpViewer& v, ViewerPart part)
{
  const LONG field_top = PAGE_TOP + overlay::line_height() + 4;
  const LONG list_top = v.finder ? field_top + FIELD_HEIGHT + 6 : PAGE_TOP;
  switch (part) {
  case ViewerPart::CONTENTS: return {MARGIN, MARGIN, MARGIN + BUTTON_WIDTH, MARGIN + BUTTON_HEIGHT};
  case ViewerPart::BACK:
    return {MARGIN + BUTTON_WIDTH + 6, MARGIN, MARGIN + 2 * BUTTON_WIDTH + 6, MARGIN + BUTTON_HEIGHT};
  case ViewerPart::SEARCH: return {MARGIN, field_top, CLIENT_WIDTH - MARGIN, field_top + FIELD_HEIGHT};
  case ViewerPart::LIST: return {MARGIN, list_top, CLIENT_WIDTH - MARGIN, CLIENT_HEIGHT - MARGIN};
  case ViewerPart::TEXT:
    return {MARGIN, PAGE_TOP + overlay::line_height() + 8, CLIENT_WIDTH - MARGIN, CLIENT_HEIGHT - MARGIN};
  case ViewerPart::LINK: break;
  }
  return {};
}

bool part_shown(const HelpViewer& v, ViewerPart part)
{
  switch (part) {
  case ViewerPart::SEARCH: return v.topic < 0 && v.finder;
  case ViewerPart::LIST: return v.topic < 0;
  case ViewerPart::TEXT:
  case ViewerPart::LINK: return v.topic >= 0;
  default: return true;
  }
}

// A part that the current page lacks gets an empty rectangle, so button_down can test the parts
// without asking which page is shown.
RECT part_rect(const HelpViewer& v, ViewerPart part)
{
  if (!part_shown(v, part))
    return {};
  const RECT client = client_of(v);
  return rect_offset(local_rect(v, part), client.left, client.top);
}

ItemList page_list(const HelpViewer& v)
{
  return {part_rect(v, ViewerPart::LIST), static_cast<int>(viewer_rows(v).size())};
}

// A search of blanks alone counts as searching too; it finds no topics, so the list is then empty.
bool searching(const HelpViewer& v) { return v.finder && !v.search.empty(); }

// The text's width inside the field's frame, less the bar that a long text brings.
int text_width(const HelpViewer& v)
{
  // 444 for the part, less 4, 16 and 12, leaves 412. viewer_layout breaks its lines at this width.
  return static_cast<int>(rect_width(local_rect(v, ViewerPart::TEXT))) - 4 - 16 - 2 * PADDING;
}

// Pieces are in line order, so the last one holds the highest line. The blank line that the layout
// adds after the last paragraph is not counted.
int line_count(const std::vector<TextPiece>& pieces) { return pieces.empty() ? 0 : pieces.back().line + 1; }

ItemList text_list(const HelpViewer& v, const std::vector<TextPiece>& pieces)
{
  return {part_rect(v, ViewerPart::TEXT), line_count(pieces)};
}

// Counts links, not pieces: a link broken over two lines has two pieces with one number.
int link_count(const std::vector<TextPiece>& pieces)
{
  int count = 0;
  for (const TextPiece& p : pieces)
    count = std::max(count, p.link + 1);
  return count;
}

// Empty when the piece's line is scrolled out of view. The row comes from the same list geometry
// that paints the text, so clicks and drawing agree.
RECT piece_rect(const HelpViewer& v, const std::vector<TextPiece>& pieces, const TextPiece& p)
{
  const RECT row = item_list_row_rect(text_list(v, pieces), {-1, v.scroll}, p.line);
  if (rect_empty(row))
    return {};
  const LONG x = row.left + PADDING + p.x;
  return {x, row.top + 1, x + overlay::text_width(p.text), row.top + 1 + overlay::line_height()};
}

// Scrolls to a first shown line, kept within the text.
void scroll_to(HelpViewer& v, int line)
{
  // The text borrows the list's scrolling: a place without a selected row carries just the first
  // shown line. Callers may pass a line before the start or past the end.
  const std::vector<TextPiece> pieces = viewer_layout(v);
  ListPlace place{-1, line};
  item_list_reveal(text_list(v, pieces), place);
  v.scroll = place.top;
}

// Scrolls so that the focused link shows.
void reveal_link(HelpViewer& v)
{
  const std::vector<TextPiece> pieces = viewer_layout(v);
  for (const TextPiece& p : pieces) {
    if (p.link == v.focused_link) {
      // The first piece's line stands in for the selected row, so a link broken over lines is
      // revealed by its beginning.
      ListPlace place{p.line, v.scroll};
      item_list_reveal(text_list(v, pieces), place);
      v.scroll = place.top;
      return;
    }
  }
}

// The topic of the link with this number.
int link_target(const HelpViewer& v, int link)
{
  // Counts link runs in the same order as viewer_layout numbers them; the two must stay in step or
  // a click would open another link's topic. n grows only on runs with a link, because the test
  // before it stops the others.
  int n = 0;
  for (const auto& paragraph : v.file.topics[static_cast<size_t>(v.topic)].paragraphs) {
    for (const HelpRun& run : paragraph) {
      if (!run.link.empty() && n++ == link)
        return help_topic_index(v.file, run.link);
    }
  }
  return -1;
}

// The topic that a row of the contents page stands for, or -1 (a heading).
int row_topic(const HelpViewer& v, int row)
{
  if (row < 0)
    return -1;
  // While searching, a row indexes v.found, which already holds topic numbers. Otherwise it
  // indexes the contents list, where a heading's empty topic name finds nothing.
  if (searching(v))
    return row < static_cast<int>(v.found.size()) ? v.found[static_cast<size_t>(row)] : -1;
  if (row >= static_cast<int>(v.file.contents.size()))
    return -1;
  return help_topic_index(v.file, v.file.contents[static_cast<size_t>(row)].topic);
}

void open_row(HelpViewer& v)
{
  if (const int topic = row_topic(v, v.list_place.selected); topic >= 0)
    viewer_show_page(v, topic);
}

void go_back(HelpViewer& v)
{
  if (v.history.empty())
    return;
  // With history {-1, 2} and topic 5 shown, 2 is taken off, viewer_show_page adds 5, and the last
  // pop removes it, leaving {-1}.
  const int page = v.history.back();
  v.history.pop_back();
  viewer_show_page(v, page);
  v.history.pop_back(); // the page just left is not one to go back to
}

// Must follow each change of v.search, since the selected row refers to either v.found or the
// contents list. The first hit is selected at once, so Return in the search field can open it;
// with no hits nothing is selected.
void update_search(HelpViewer& v)
{
  v.found = help_search(v.file, v.search);
  v.list_place = {searching(v) && !v.found.empty() ? 0 : -1, 0};
  if (!searching(v))
    v.list_place.selected = 0;
}

// The parts that Tab visits on the page, in order.
std::vector<ViewerPart> tab_order(const HelpViewer& v)
{
  if (v.topic >= 0)
    return {ViewerPart::TEXT, ViewerPart::CONTENTS, ViewerPart::BACK};
  if (v.finder)
    return {ViewerPart::SEARCH, ViewerPart::LIST, ViewerPart::CONTENTS, ViewerPart::BACK};
  return {ViewerPart::LIST, ViewerPart::CONTENTS, ViewerPart::BACK};
}

// Tab: through the links of a topic one by one, then the buttons.
void tab(HelpViewer& v, int step)
{
  // A topic opens with focused_link at -1, so the first Tab goes to link 0. A step before the
  // first link or past the last one falls through to the next part.
  if (v.topic >= 0 && v.focus == ViewerPart::TEXT) {
    const int links = link_count(viewer_layout(v));
    const int next = v.focused_link + step;
    if (next >= 0 && next < links) {
      v.focused_link = next;
      reveal_link(v);
      return;
    }
  }
  const std::vector<ViewerPart> order = tab_order(v);
  const int n = static_cast<int>(order.size());
  const int at = static_cast<int>(std::find(order.begin(), order.end(), v.focus) - order.begin());
  // Adding n before the second remainder keeps a backward step in range: from 0 with three parts,
  // -1 becomes 2, the Back button.
  v.focus = order[static_cast<size_t>(((at + step) % n + n) % n)];
  if (v.focus == ViewerPart::TEXT) {
    const int links = link_count(viewer_layout(v));
    // Going forward enters the text at its first link, going backward at its last: with three
    // links, 0 or 2.
    v.focused_link = links == 0 ? -1 : step > 0 ? 0 : links - 1;
    reveal_link(v);
  }
}

// Does nothing for other parts, so button_down can pass the search field as well.
void press(HelpViewer& v, ViewerPart part)
{
  if (part == ViewerPart::CONTENTS)
    viewer_show_page(v, -1);
  else if (part == ViewerPart::BACK)
    go_back(v);
}

void text_key(HelpViewer& v, WPARAM key)
{
  // One line less than a full view, so a line of the old view stays visible; at least 1, so the
  // key still moves in a very low view.
  const int page = std::max(1, item_list_rows_shown(text_list(v, viewer_layout(v))) - 1);
  switch (key) {
  case VK_UP: scroll_to(v, v.scroll - 1); break;
  case VK_DOWN: scroll_to(v, v.scroll + 1); break;
  case VK_PRIOR: scroll_to(v, v.scroll - page); break;
  case VK_NEXT: scroll_to(v, v.scroll + page); break;
  case VK_HOME: scroll_to(v, 0); break;
  // A line far past the end, left to scroll_to to bring back within the text.
  case VK_END: scroll_to(v, INT32_MAX / 2); break;
  case VK_RETURN:
    if (const int topic = v.focused_link >= 0 ? link_target(v, v.focused_link) : -1; topic >= 0)
      viewer_show_page(v, topic);
    break;
  default: break;
  }
}

void key_down(HelpViewer& v, WPARAM key)
{
  if (key == VK_ESCAPE) {
    // Neither this function nor viewer_proc touches v after viewer_close; keep it so, as the
    // viewer is ended there.
    viewer_close();
  } else if (key == VK_TAB) {
    // The order of these tests matters. Backspace goes back except in the search field, where it
    // deletes, and the buttons take Return and Space before the other parts see their keys.
    tab(v, GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
  } else if (key == VK_BACK && v.focus != ViewerPart::SEARCH) {
    go_back(v);
  } else if ((key == VK_RETURN || key == VK_SPACE) && (v.focus == ViewerPart::CONTENTS || v.focus == ViewerPart::BACK)) {
    press(v, v.focus);
  } else if (v.focus == ViewerPart::TEXT) {
    text_key(v, key);
  } else if (v.focus == ViewerPart::SEARCH) {
    if (key == VK_BACK && !v.search.empty()) {
      // typed() adds one byte per character, so removing one byte removes one character.
      v.search.pop_back();
      update_search(v);
    } else if (key == VK_DOWN) {
      v.focus = ViewerPart::LIST;
    } else if (key == VK_RETURN) {
      open_row(v);
    }
  } else if (v.focus == ViewerPart::LIST) {
    if (key == VK_RETURN)
      open_row(v);
    else
      item_list_key(page_list(v), v.list_place, key);
  }
}

void typed(HelpViewer& v, WPARAM ch)
{
  // Backspace, Tab and Return also arrive as WM_CHAR, with codes below 32. key_down has dealt with
  // them, and here they would end up in the search text.
  if (v.focus != ViewerPart::SEARCH || ch < 32 || ch == 127 || ch > 255)
    return;
  v.search += static_cast<char>(ch);
  update_search(v);
}

void button_down(HelpViewer& v, POINT p, bool twice)
{
  for (const ViewerPart part : {ViewerPart::CONTENTS, ViewerPart::BACK, ViewerPart::SEARCH}) {
    if (rect_contains(part_rect(v, part), p)) {
      // Set before press, because showing a page moves the focus on. When Back has no page to
      // return to, the focus stays on the button.
      v.focus = part;
      press(v, part);
      return;
    }
  }
  if (rect_contains(part_rect(v, ViewerPart::LIST), p)) {
    v.focus = ViewerPart::LIST;
    // A single click selects the row; a double click on it opens its topic.
    if (item_list_click(page_list(v), v.list_place, p) >= 0 && twice)
      open_row(v);
    return;
  }
  if (!rect_contains(part_rect(v, ViewerPart::TEXT), p))
    return;
  v.focus = ViewerPart::TEXT;
  const std::vector<TextPiece> pieces = viewer_layout(v);
  for (const TextPiece& piece : pieces) {
    if (piece.link >= 0 && rect_contains(piece_rect(v, pieces, piece), p)) {
      // Returns right after the page changes: the pieces belong to the old topic.
      if (const int topic = link_target(v, piece.link); topic >= 0)
        viewer_show_page(v, topic);
      return;
    }
  }
  // Elsewhere only the bar does something: it scrolls.
  ListPlace place{-1, v.scroll};
  // The click works on a temporary place, and just its top is kept, since text lines cannot be
  // selected.
  item_list_click(text_list(v, pieces), place, p);
  v.scroll = place.top;
}

void paint_contents(const HelpViewer& v, bool focused)
{
  const RECT client = client_of(v);
  const char* heading = searching(v) ? "Topics found:" : v.finder ? "Contents. Type words to find the topics that hold them:" : "Contents";
  overlay::text({client.left + MARGIN, client.top + PAGE_TOP}, heading, TITLE_COLOUR);
  if (v.finder) {
    const RECT field = part_rect(v, ViewerPart::SEARCH);
    paint_sunken_field(field);
    const POINT at{field.left + 4, field.top + (rect_height(field) - overlay::line_height()) / 2};
    overlay::text(at, v.search, COLOUR_TEXT);
    if (focused && v.focus == ViewerPart::SEARCH) {
      // The caret stands at the end of the text, the one place where typing and Backspace act.
      const LONG x = at.x + overlay::text_width(v.search);
      overlay::line({x, at.y}, {x, at.y + overlay::line_height() - 1}, COLOUR_TEXT);
    }
  }
  const std::vector<std::string> rows = viewer_rows(v);
  item_list_paint(page_list(v), v.list_place, focused && v.focus == ViewerPart::LIST, [&](int i, const RECT& row, COLORREF colour) {
    // While searching, i counts found topics and not contents entries, so contents[i] would be the
    // wrong entry or out of range. Hence the test before each access.
    const int depth = searching(v) ? 0 : v.file.contents[static_cast<size_t>(i)].depth;
    const bool book = !searching(v) && v.file.contents[static_cast<size_t>(i)].topic.empty();
    const LONG x = row.left + 4 + depth * INDENT;
    // A closed book for a heading, a page for a topic.
    overlay::fill({x, row.top + 2, x + 10, row.top + 13}, book ? RGB(128, 0, 0) : RGB(0, 0, 0));
    // Filling one pixel further in leaves the first colour as a border.
    overlay::fill({x + 1, row.top + 3, x + 9, row.top + 12}, book ? RGB(192, 64, 64) : RGB(255, 255, 255));
    overlay::text({x + 15, row.top + 1}, rows[static_cast<size_t>(i)], colour);
  });
}

void paint_topic(const HelpViewer& v, bool focused)
{
  const RECT client = client_of(v);
  const HelpTopic& topic = v.file.topics[static_cast<size_t>(v.topic)];
  overlay::text({client.left + MARGIN, client.top + PAGE_TOP}, topic.title, TITLE_COLOUR);
  const std::vector<TextPiece> pieces = viewer_layout(v);
  // Called for a line of text at a time, it draws the pieces that lie on it; the blank lines
  // between paragraphs have none.
  item_list_paint(text_list(v, pieces), {-1, v.scroll}, false, [&](int line, const RECT&, COLORREF) {
    for (const TextPiece& piece : pieces) {
      if (piece.line != line)
        continue;
      const RECT r = piece_rect(v, pieces, piece);
      const COLORREF colour = piece.link >= 0 ? LINK_COLOUR : COLOUR_TEXT;
      overlay::text({r.left, r.top}, piece.text, colour);
      if (piece.link >= 0)
        overlay::line({r.left, r.top + overlay::baseline() + 1}, {r.right - 1, r.top + overlay::baseline() + 1}, colour);
      // A focused link that runs over two lines gets a frame around each piece.
      if (piece.link >= 0 && piece.link == v.focused_link && focused && v.focus == ViewerPart::TEXT)
        paint_focus_frame({r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, COLOUR_TEXT);
    }
  });
}

// Mouse messages give client coordinates, while part_rect and piece_rect work in screen
// coordinates.
POINT screen_point(HWND hwnd, LPARAM lParam)
{
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(hwnd, &p);
  return p;
}

} // namespace

SIZE viewer_client_size() { return {CLIENT_WIDTH, CLIENT_HEIGHT}; }

// Row i matches v.found[i] while searching and contents[i] otherwise. row_topic and paint_contents
// rely on that order.
std::vector<std::string> viewer_rows(const HelpViewer& v)
{
  std::vector<std::string> rows;
  if (searching(v)) {
    for (const int topic : v.found)
      rows.push_back(v.file.topics[static_cast<size_t>(topic)].title);
    return rows;
  }
  for (const HelpEntry& entry : v.file.contents) {
    // A heading has no topic name, so the lookup gives -1 and its own text is shown.
    const int topic = help_topic_index(v.file, entry.topic);
    rows.push_back(topic >= 0 ? v.file.topics[static_cast<size_t>(topic)].title : entry.heading);
  }
  return rows;
}

std::vector<TextPiece> viewer_layout(const HelpViewer& v)
{
  std::vector<TextPiece> pieces;
  if (v.topic < 0)
    return pieces;
  const int width = text_width(v);
  int line = 0;
  int links = 0;
  for (const auto& paragraph : v.file.topics[static_cast<size_t>(v.topic)].paragraphs) {
    LONG x = 0;
    bool after_blank = true; // lines break only at blanks, so no link loses the stop after it
    for (const HelpRun& run : paragraph) {
      // Numbered across the whole topic, as link_target counts them.
      const int link = run.link.empty() ? -1 : links++;
      // Word by word, each with the blanks after it; a word wider than the line stands alone.
      size_t at = 0;
      while (at < run.text.size()) {
        const size_t word_end = std::min(run.text.find(' ', at), run.text.size());
        const size_t end = std::min(run.text.find_first_not_of(' ', word_end), run.text.size());
        const std::string word = run.text.substr(at, end - at);
        const std::string bare = run.text.substr(at, word_end - at);
        // The width is compared without the blanks after the word. At x = 400 of 412, a word 24
        // wide starts a new line. At x = 0 it stays however wide it is, as a new line would not
        // help. Text joined to the word before it, such as a full stop after a link, stays on the
        // line too.
        if (x > 0 && after_blank && x + overlay::text_width(bare) > width) {
          x = 0;
          ++line;
        }
        // A run such as " and" after a link begins with a blank; at the start of a line it is
        // dropped, so the line is not indented.
        if (x == 0 && bare.empty()) {
          at = end;
          continue;
        }
        // Words of the same run on one line are gathered into one piece, so a link's underline and
        // focus frame run on across its blanks.
        if (!pieces.empty() && pieces.back().link == link && pieces.back().line == line && x > 0)
          pieces.back().text += word;
        else
          pieces.push_back({line, x, word, link});
        x += overlay::text_width(word);
        after_blank = word.back() == ' ';
        at = end;
      }
    }
    line += 2;
  }
  // Done last, since the blanks had to count in x while the words were placed. Underlines and
  // click areas now end at the last letter. For a piece of blanks alone, npos + 1 wraps to 0 and
  // the piece becomes empty.
  for (TextPiece& piece : pieces)
    piece.text.erase(piece.text.find_last_not_of(' ') + 1);
  return pieces;
}

// The index picks a row of the list or a link by number; other parts ignore it. A link broken over
// lines is given by its first piece.
RECT viewer_part_rect(const HelpViewer& v, ViewerPart part, int index)
{
  if (part == ViewerPart::LIST && part_shown(v, part))
    return item_list_row_rect(page_list(v), v.list_place, index);
  if (part != ViewerPart::LINK)
    return part_rect(v, part);
  if (!part_shown(v, part))
    return {};
  const std::vector<TextPiece> pieces = viewer_layout(v);
  for (const TextPiece& piece : pieces) {
    if (piece.link == index)
      return piece_rect(v, pieces, piece);
  }
  return {};
}

void viewer_show_page(HelpViewer& v, int topic)
{
  // Each call adds the page being left, which go_back has to undo.
  v.history.push_back(v.topic);
  v.topic = topic;
  v.scroll = 0;
  v.focused_link = -1;
  if (topic >= 0) {
    v.focus = ViewerPart::TEXT;
  } else {
    v.focus = v.finder ? ViewerPart::SEARCH : ViewerPart::LIST;
    // The contents page opens with an empty search, even when Back leads to it. Clearing comes
    // first because update_search reads the text.
    v.search.clear();
    update_search(v);
  }
}

void viewer_paint(HWND hwnd)
{
  const HelpViewer* v = viewer_of(hwnd);
  if (!v)
    return;
  const bool focused = GetFocus() == hwnd;
  // Goes first: the buttons and the page are drawn on top of it.
  overlay::fill(client_of(*v), COLOUR_FACE);
  paint_push_button(part_rect(*v, ViewerPart::CONTENTS), "&Contents", focused && v->focus == ViewerPart::CONTENTS, false);
  paint_push_button(part_rect(*v, ViewerPart::BACK), "&Back", focused && v->focus == ViewerPart::BACK, false);
  if (v->topic < 0)
    paint_contents(*v, focused);
  else
    paint_topic(*v, focused);
}

LRESULT viewer_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  HelpViewer* v = viewer_of(hwnd);
  // v was fetched before this call ends the viewer. WM_DESTROY then goes to the default branch,
  // which does not use v.
  if (message == WM_DESTROY)
    viewer_destroyed(hwnd);
  if (!v)
    return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
  case WM_KEYDOWN: key_down(*v, wParam); break;
  case WM_CHAR: typed(*v, wParam); break;
  // Alt with the letter underlined in a button's caption presses that button, wherever the focus
  // is.
  case WM_SYSCHAR:
    if (wParam == 'c' || wParam == 'C')
      press(*v, ViewerPart::CONTENTS);
    else if (wParam == 'b' || wParam == 'B')
      press(*v, ViewerPart::BACK);
    break;
  case WM_LBUTTONDOWN: button_down(*v, screen_point(hwnd, lParam), false); break;
  case WM_LBUTTONDBLCLK: button_down(*v, screen_point(hwnd, lParam), true); break;
  case WM_CLOSE: viewer_close(); break;
  case WM_ACTIVATE:
    // The viewer is drawn inside the program's window, above it: when the program's own window
    // is activated the viewer steps aside, as a help window goes behind it, until help is asked
    // for again.
    if (LOWORD(wParam) == WA_INACTIVE && lParam != 0 && top_level_of(reinterpret_cast<HWND>(lParam)) != hwnd)
      ShowWindow(hwnd, SW_HIDE);
    return DefWindowProc(hwnd, message, wParam, lParam);
  // The viewer's own focus part is kept. A new picture is all that is needed, as painting asks
  // GetFocus whether to show the focus.
  case WM_SETFOCUS:
  case WM_KILLFOCUS: break;
  default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
  // Messages handled above may have changed what is shown. Those passed to DefWindowProc return
  // without asking for a new picture.
  host_request_present();
  return 0;
}

} // namespace win::detail
