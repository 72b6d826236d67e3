// The game palette of the current picture, its shadow copy in which the colour
// ranges rotate, the 55 ms cycling timer, and the display options Color
// Animation and Textured Cube. palette_set_from_cmap is declared with the
// picture reader's palette ranges (render/palette.h).
#pragma once

#include <array>
#include <cstdint>

#include "render/dib.h"
#include "render/palette.h"

inline constexpr int CYCLE_PERIOD_MS = 55;
inline constexpr int CYCLE_THRESHOLD = 4914; // counter step of one rotation
inline constexpr int FIRST_ANIMATED_ENTRY = 10;
inline constexpr int LAST_ANIMATED_ENTRY = 245;

using PaletteEntries = std::array<PaletteEntry, 256>;

// Advances the ranges and animates the entries that changed.
void palette_cycle_step(PaletteRangeTable& ranges);
void palette_cycling_off();
// Logical and shadow palette back to the game palette; range counters to 0.
void palette_restore();
// Every animated entry black until the next cycle step.
void palette_blackout();
int palette_get_color_animation();
void palette_set_color_animation(int on);
int cube_get_textured();
void cube_set_textured(int on);
int palette_can_animate();
// Colour cycling: switched on, and its 55 ms timer.
void palette_cycling_on();
void palette_cycle_timer(int32_t dt);
