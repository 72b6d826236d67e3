// The game palette and the display options, for suites without the palette module.
#include "doubles.h"

#include "render/game_palette.h"

void palette_set_from_cmap(const uint8_t* colour_map)
{
  double_log.colour_maps.emplace_back(colour_map, colour_map + 768);
}

int palette_get_color_animation() { return double_log.colour_animation; }
void palette_set_color_animation(int on) { double_log.colour_animation = on; }
int cube_get_textured() { return double_log.textured_cube; }
void cube_set_textured(int on) { double_log.textured_cube = on; }
