/*
 * Clips a region to a rectangle or cuts one out of it, building a new list from the old rectangles
 * and moving it into place.
 */
#include "platform/gdi/region.h"

#include "platform/rect.h"

namespace win::detail {

void region_intersect(Region& region, const RECT& rect)
{
  Region result;
  for (const RECT& r : region) {
    const RECT part = rect_intersect(r, rect);
    if (!rect_empty(part))
      result.push_back(part);
  }
  region = std::move(result);
}

void region_subtract(Region& region, const RECT& cut)
{
  Region result;
  for (const RECT& r : region) {
    const RECT inner = rect_intersect(r, cut);
    if (rect_empty(inner)) {
      result.push_back(r);
      continue;
    }
    // Bands above and below the cut, then the pieces left and right of it.
    const RECT pieces[] = {{r.left, r.top, r.right, inner.top},
                           {r.left, inner.bottom, r.right, r.bottom},
                           {r.left, inner.top, inner.left, inner.bottom},
                           {inner.right, inner.top, r.right, inner.bottom}};
    // Pieces without area are dropped. Cutting 2,2,4,4 from 0,0,10,10 leaves 0,0,10,2 and
    // 0,4,10,10, then 0,2,2,4 and 4,2,10,4, which do not overlap.
    for (const RECT& piece : pieces) {
      if (!rect_empty(piece))
        result.push_back(piece);
    }
  }
  region = std::move(result);
}

} // namespace win::detail
