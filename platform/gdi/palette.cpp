// Logical palettes, their realization on the hardware palette, and palette animation.
#include <utility>
#include <algorithm>
#include <climits>

#include "platform/gdi/display_impl.h"
#include "platform/gdi/palette_impl.h"

namespace win::detail {
namespace {

// The palette last realized in the foreground: the one whose entries animation changes on screen.
HPALETTE foreground;
// While set, no logical palette can be made, as when the system's GDI memory runs out.
bool palettes_fail = false;

// Decides which hardware entries realizing and animation may overwrite. SYSPAL_NOSTATIC keeps just
// 0 and 255 fixed, SYSPAL_NOSTATIC256 frees all 256, and otherwise is_static_entry has the say.
bool is_free_entry(size_t index)
{
  switch (display_system_use()) {
  case SYSPAL_NOSTATIC:
    return index != 0 && index != 255;
  case SYSPAL_NOSTATIC256:
    return true;
  default:
    return !is_static_entry(static_cast<int>(index));
  }
}

bool same_colour(const PALETTEENTRY& a, const PALETTEENTRY& b)
{
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

// Maps every entry onto the hardware entry of its number, loading the free ones.
UINT realize_foreground(Palette& palette)
{
  Display& d = display();
  UINT changed = 0;
  palette.hardware.resize(palette.entries.size());
  for (size_t i = 0; i < palette.entries.size(); ++i) {
    const PALETTEENTRY& e = palette.entries[i];
    // An explicit entry carries a hardware number in peRed, not a colour, so it loads nothing:
    // peRed 7 draws with hardware entry 7.
    if (e.peFlags & PC_EXPLICIT) {
      palette.hardware[i] = e.peRed;
      continue;
    }
    if (is_free_entry(i)) {
      // Equal colours are not counted, so realizing the same palette again with nothing altered in
      // between returns 0 and RealizePalette announces no change.
      if (!same_colour(d.palette[i], e)) {
        d.palette[i] = {e.peRed, e.peGreen, e.peBlue, 0};
        changed++;
      }
      palette.hardware[i] = static_cast<uint8_t>(i);
      continue;
    }
    // A fixed entry cannot take the colour. It serves when it matches already; otherwise the
    // nearest hardware colour stands in.
    palette.hardware[i] = same_colour(d.palette[i], e) ? static_cast<uint8_t>(i) : display_nearest_entry(e);
  }
  return changed;
}

} // namespace

Palette default_palette()
{
  Palette palette;
  palette.is_default = true;
  for (int i = 0; i < 20; ++i) {
    // The slots are 0 to 9 and then 246 to 255: i = 10 gives 236 + 10 = 246, i = 19 gives 255.
    const int slot = i < 10 ? i : 236 + i;
    palette.entries.push_back(display().palette[slot]);
    palette.hardware.push_back(static_cast<uint8_t>(slot));
  }
  return palette;
}

uint8_t palette_hardware_index(const Palette& palette, size_t index)
{
  // A realized palette answers from its stored mapping. One not yet realized, or last realized in
  // the background, has no mapping and goes by the nearest colour; an index past the entries gives
  // 0.
  if (index < palette.hardware.size())
    return palette.hardware[index];
  return index < palette.entries.size() ? display_nearest_entry(palette.entries[index]) : 0;
}

size_t palette_nearest(const Palette& palette, const PALETTEENTRY& colour)
{
  size_t best = 0;
  int best_distance = INT_MAX;
  for (size_t i = 0; i < palette.entries.size(); ++i) {
    const PALETTEENTRY& e = palette.entries[i];
    const int dr = e.peRed - colour.peRed;
    const int dg = e.peGreen - colour.peGreen;
    const int db = e.peBlue - colour.peBlue;
    // The squared distance orders colours without a root and peaks at 3 * 255 * 255 = 195075, well
    // within an int. On a tie the lower index stays, and an empty palette yields 0.
    const int dist = dr * dr + dg * dg + db * db;
    if (dist < best_distance) {
      best = i;
      best_distance = dist;
    }
  }
  return best;
}

void palette_reset()
{
  foreground = nullptr;
  palettes_fail = false;
}

} // namespace win::detail

namespace win {

using namespace detail;

HPALETTE CreatePalette(const LOGPALETTE* palette)
{
  if (palettes_fail || !palette || palette->palNumEntries == 0 || palette->palNumEntries > 256)
    return nullptr;
  Palette created;
  created.entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return static_cast<HPALETTE>(gdi_add({created}));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL force_background)
{
  DeviceContext* dc = dc_get(hdc);
  // Both handles are checked before anything changes, so a failed call leaves the context as it
  // was. Selecting loads no hardware entry; that waits for RealizePalette.
  if (!dc || !gdi_get_as<Palette>(palette))
    return nullptr;
  dc->palette_background = force_background != FALSE;
  return std::exchange(dc->palette, palette);
}

UINT RealizePalette(HDC hdc)
{
  const DeviceContext* dc = dc_get(hdc);
  if (!dc)
    return 0;
  Palette& palette = dc_palette(*dc);
  if (palette.is_default)
    return 0;
  if (dc->palette_background) {
    // With the mapping gone, palette_hardware_index falls back to nearest colours and
    // AnimatePalette leaves the screen alone, so a background palette disturbs no hardware entry.
    palette.hardware.clear();
    return 0;
  }
  const UINT changed = realize_foreground(palette);
  foreground = dc->palette;
  if (changed > 0) {
    host_screen_touch_palette();
    if (display_is_palette_device() && dc->placement)
      dc->placement->palette_changed(dc->hwnd);
  }
  return changed;
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries)
{
  Palette* p = gdi_get_as<Palette>(palette);
  if (!p || !entries || start >= p->entries.size())
    return 0;
  // The subtraction cannot wrap, since start is below the size here. With 256 entries, start 250
  // and count 10 copy 6. The hardware keeps the old colours until the palette is realized again.
  const UINT n = std::min<UINT>(count, static_cast<UINT>(p->entries.size()) - start);
  std::copy_n(entries, n, p->entries.begin() + start);
  return n;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries)
{
  const Palette* p = gdi_get_as<Palette>(palette);
  if (!p)
    return 0;
  if (!entries)
    return static_cast<UINT>(p->entries.size());
  if (start >= p->entries.size())
    return 0;
  const UINT n = std::min<UINT>(count, static_cast<UINT>(p->entries.size()) - start);
  std::copy_n(p->entries.begin() + start, n, entries);
  return n;
}

BOOL ResizePalette(HPALETTE palette, UINT count)
{
  Palette* p = gdi_get_as<Palette>(palette);
  if (!p || p->is_default || count == 0 || count > 256)
    return FALSE;
  p->entries.resize(count, PALETTEENTRY{0, 0, 0, 0});
  // Entries cut off lose their mapping; added ones get none and use the nearest colour until the
  // next RealizePalette.
  if (p->hardware.size() > count)
    p->hardware.resize(count);
  return TRUE;
}

BOOL AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries)
{
  Palette* p = gdi_get_as<Palette>(palette);
  if (!p || !entries)
    return FALSE;
  const bool on_screen = palette == foreground && display_is_palette_device();
  bool changed = false;
  for (UINT i = 0; i < count && start + i < p->entries.size(); ++i) {
    PALETTEENTRY& e = p->entries[start + i];
    if (!(e.peFlags & PC_RESERVED))
      continue;
    // The entry keeps its own flags, or it would lose PC_RESERVED and could not be animated again.
    // The logical colour changes even when the palette is not on screen.
    e = {entries[i].peRed, entries[i].peGreen, entries[i].peBlue, e.peFlags};
    // The screen follows only through a mapping that RealizePalette made, and a fixed system
    // colour stays untouched even if the entry maps onto it.
    if (on_screen && start + i < p->hardware.size() && is_free_entry(p->hardware[start + i])) {
      display().palette[p->hardware[start + i]] = {e.peRed, e.peGreen, e.peBlue, 0};
      changed = true;
    }
  }
  if (changed)
    host_screen_touch_palette();
  return TRUE;
}

UINT GetSystemPaletteEntries(HDC, UINT start, UINT count, PALETTEENTRY* entries)
{
  if (!display_is_palette_device())
    return 0;
  if (!entries)
    return 256;
  if (start >= 256)
    return 0;
  const UINT n = std::min<UINT>(count, 256 - start);
  for (UINT i = 0; i < n; ++i) {
    entries[i] = display().palette[start + i];
    entries[i].peFlags = 0;
  }
  return n;
}

UINT SetSystemPaletteUse(HDC, UINT use)
{
  if (!display_is_palette_device() || use < SYSPAL_STATIC || use > SYSPAL_NOSTATIC256)
    return SYSPAL_ERROR;
  const UINT old = display_system_use();
  display_system_use() = use;
  // Realizing may have overwritten the fixed entries while they were free, so they are restored
  // once they count as fixed again.
  if (use == SYSPAL_STATIC)
    display_restore_static_colours();
  return old;
}

} // namespace win

namespace win::test {

void set_palette_creation_fails(bool fails) { detail::palettes_fail = fails; }

} // namespace win::test
