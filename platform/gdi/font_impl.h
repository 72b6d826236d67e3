// Fonts as the host provides them: face names resolved through fontconfig, faces from SDL_ttf.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windef.h"

namespace win::detail {

// The file of the installed font that best matches a family (a fallback when it is missing);
// empty when no font is installed at all.
std::string font_file_for_family(const char* family, bool bold, bool italic);

// A font's average character width as Windows measures it for dialog base units: the width of
// these letters over their count, rounded.
inline constexpr char BASE_UNIT_SAMPLE[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline int average_width_of_sample(int sample_width) { return (sample_width / 26 + 1) / 2; }

struct FontMetrics {
  int cell_height; // tmHeight: ascent plus descent
  int ascent;
};

// What a GDI font draws with; false (reported once on stderr) when no font can be loaded.
bool font_metrics(HFONT font, FontMetrics* metrics);
bool font_text_width(HFONT font, std::string_view ansi, int* width);
// The text's glyphs as a mask (1 where a glyph covers the pixel), width x cell height.
bool font_render_mask(HFONT font, std::string_view ansi, std::vector<uint8_t>* mask, int* width, int* height);

void fonts_reset();

} // namespace win::detail
