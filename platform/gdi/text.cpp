// Text into the screen: colours and modes of device contexts, TextOut, DrawText, measuring.
#include "platform/gdi/text.h"

#include <utility>
#include <algorithm>
#include <cstring>

#include "platform/gdi/display_impl.h"
#include "platform/gdi/font_impl.h"
#include "platform/gdi/gdi_impl.h"
#include "platform/rect.h"

namespace win::detail {
namespace {

std::string_view text_of(LPCSTR text, int count)
{
  if (!text)
    return {};
  // A count past the terminator is cut there, because strnlen stops at the first zero byte: "abc"
  // with count 10 gives three characters.
  return count < 0 ? std::string_view(text) : std::string_view(text, strnlen(text, static_cast<size_t>(count)));
}

// Draws one line with its top-left corner at a screen point; underline is the index of the
// character that "&" marked, or -1.
void draw_line(const DeviceContext& dc, const Region& clip, POINT at, std::string_view line, int underline)
{
  FontMetrics metrics{};
  int width = 0;
  if (!font_metrics(dc.font, &metrics) || !font_text_width(dc.font, line, &width))
    return;
  // The box is filled before the glyphs, which would otherwise be painted over.
  if (dc.background_mode == OPAQUE)
    screen_fill(clip, {at.x, at.y, at.x + width, at.y + metrics.cell_height},
                dc_colour_index(dc, dc.background_colour));
  const uint8_t ink = dc_colour_index(dc, dc.text_colour);
  std::vector<uint8_t> mask;
  int mask_width = 0;
  int mask_height = 0;
  Display& d = display();
  if (font_render_mask(dc.font, line, &mask, &mask_width, &mask_height)) {
    const RECT box{at.x, at.y, at.x + mask_width, at.y + mask_height};
    for (const RECT& part : clip) {
      // Cutting to the clip part, the text's box and the display keeps the mask and pixel indices
      // below in range, even for text partly off the screen.
      const RECT r = rect_intersect(rect_intersect(part, box), {d.origin.x, d.origin.y, d.origin.x + d.width,
                                                                  d.origin.y + d.height});
      if (rect_empty(r))
        continue;
      for (LONG y = r.top; y < r.bottom; ++y) {
        // The mask is addressed from the text's corner and the pixels from the display's origin,
        // so each has its own offset and row width.
        const uint8_t* src = &mask[static_cast<size_t>(y - at.y) * mask_width];
        uint8_t* row = &d.pixels[static_cast<size_t>(y - d.origin.y) * d.width];
        for (LONG x = r.left; x < r.right; ++x) {
          if (src[x - at.x])
            row[x - d.origin.x] = ink;
        }
      }
      host_screen_touch(rect_offset(r, -d.origin.x, -d.origin.y));
    }
  }
  if (underline >= 0 && underline < static_cast<int>(line.size())) {
    int before = 0;
    int through = 0;
    // The bar runs from the width of the text before the marked character to the width including
    // it: for index 2, from the width of two characters to that of three.
    font_text_width(dc.font, line.substr(0, static_cast<size_t>(underline)), &before);
    font_text_width(dc.font, line.substr(0, static_cast<size_t>(underline) + 1), &through);
    const LONG y = at.y + metrics.ascent + 1;
    screen_fill(clip, {at.x + before, y, at.x + through, y + 1}, ink);
  }
}

struct Layout {
  std::string text; // the text without its "&" prefixes
  int underline = -1;
  std::vector<std::pair<size_t, size_t>> lines; // start and length in text
};

Layout strip_prefixes(std::string_view text, UINT format)
{
  Layout layout;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r')
      continue;
    if (c == '&' && !(format & DT_NOPREFIX)) {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        layout.text += '&';
        ++i;
      }
      else if (i + 1 < text.size()) {
        // The position counts in the stripped text: "Save && E&xit" becomes "Save & Exit" with
        // underline 8. A later mark replaces an earlier one, and a single "&" at the very end
        // marks nothing.
        layout.underline = static_cast<int>(layout.text.size());
      }
      continue;
    }
    layout.text += (c == '\n' && (format & DT_SINGLELINE)) ? ' ' : c;
  }
  return layout;
}

int width_of(const DeviceContext& dc, std::string_view text)
{
  int width = 0;
  font_text_width(dc.font, text, &width);
  return width;
}

// Breaks a paragraph into lines no wider than max_width, at blanks; a word wider than the
// rectangle stands on a line of its own.
void wrap(const DeviceContext& dc, Layout& layout, size_t start, size_t end, int max_width)
{
  size_t line_start = start;
  size_t line_end = start; // end of the last word that fits
  size_t pos = start;
  while (pos < end) {
    size_t word_end = pos;
    while (word_end < end && layout.text[word_end] == ' ')
      ++word_end;
    while (word_end < end && layout.text[word_end] != ' ')
      ++word_end;
    const std::string_view candidate(&layout.text[line_start], word_end - line_start);
    // A line must hold a word before it can be broken; without that test a word wider than
    // max_width would yield empty lines forever. With room for seven equally wide characters, "one
    // two three" gives start 0, length 7 and then start 8, length 5, the blank between them
    // belonging to neither.
    if (line_end > line_start && width_of(dc, candidate) > max_width) {
      layout.lines.emplace_back(line_start, line_end - line_start);
      line_start = pos;
      while (line_start < end && layout.text[line_start] == ' ')
        ++line_start;
      line_end = line_start;
      pos = line_start;
      continue;
    }
    line_end = word_end;
    pos = word_end;
  }
  // The last line is added even for an empty paragraph, so blank lines keep their height.
  layout.lines.emplace_back(line_start, line_end - line_start);
}

