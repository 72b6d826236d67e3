// The game palette, for suites that read pictures without the palette module.
#include "doubles.h"

#include "render/palette.h"

void palette_set_from_cmap(const uint8_t* colour_map)
{
  double_log.colour_maps.emplace_back(colour_map, colour_map + 768);
}
