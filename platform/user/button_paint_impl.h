// The 3-D look that the layer's own windows share: push buttons, sunken fields, focus frames.
#pragma once

#include <string_view>

#include "platform/windef.h"

namespace win::detail {

// A push button with its label ('&' underlines the next letter); the focused one carries the
// default frame and the dotted focus frame, a held one is drawn pressed in.
void paint_push_button(const RECT& r, std::string_view label, bool focused, bool down);
// A field or list: white inside a sunken two-pixel edge.
void paint_sunken_field(const RECT& r);
// The dotted frame that marks the focus.
void paint_focus_frame(const RECT& r, COLORREF colour);
// A text with '&' marks: the marked letter underlined, "&&" a plain '&'.
void paint_mnemonic_text(POINT at, std::string_view label, COLORREF colour);
int mnemonic_text_width(std::string_view label);

} // namespace win::detail
