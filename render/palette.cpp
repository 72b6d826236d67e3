// The game palette and its colour cycling. Cycling rotates entries of the shadow
// palette and animates the logical palette from it; no pixel is redrawn.
#include <algorithm>

#include "platform/gdi/palette.h"
#include "render/cube_impl.h"
#include "render/game_palette.h"
#include "render/game_palette_impl.h"
#include "render/gdrv_display.h"
#include "render/scene_impl.h"
#include "render/view.h"

namespace {

constexpr int FIRST_FIXED_16_COLOUR_ENTRY = 204;
constexpr int ANIMATED_COUNT = LAST_ANIMATED_ENTRY - FIRST_ANIMATED_ENTRY + 1;

using ColourTable = std::array<DibColour, 256>;

DibColour dib_colour(uint8_t red, uint8_t green, uint8_t blue) { return DibColour{blue, green, red, 0}; }

ColourTable table_of(const PaletteEntries& palette)
{
  ColourTable table;
  for (size_t i = 0; i < table.size(); ++i)
    table[i] = dib_colour(palette[i].red, palette[i].green, palette[i].blue);
  return table;
}

// Channel value of the game colour k (1 to 6: bit 0 red, bit 1 green, bit 2 blue).
uint8_t channel(int k, int bit, uint8_t on, uint8_t off) { return (k >> bit & 1) != 0 ? on : off; }

// A 16-colour display shows the six game colours and the texture shades in
// fixed colours at entries 204 to 245.
void put_16_colour_entries(ColourTable& table)
{
  const DibColour grey64 = dib_colour(64, 64, 64);
  const DibColour grey128 = dib_colour(128, 128, 128);
  for (int k = 1; k <= 6; ++k) {
    const DibColour pure = dib_colour(channel(k, 0, 255, 0), channel(k, 1, 255, 0), channel(k, 2, 255, 0));
    const DibColour light = dib_colour(channel(k, 0, 255, 128), channel(k, 1, 255, 128), channel(k, 2, 255, 128));
    table[FIRST_FIXED_16_COLOUR_ENTRY - 1 + k] = pure;
    const int shades = 210 + 6 * (k - 1);
    const std::array<DibColour, 6> row{pure, pure, light, grey64, grey128, pure};
    std::copy(row.begin(), row.end(), table.begin() + shades);
  }
}

// Moves every colour of the range one entry from its low end toward its high end;
// the colour at the high end comes back to the low end.
void rotate_range(const PaletteRange& range)
{
  const PaletteEntry wrapped = scene.shadow_palette[range.high];
  if (range.low < range.high) {
    std::copy_backward(scene.shadow_palette.begin() + range.low, scene.shadow_palette.begin() + range.high,
                       scene.shadow_palette.begin() + range.high + 1);
  } else {
    std::copy(scene.shadow_palette.begin() + range.high + 1, scene.shadow_palette.begin() + range.low + 1,
              scene.shadow_palette.begin() + range.high);
  }
  scene.shadow_palette[range.low] = wrapped;
}

} // namespace

void palette_set_from_cmap(const uint8_t* colour_map)
{
  for (size_t i = 0; i < scene.game_palette.size(); ++i) {
    const uint8_t* rgb = colour_map + 3 * i;
    scene.game_palette[i] = PaletteEntry{static_cast<uint8_t>(rgb[0] * 4), static_cast<uint8_t>(rgb[1] * 4),
                                   static_cast<uint8_t>(rgb[2] * 4), win::PC_RESERVED};
  }
  ColourTable table = table_of(scene.game_palette);
  if (scene.display_is_16_colour)
    put_16_colour_entries(table);
  gdrv_set_palette(table.data());
  scene.shadow_palette = scene.game_palette;
}

void palette_cycle_timer(int32_t dt)
{
  scene.cycle_countdown -= dt;
  if (scene.cycling_on && scene.cycle_countdown <= 0) {
    palette_cycle_step(palette_ranges);
    scene.cycle_countdown = CYCLE_PERIOD_MS;
  }
}

// Each range steps at most once; the entries of every range that stepped are
// animated as one block from the lowest to the highest end.
void palette_cycle_step(PaletteRangeTable& ranges)
{
  if (!scene.can_animate || !scene.colour_animation)
    return;
  if (scene.palette_blacked_out)
    palette_restore();
  int lowest = 256;
  int highest = -1;
  const int count = std::clamp<int>(ranges.count, 0, MAX_PALETTE_RANGES);
  for (int i = count - 1; i >= 0; --i) {
    PaletteRange& range = ranges.ranges[i];
    range.counter = static_cast<uint16_t>(range.counter + range.rate);
    if (range.counter < CYCLE_THRESHOLD)
      continue;
    range.counter = static_cast<uint16_t>(range.counter - CYCLE_THRESHOLD);
    rotate_range(range);
    lowest = std::min<int>(lowest, std::min(range.low, range.high));
    highest = std::max<int>(highest, std::max(range.low, range.high));
  }
  if (highest <= lowest)
    return;
  lowest = std::max(lowest, FIRST_ANIMATED_ENTRY);
  highest = std::min(highest, LAST_ANIMATED_ENTRY);
  if (lowest <= highest)
    palette_animate(lowest, highest - lowest + 1, &scene.shadow_palette[lowest]);
}

void palette_cycling_on()
{
  scene.cycling_on = 1;
  scene.cycle_countdown = CYCLE_PERIOD_MS;
}

void palette_cycling_off()
{
  scene.cycling_on = 0;
  palette_restore();
}

void palette_restore()
{
  if (!scene.can_animate)
    return;
  const ColourTable table = table_of(scene.game_palette);
  gdrv_set_palette(table.data());
  scene.shadow_palette = scene.game_palette;
  for (PaletteRange& range : palette_ranges.ranges) {
    range.counter = 0;
    range.reserved = 0;
  }
  gdrv_apply_palette(&scene.scene_buffer);
  scene.palette_blacked_out = 0;
}

void palette_blackout()
{
  if (!scene.can_animate)
    return;
  scene.shadow_palette.fill(PaletteEntry{});
  palette_animate(FIRST_ANIMATED_ENTRY, ANIMATED_COUNT, &scene.shadow_palette[FIRST_ANIMATED_ENTRY]);
  scene.palette_blacked_out = 1;
}

int palette_get_color_animation() { return scene.colour_animation; }

void palette_set_color_animation(int on)
{
  scene.colour_animation = on;
  if (on == 0)
    palette_restore();
}

int cube_get_textured() { return scene.textured_cube; }

void cube_set_textured(int on)
{
  scene.textured_cube = on;
  if (scene.board_shown) {
    scene.cube_dirty = 1;
    scene.frame_pending = 1;
    view_tick(0);
  }
  cube_derive_roll_steps();
}

int palette_can_animate() { return scene.can_animate; }
