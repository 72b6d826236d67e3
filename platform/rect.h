// Rectangle arithmetic used across the layer (right and bottom exclusive).
#pragma once

#include <algorithm>

#include "platform/windef.h"

namespace win::detail {

// Inverted edges count as empty as well as zero size: {5, 0, 3, 10} is empty.
inline bool rect_empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

inline RECT rect_intersect(const RECT& a, const RECT& b)
{
  // Rectangles that lie apart give crossed edges: {0, 0, 10, 10} and {20, 0, 30, 10} give left 20
  // and right 10. The next line turns that into all zeros.
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return rect_empty(r) ? RECT{0, 0, 0, 0} : r;
}

inline RECT rect_union(const RECT& a, const RECT& b)
{
  // An empty operand must not stretch the result: {0, 0, 0, 0} joined with {50, 50, 60, 60} would
  // otherwise reach back to the origin.
  if (rect_empty(a))
    return b;
  if (rect_empty(b))
    return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

inline RECT rect_offset(RECT r, LONG dx, LONG dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

inline bool rect_contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

inline bool rect_equal(const RECT& a, const RECT& b)
{
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline LONG rect_width(const RECT& r) { return r.right - r.left; }
inline LONG rect_height(const RECT& r) { return r.bottom - r.top; }

} // namespace win::detail
