// Regions as sets of non-overlapping rectangles (right and bottom exclusive).
#pragma once

#include <vector>

#include "platform/windef.h"

namespace win::detail {

using Region = std::vector<RECT>;

void region_intersect(Region& region, const RECT& rect);
void region_subtract(Region& region, const RECT& rect);

} // namespace win::detail
