// Fonts: face names resolved through fontconfig, loaded and drawn with SDL_ttf.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "platform/codepage.h"
#include "platform/gdi/font_impl.h"
#include "platform/gdi/gdi_impl.h"
#include "platform/text_util.h"

namespace win::detail {
namespace {

constexpr int DEFAULT_CELL_HEIGHT = 16;

struct TtfCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

struct LoadedFont {
  std::unique_ptr<TTF_Font, TtfCloser> face;
  FontMetrics metrics{};
};

std::map<std::string, LoadedFont> loaded; // by file, size and style
bool reported_missing;

// Names of the fonts of a Windows display, in the family classes that every host has.
const char* host_family(std::string_view face)
{
  // The display's System font is narrow: a condensed face keeps texts inside the rectangles that
  // dialog templates give them (another sans-serif face where it is missing).
  if (face.empty() || equal_nocase(face, "System"))
    return "DejaVu Sans Condensed";
  if (equal_nocase(face, "MS Sans Serif") ||
      equal_nocase(face, "Helv") || equal_nocase(face, "MS Shell Dlg"))
    return "sans-serif";
  if (equal_nocase(face, "MS Serif") || equal_nocase(face, "Tms Rmn"))
    return "serif";
  if (equal_nocase(face, "Courier") || equal_nocase(face, "Fixedsys") || equal_nocase(face, "Terminal"))
    return "monospace";
  return nullptr;
}

std::string match_file(const char* family, bool bold, bool italic)
{
  if (!FcInit())
    return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  if (match)
    FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

bool can_open(const std::string& file)
{
  if (file.empty())
    return false;
  TTF_Font* font = TTF_OpenFont(file.c_str(), 12);
  if (!font)
    return false;
  TTF_CloseFont(font);
  return true;
}

std::string resolve_file(const char* family, bool bold, bool italic)
{
  std::string file = match_file(family, bold, italic);
  if (can_open(file))
    return file;
  file = match_file("sans-serif", bold, italic);
  if (can_open(file))
    return file;
  // Any installed font that opens will do.
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* fields = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, fields);
  std::string found;
  for (int i = 0; set && i < set->nfont && found.empty(); ++i) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) == FcResultMatch &&
        can_open(reinterpret_cast<const char*>(path)))
      found = reinterpret_cast<const char*>(path);
  }
  if (set)
    FcFontSetDestroy(set);
  FcObjectSetDestroy(fields);
  FcPatternDestroy(pattern);
  return found;
}

std::string face_name(const LOGFONT& lf)
{
  return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
}

// Dialog templates are laid out for the display's System font, whose characters average 7 pixels
// in its 16-pixel cell. The host's face standing in for it is wider at the same height, so it is
// drawn smaller, down to that average width (measured and rounded as Windows measures dialog
// base units), and keeps the cell: texts then fill their controls as on Windows.
void narrow_to_system_width(TTF_Font* face, int size, int cell_height)
{
  constexpr int SYSTEM_AVERAGE_WIDTH = 7;
  constexpr int SYSTEM_CELL_HEIGHT = 16;
  const int limit = std::max(1, SYSTEM_AVERAGE_WIDTH * cell_height / SYSTEM_CELL_HEIGHT);
  const auto average = [&] {
    int width = 0;
    int height = 0;
    TTF_SizeUTF8(face, BASE_UNIT_SAMPLE, &width, &height);
    return average_width_of_sample(width);
  };
  while (size > 1 && average() > limit)
    TTF_SetFontSize(face, --size);
}

// Opens the file at the point size that gives the wanted cell height (or character height).
LoadedFont open_sized(const std::string& file, const LOGFONT& lf)
{
  const bool cell = lf.lfHeight >= 0;
  const int wanted = lf.lfHeight == 0 ? DEFAULT_CELL_HEIGHT : (cell ? lf.lfHeight : -lf.lfHeight);
  LoadedFont font;
  int size = wanted;
  font.face.reset(TTF_OpenFont(file.c_str(), size));
  if (!font.face)
    return font;
  if (cell) {
    // Scale once by the measured cell, then step down until the cell fits.
    size = std::max(1, wanted * wanted / std::max(1, TTF_FontHeight(font.face.get())));
    TTF_SetFontSize(font.face.get(), size);
    while (size > 1 && TTF_FontHeight(font.face.get()) > wanted)
      TTF_SetFontSize(font.face.get(), --size);
  }
  const bool system = equal_nocase(face_name(lf), "System");
  int style = TTF_STYLE_NORMAL;
  if (lf.lfWeight >= 600 || system)
    style |= TTF_STYLE_BOLD;
  if (lf.lfItalic)
    style |= TTF_STYLE_ITALIC;
  if (lf.lfUnderline)
    style |= TTF_STYLE_UNDERLINE;
  if (lf.lfStrikeOut)
    style |= TTF_STYLE_STRIKETHROUGH;
  TTF_SetFontStyle(font.face.get(), style);
  TTF_SetFontHinting(font.face.get(), TTF_HINTING_MONO);
  if (system)
    narrow_to_system_width(font.face.get(), size, cell ? wanted : TTF_FontHeight(font.face.get()));
  font.metrics = {cell ? wanted : TTF_FontHeight(font.face.get()), TTF_FontAscent(font.face.get())};
  return font;
}

