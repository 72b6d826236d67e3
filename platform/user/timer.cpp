// Window timers, kept as their next due time; a timer message is made when it is taken.
#include "platform/user/timer.h"

#include <algorithm>
#include <vector>

#include "platform/mm/time.h"
#include "platform/user/cursor.h"
#include "platform/user/queue_impl.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Windows' shortest period.
constexpr UINT MINIMUM_ELAPSE = 10;

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  uint32_t due;
};

std::vector<Timer> timers;

bool passed(uint32_t now, uint32_t due) { return static_cast<int32_t>(now - due) >= 0; }

} // namespace

bool timer_take(MSG* out, HWND filter, bool remove)
{
  // A handle is never reused: the timers of a destroyed window are dropped when met.
  std::erase_if(timers, [](const Timer& t) { return !window_get(t.hwnd); });
  const uint32_t now = timeGetTime();
  for (Timer& t : timers) {
    if (!passed(now, t.due) || (filter && t.hwnd != filter && !IsChild(filter, t.hwnd)))
      continue;
    *out = MSG{t.hwnd, WM_TIMER, t.id, 0, now, {}};
    GetCursorPos(&out->pt);
    if (remove)
      t.due = now + t.elapse;
    return true;
  }
  return false;
}

void timers_reset() { timers.clear(); }

} // namespace win::detail

namespace win {

using namespace detail;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse)
{
  if (!window_get(hwnd))
    return 0;
  elapse = std::max(elapse, MINIMUM_ELAPSE);
  const uint32_t due = timeGetTime() + elapse;
  const auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it != timers.end())
    *it = {hwnd, id, elapse, due};
  else
    timers.push_back({hwnd, id, elapse, due});
  return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
  return std::erase_if(timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }) > 0;
}

} // namespace win
