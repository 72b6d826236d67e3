// The modal windows' shared machinery.
#include "platform/user/modal_impl.h"

#include <algorithm>

#include "platform/host/host.h"
#include "platform/rect.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/nonclient_impl.h"
#include "platform/user/window_impl.h"

namespace win::detail {

// A style that window_takes_host accepts gets no drawn frame, so the client size passes through
// unchanged; other popups grow by their insets on both axes.
SIZE modal_frame_size(DWORD style, SIZE client)
{
  if (window_takes_host(style))
    return client;
  const RECT in = nc_insets_of_popup(style);
  return {client.cx + in.left + in.right, client.cy + in.top + in.bottom};
}

RECT modal_place(HWND owner, DWORD style, SIZE size)
{
  RECT over = host_desktop();
  // An owner that window_get does not find falls back to the host window, then to the desktop.
  if (const Window* o = window_get(owner))
    over = o->rect;
  else if (const Window* host = window_get(host_window()))
    over = host->rect;
  LONG x = over.left + (rect_width(over) - size.cx) / 2;
  LONG y = over.top + (rect_height(over) - size.cy) / 2;
  const Window* host = window_get(host_window());
  if (host && !window_takes_host(style)) {
    // std::clamp needs its upper bound not below the lower one, hence std::max; a window wider
    // than the host is pinned to the host's left edge.
    x = std::clamp<LONG>(x, host->rect.left, std::max(host->rect.left, host->rect.right - size.cx));
    y = std::clamp<LONG>(y, host->rect.top, std::max(host->rect.top, host->rect.bottom - size.cy));
  }
  return {x, y, x + size.cx, y + size.cy};
}

std::vector<HWND> modal_disable(HWND owner, bool every_window)
{
  std::vector<HWND> disabled;
  std::vector<HWND> candidates;
  if (owner)
    candidates.push_back(owner);
  else if (every_window)
    candidates = top_level_windows();
  for (HWND hwnd : candidates) {
    // Windows already disabled are left out, so modal_enable does not wake a window that an outer
    // modal still holds disabled.
    if (IsWindowEnabled(hwnd)) {
      EnableWindow(hwnd, FALSE);
      disabled.push_back(hwnd);
    }
  }
  return disabled;
}

void modal_enable(const std::vector<HWND>& disabled)
{
  for (HWND hwnd : disabled)
    EnableWindow(hwnd, TRUE);
}

bool modal_loop(HWND window, const bool& done, bool dialog_keys)
{
  MSG msg{};
  // Both conditions are read again after each dispatch, since a handler may set done or destroy
  // the window.
  while (!done && window_get(window)) {
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (dialog_keys && IsDialogMessage(window, &msg))
      continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return done;
}

} // namespace win::detail
