/*
 * Paints push buttons, sunken fields and labels with an underlined letter, using the overlay's
 * fill, line and text calls. Measuring and drawing a label strip its marks through the same
 * helper, so a centred label fits the width computed for it. Rectangles exclude their right and
 * bottom edges while lines include both end points, which is why the last row or column is
 * addressed as edge minus one.
 */
#include "platform/user/button_paint_impl.h"

#include <string>

#include "platform/host/overlay.h"
#include "platform/rect.h"
#include "platform/user/nonclient_impl.h"
#include "platform/user/system_colours.h"

namespace win::detail {
namespace {

// The label without its marks, and where the underlined letter is (-1: none).
std::string plain_label(std::string_view label, int* underline)
{
  std::string plain;
  *underline = -1;
  for (size_t i = 0; i < label.size(); ++i) {
    // "E&xit" becomes "Exit" with underline 1, and "A && B" becomes "A & B" with none. With
    // several marks the last one wins, and an '&' at the very end is kept as text.
    if (label[i] == '&' && i + 1 < label.size()) {
      ++i;
      if (label[i] != '&')
        *underline = static_cast<int>(plain.size());
    }
    plain += label[i];
  }
  return plain;
}

} // namespace

void paint_mnemonic_text(POINT at, std::string_view label, COLORREF colour)
{
  int underline = -1;
  const std::string plain = plain_label(label, &underline);
  overlay::text(at, plain, colour);
  if (underline >= 0) {
    // The widths of the text before the letter and of the text including it give the letter's two
    // sides, so the underline fits letters of different widths.
    const int x0 = at.x + overlay::text_width(plain.substr(0, static_cast<size_t>(underline)));
    const int x1 = at.x + overlay::text_width(plain.substr(0, static_cast<size_t>(underline) + 1));
    overlay::line({x0, at.y + overlay::baseline() + 1}, {x1 - 1, at.y + overlay::baseline() + 1}, colour);
  }
}

int mnemonic_text_width(std::string_view label)
{
  int underline = -1;
  return overlay::text_width(plain_label(label, &underline));
}

void paint_focus_frame(const RECT& f, COLORREF colour)
{
  // Steps of two with lines of a single pixel give a dotted frame.
  for (LONG x = f.left; x < f.right; x += 2) {
    overlay::line({x, f.top}, {x, f.top}, colour);
    overlay::line({x, f.bottom - 1}, {x, f.bottom - 1}, colour);
  }
  for (LONG y = f.top; y < f.bottom; y += 2) {
    overlay::line({f.left, y}, {f.left, y}, colour);
    overlay::line({f.right - 1, y}, {f.right - 1, y}, colour);
  }
}

void paint_push_button(const RECT& r, std::string_view label, bool focused, bool down)
{
  overlay::fill(r, COLOUR_FACE);
  RECT face = r;
  if (focused) {
    overlay::frame(r, COLOUR_DARK_SHADOW);
    // Moves the edge one pixel inward so that it does not paint over the dark focus frame.
    face = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  if (down)
    overlay::frame(face, COLOUR_SHADOW);
  else
    paint_raised_edge(face, true);
  // A pressed button shifts its label one pixel right and down.
  const int offset = down ? 1 : 0;
  const POINT at{r.left + (rect_width(r) - mnemonic_text_width(label)) / 2 + offset,
                 r.top + (rect_height(r) - overlay::line_height()) / 2 + offset};
  paint_mnemonic_text(at, label, COLOUR_TEXT);
  if (focused)
    paint_focus_frame({r.left + 4, r.top + 4, r.right - 4, r.bottom - 4}, COLOUR_TEXT);
}

void paint_sunken_field(const RECT& r)
{
  overlay::fill(r, RGB(255, 255, 255));
  // Two nested one-pixel frames, dark at the top left and light at the bottom right. The dark
  // lines stop one pixel short so that the corners belong to the light ones: in {0, 0, 10, 10} the
  // outer top line covers x 0 to 8 and the highlight takes column 9.
  overlay::line({r.left, r.top}, {r.right - 2, r.top}, COLOUR_SHADOW);
  overlay::line({r.left, r.top}, {r.left, r.bottom - 2}, COLOUR_SHADOW);
  overlay::line({r.left + 1, r.top + 1}, {r.right - 3, r.top + 1}, COLOUR_DARK_SHADOW);
  overlay::line({r.left + 1, r.top + 1}, {r.left + 1, r.bottom - 3}, COLOUR_DARK_SHADOW);
  overlay::line({r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, COLOUR_HIGHLIGHT_3D);
  overlay::line({r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, COLOUR_HIGHLIGHT_3D);
  overlay::line({r.left + 1, r.bottom - 2}, {r.right - 2, r.bottom - 2}, COLOUR_FACE);
  overlay::line({r.right - 2, r.top + 1}, {r.right - 2, r.bottom - 2}, COLOUR_FACE);
}

} // namespace win::detail
