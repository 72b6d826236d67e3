// The window extra bytes that a class asks for, which the program keeps its own values in.
#include <cstring>

#include "platform/user/window_impl.h"

namespace win::detail {

namespace {

bool fits(const Window& w, int offset)
{
  return offset >= 0 && static_cast<size_t>(offset) + sizeof(LONG_PTR) <= w.extra.size();
}

} // namespace

LONG_PTR window_extra_long(const Window& w, int offset)
{
  LONG_PTR value = 0;
  if (fits(w, offset))
    std::memcpy(&value, w.extra.data() + offset, sizeof value);
  return value;
}

} // namespace win::detail

namespace win {

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
  detail::Window* w = detail::window_get(hwnd);
  if (!w || !detail::fits(*w, index))
    return 0;
  const LONG_PTR before = detail::window_extra_long(*w, index);
  std::memcpy(w->extra.data() + index, &value, sizeof value);
  return before;
}

} // namespace win