const LoadedFont* load(HFONT handle)
{
  const Font* font = gdi_get_as<Font>(handle);
  const LOGFONT lf = font ? font->description : system_font_description();
  if (!TTF_WasInit() && TTF_Init() != 0)
    return nullptr;
  const std::string face = face_name(lf);
  const char* family = host_family(face);
  const bool bold = lf.lfWeight >= 600 || equal_nocase(face, "System");
  const std::string file = font_file_for_family(family ? family : face.c_str(), bold, lf.lfItalic != 0);
  if (file.empty()) {
    if (!reported_missing)
      std::fprintf(stderr, "quimbalt: no font can be loaded (fontconfig finds none); text is not drawn\n");
    reported_missing = true;
    return nullptr;
  }
  const std::string key = file + "|" + std::to_string(lf.lfHeight) + "|" + std::to_string(lf.lfWeight) + "|" +
                          std::to_string(lf.lfItalic) + std::to_string(lf.lfUnderline) + std::to_string(lf.lfStrikeOut) +
                          "|" + face;
  auto it = loaded.find(key);
  if (it == loaded.end()) {
    LoadedFont opened = open_sized(file, lf);
    if (!opened.face)
      return nullptr;
    it = loaded.emplace(key, std::move(opened)).first;
  }
  return &it->second;
}

} // namespace

std::string font_file_for_family(const char* family, bool bold, bool italic)
{
  static std::map<std::string, std::string> resolved;
  const std::string key = std::string(family) + (bold ? "|b" : "|") + (italic ? "i" : "");
  if (const auto it = resolved.find(key); it != resolved.end())
    return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0)
    return {};
  std::string file = resolve_file(family, bold, italic);
  if (!file.empty())
    resolved[key] = file;
  return file;
}

LOGFONT system_font_description()
{
  LOGFONT lf{};
  lf.lfHeight = DEFAULT_CELL_HEIGHT;
  lf.lfWeight = FW_BOLD;
  std::strcpy(lf.lfFaceName, "System");
  return lf;
}

bool font_metrics(HFONT font, FontMetrics* metrics)
{
  const LoadedFont* f = load(font);
  if (!f)
    return false;
  *metrics = f->metrics;
  return true;
}

bool font_text_width(HFONT font, std::string_view ansi, int* width)
{
  const LoadedFont* f = load(font);
  if (!f)
    return false;
  *width = 0;
  if (ansi.empty())
    return true;
  int h = 0;
  return TTF_SizeUTF8(f->face.get(), utf8_from_ansi(ansi).c_str(), width, &h) == 0;
}

bool font_render_mask(HFONT font, std::string_view ansi, std::vector<uint8_t>* mask, int* width, int* height)
{
  const LoadedFont* f = load(font);
  if (!f || ansi.empty())
    return false;
  SDL_Surface* surface = TTF_RenderUTF8_Solid(f->face.get(), utf8_from_ansi(ansi).c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface)
    return false;
  *width = surface->w;
  *height = std::min(surface->h, f->metrics.cell_height);
  mask->assign(static_cast<size_t>(*width) * static_cast<size_t>(*height), 0);
  SDL_LockSurface(surface);
  for (int y = 0; y < *height; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < *width; ++x)
      (*mask)[static_cast<size_t>(y) * *width + x] = row[x] ? 1 : 0;
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return true;
}

void fonts_reset() { loaded.clear(); }

} // namespace win::detail

namespace win {

HFONT CreateFontIndirect(const LOGFONT* font)
{
  if (!font)
    return nullptr;
  return static_cast<HFONT>(detail::gdi_add({detail::Font{*font}}));
}

} // namespace win

// Builds with LeakSanitizer: fontconfig 2.14 loses a block while it parses its configuration
// (nothing of ours holds it); without this every program that draws text would report it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
