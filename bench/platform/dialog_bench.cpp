// One frame with a full dialog over the 640 x 480 scene against the frame present alone: the
// dialog and every control repaint into the screen, then the frame is presented. The counter
// "ratio" is the dialog frame's time over the present's. Without a display it runs on SDL's dummy
// driver.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <random>

#include "platform/controls/listbox.h"
#include "platform/gdi/display_impl.h"
#include "platform/host/present_impl.h"
#include "platform/ui_test.h"
#include "platform/user/dialog.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "shell/dialog_templates.h"

using namespace win;

namespace {

LRESULT plain_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// TRUE for WM_INITDIALOG lets the dialog manager set the initial focus; FALSE leaves every other
// message to the default dialog handling.
INT_PTR dialog_proc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

// Returns null when the window cannot be created. The noise goes straight into the display's
// pixels after the queue is pumped, so the window's first paint cannot cover it.
HWND open_scene()
{
  test::prefer_headless_display();
  test::reset();
  WNDCLASS wc{};
  wc.lpfnWndProc = plain_proc;
  wc.lpszClassName = "BENCH";
  RegisterClass(&wc);
  const HWND hwnd = CreateWindow("BENCH", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
  if (!hwnd)
    return nullptr;
  ShowWindow(hwnd, SW_SHOW);
  test::pump_messages();
  // The fixed seed gives the same pixels on every run, which keeps runs comparable.
  std::mt19937 random(1);
  for (uint8_t& p : detail::display().pixels)
    p = static_cast<uint8_t>(random());
  return hwnd;
}

double seconds_of(const std::function<void()>& f)
{
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_dialog_frame_against_present(benchmark::State& state)
{
  const HWND main = open_scene();
  // The templates must be registered before CreateDialogParam looks one up by name.
  if (!main || !dialog_register_templates()) {
    state.SkipWithError("no display");
    return;
  }
  const HWND dialog = CreateDialogParam(nullptr, "SEL_GAME_EXP", main, dialog_proc, 0);
  if (!dialog) {
    state.SkipWithError("no dialog");
    return;
  }
  for (const char* text : {"Easy Rolling", "First Steps", "Bright Tiles", "Narrow Ways", "Deep Corridors", "Last Light"})
    SendDlgItemMessage(dialog, 103, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  ShowWindow(dialog, SW_SHOW);
  // Drains the messages from showing the dialog, so the first timed round does not pay for them.
  test::pump_messages();
  double present = 0;
  double with_dialog = 0;
  for (auto _ : state) {
    // Touching the palette in both halves makes each present convert the whole screen, so the
    // halves differ by the dialog's repaint.
    present += seconds_of([] {
      detail::host_screen_touch_palette();
      detail::present_now();
    });
    with_dialog += seconds_of([&] {
      // This only marks the client area for erasing and painting; the pump below delivers the
      // paint, so it must run before the present.
      InvalidateRect(dialog, nullptr, TRUE);
      test::pump_messages();
      detail::host_screen_touch_palette();
      detail::present_now();
    });
  }
  // Totals are in seconds: 0.5 s over 100 iterations gives 5 ms. The ratio needs no n, as it would
  // cancel.
  const auto n = static_cast<double>(state.iterations());
  state.counters["present_ms"] = present / n * 1000;
  state.counters["dialog_frame_ms"] = with_dialog / n * 1000;
  state.counters["ratio"] = present > 0 ? with_dialog / present : 0;
  DestroyWindow(dialog);
}

} // namespace

// The reported time spans both halves of a round; the counters separate them.
BENCHMARK(BM_dialog_frame_against_present)->Unit(benchmark::kMicrosecond);