Layout lay_out(const DeviceContext& dc, std::string_view text, const RECT& rect, UINT format)
{
  Layout layout = strip_prefixes(text, format);
  size_t start = 0;
  // start may equal the size, so an empty text still gives one line, and "a\n" gives two: start 0,
  // length 1 and start 2, length 0.
  while (start <= layout.text.size()) {
    size_t end = layout.text.find('\n', start);
    if (end == std::string::npos)
      end = layout.text.size();
    if (format & DT_WORDBREAK)
      wrap(dc, layout, start, end, rect_width(rect));
    else
      layout.lines.emplace_back(start, end - start);
    start = end + 1;
  }
  return layout;
}

} // namespace
} // namespace win::detail

namespace win {

using namespace detail;

// The colour is stored as given and turned into a hardware index only when draw_line runs.
COLORREF SetTextColor(HDC hdc, COLORREF colour)
{
  DeviceContext* dc = dc_get(hdc);
  return dc ? std::exchange(dc->text_colour, colour) : 0xFFFFFFFF;
}

COLORREF SetBkColor(HDC hdc, COLORREF colour)
{
  DeviceContext* dc = dc_get(hdc);
  return dc ? std::exchange(dc->background_colour, colour) : 0xFFFFFFFF;
}

int SetBkMode(HDC hdc, int mode)
{
  DeviceContext* dc = dc_get(hdc);
  // An unknown mode is refused and the old one stays. The failure value 0 cannot be taken for a
  // mode, as those are 1 and 2.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
    return 0;
  return std::exchange(dc->background_mode, mode);
}

int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format)
{
  const DeviceContext* dc = dc_get(hdc);
  FontMetrics metrics{};
  if (!dc || !rect || !font_metrics(dc->font, &metrics))
    return 0;
  const Layout layout = lay_out(*dc, text_of(text, count), *rect, format);
  const int line_height = metrics.cell_height;
  const int height = line_height * static_cast<int>(layout.lines.size());
  // Measuring ends here, before anything is drawn. Both the right and bottom edges move to fit the
  // text; with DT_WORDBREAK the lines were already wrapped to the rectangle's old width.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const auto& [start, length] : layout.lines)
      widest = std::max(widest, width_of(*dc, std::string_view(&layout.text[start], length)));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  const POINT origin = dc_origin(*dc);
  Region clip = dc_clip(*dc);
  if (!(format & DT_NOCLIP))
    region_intersect(clip, rect_offset(*rect, origin.x, origin.y));
  LONG y = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_BOTTOM)
      y = rect->bottom - line_height;
    else if (format & DT_VCENTER)
      y = rect->top + (rect_height(*rect) - line_height) / 2;
  }
  for (const auto& [start, length] : layout.lines) {
    const std::string_view line(layout.text.data() + start, length);
    const int width = width_of(*dc, line);
    LONG x = rect->left;
    if (format & DT_CENTER)
      x = rect->left + (rect_width(*rect) - width) / 2;
    else if (format & DT_RIGHT)
      x = rect->right - width;
    // The index counts from the start of the whole text, so the line that holds it takes it
    // relative to its own start and the others get -1: index 8 in a line starting at 7 becomes 1.
    const int underline = layout.underline >= static_cast<int>(start) &&
                                  layout.underline < static_cast<int>(start + length)
                              ? layout.underline - static_cast<int>(start)
                              : -1;
    draw_line(*dc, clip, {origin.x + x, origin.y + y}, line, underline);
    y += line_height;
  }
  // y is past the text by now, so the result reaches from the rectangle's top to the text's
  // bottom: 7 + 16 = 23 in the centred case above.
  return (format & DT_SINGLELINE) && (format & (DT_BOTTOM | DT_VCENTER)) ? y - rect->top : height;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count)
{
  const DeviceContext* dc = dc_get(hdc);
  FontMetrics metrics{};
  if (!dc || !text || !font_metrics(dc->font, &metrics))
    return FALSE;
  const POINT origin = dc_origin(*dc);
  // The text goes out as one line with no prefix handling, so "&" and line breaks reach the font
  // as characters.
  draw_line(*dc, dc_clip(*dc), {origin.x + x, origin.y + y}, text_of(text, count), -1);
  return TRUE;
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, SIZE* size)
{
  const DeviceContext* dc = dc_get(hdc);
  FontMetrics metrics{};
  int width = 0;
  if (!dc || !size || !text || !font_metrics(dc->font, &metrics) || !font_text_width(dc->font, text_of(text, count), &width))
    return FALSE;
  *size = {width, metrics.cell_height};
  return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count)
{
  SIZE size{};
  if (!GetTextExtentPoint32(hdc, text, count, &size))
    return 0;
  // A width of 100 and a height of 16 pack to 0x00100064; each is cut to 16 bits.
  return MAKELONG(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy));
}

} // namespace win
