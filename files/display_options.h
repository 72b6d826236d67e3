// The renderer's display options as the options file hands them over: colour
// cycling of the palette and the textured Light Body. The renderer defines them.
#pragma once

int palette_get_color_animation();
void palette_set_color_animation(int on);
int cube_get_textured();
void cube_set_textured(int on);
