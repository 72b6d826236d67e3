// The game palette of the current picture, its shadow copy in which the colour
// ranges rotate, the 55 ms cycling timer, and the display options Color
// Animation and Textured Cube. palette_set_from_cmap is declared with the
// picture reader's palette ranges (render/palette.h).
#pragma once

#include <cstdint>

// Logical and shadow palette back to the game palette; range counters to 0.
void palette_restore();
int palette_get_color_animation();
void palette_set_color_animation(int on);
int cube_get_textured();
void cube_set_textured(int on);
int palette_can_animate();
// Colour cycling: switched on, and its 55 ms timer.
void palette_cycling_on();
void palette_cycle_timer(int32_t dt);
