// The program's one message queue: posted messages, then input, then WM_QUIT, then WM_PAINT.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>

#include "platform/host/host.h"
#include "platform/mm/time.h"
#include "platform/process.h"
#include "platform/text_util.h"
#include "platform/user/cursor.h"
#include "platform/user/dde.h"
#include "platform/user/timer.h"
#include "platform/user/dde_impl.h"
#include "platform/user/input.h"
#include "platform/user/input_impl.h"
#include "platform/user/ipc_impl.h"
#include "platform/user/paint_impl.h"
#include "platform/user/queue_impl.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Holds what PostMessage and TranslateMessage add. Quit, paint and timer messages never wait here,
// as take() makes or fetches them when it is asked.
std::deque<MSG> posted;
std::deque<InputMessage> input;
bool quit_pending;
int quit_code;
// The key is the capitalised name, so names that differ only in ASCII case share one number.
std::map<std::string, UINT> registered; // keys in capitals
UINT next_registered = FIRST_REGISTERED_MESSAGE;
std::function<bool()> idle_hook;
std::function<bool()> peek_hook;

bool matches(const MSG& msg, HWND filter, UINT filter_min, UINT filter_max)
{
  // A window filter also lets through messages for the window's children. Messages without a
  // window pass only when there is no filter.
  if (filter && msg.hwnd != filter && !IsChild(filter, msg.hwnd))
    return false;
  // A range of 0 to 0 means no limit, not message 0 alone.
  return (filter_min == 0 && filter_max == 0) || (msg.message >= filter_min && msg.message <= filter_max);
}

// The focus, or else the active window, when the key is taken, as the key after a click goes
// to the control that the click focused.
MSG addressed(const InputMessage& in)
{
  if (in.to_pointer)
    return mouse_addressed(in);
  MSG msg = in.msg;
  if (in.to_focus) {
    msg.hwnd = GetFocus();
    if (!msg.hwnd)
      msg.hwnd = GetActiveWindow();
  }
  return msg;
}

// Searches the sources in order of rank and stops at the first match, so a timer message comes out
// only when no posted, input, quit or paint message fits the filters. Without remove, a matching
// message stays queued.
bool take(MSG* out, HWND filter, UINT filter_min, UINT filter_max, bool remove)
{
  for (auto it = posted.begin(); it != posted.end(); ++it) {
    if (matches(*it, filter, filter_min, filter_max)) {
      *out = *it;
      if (remove)
        posted.erase(it);
      return true;
    }
  }
  for (auto it = input.begin(); it != input.end();) {
    const MSG msg = addressed(*it);
    // A message that the filters reject keeps its place for a later call, while one with no window
    // to go to passes on to be discarded below, even on a peek.
    if (msg.hwnd && !matches(msg, filter, filter_min, filter_max)) {
      ++it;
      continue;
    }
    // A peek returns before the taking steps below, so looking at a click or a key does not set
    // off their effects.
    if (msg.hwnd && !remove) {
      *out = msg;
      return true;
    }
    const InputMessage taken = *it;
    it = input.erase(it);
    const MouseTaking taking = taken.to_pointer ? mouse_taken(taken, msg) : MouseTaking::DELIVER;
    // What taking the click sent may have posted or taken messages: the queue is looked at afresh.
    if (taking == MouseTaking::EATEN)
      return take(out, filter, filter_min, filter_max, remove);
    if (!msg.hwnd || taking == MouseTaking::DROPPED)
      continue;
    keyboard_on_message_taken({msg, taken.specific_key});
    *out = msg;
    return true;
  }
  // WM_QUIT is built from a flag and a code, so several PostQuitMessage calls yield one message
  // with the last code. A call that filters by window never receives it.
  const MSG quit{nullptr, WM_QUIT, static_cast<WPARAM>(quit_code), 0, timeGetTime(), {}};
  if (quit_pending && !filter && matches(quit, nullptr, filter_min, filter_max)) {
    *out = quit;
    if (remove)
      quit_pending = false;
    return true;
  }
  // WM_PAINT is never queued: it is made on demand for the window that paint_next_window picks,
  // and stamped with the present time and cursor position.
  const MSG paint{nullptr, WM_PAINT, 0, 0, 0, {}};
  if (matches(paint, nullptr, filter_min, filter_max)) {
    if (const HWND hwnd = paint_next_window(filter)) {
      *out = paint;
      out->hwnd = hwnd;
      out->time = timeGetTime();
      GetCursorPos(&out->pt);
      return true;
    }
  }
  const MSG timer{nullptr, WM_TIMER, 0, 0, 0, {}};
  return matches(timer, nullptr, filter_min, filter_max) && timer_take(out, filter, remove);
}

std::string upper(LPCSTR text)
{
  std::string key(text);
  for (char& c : key)
    c = ascii_upper(c);
  return key;
}

} // namespace

void queue_post_input(const InputMessage& message) { input.push_back(message); }

UINT registered_message_of(const std::string& name)
{
  const auto it = registered.find(upper(name.c_str()));
  return it != registered.end() ? it->second : 0;
}

// The map is ordered by name, so finding a number means walking it. The name comes back as its
// key, in capitals.
std::string registered_message_name(UINT message)
{
  for (const auto& [name, id] : registered) {
    if (id == message)
      return name;
  }
  return {};
}

// PeekMessage and GetMessage run this before take(), so that what has just arrived can be found in
// the same call.
void queue_pump()
{
  process_report_started();
  input_take_host_events();
  ipc_poll();
  host_present_if_due();
}

void queue_set_idle_hook(std::function<bool()> hook) { idle_hook = std::move(hook); }
void queue_set_peek_hook(std::function<bool()> hook) { peek_hook = std::move(hook); }

void queue_reset()
{
  posted.clear();
  input.clear();
  quit_pending = false;
  quit_code = 0;
  registered.clear();
  // Numbering starts again at 0xC000, so numbers kept from before a reset may later stand for
  // other names.
  next_registered = FIRST_REGISTERED_MESSAGE;
  idle_hook = nullptr;
  peek_hook = nullptr;
  timers_reset();
}

} // namespace win::detail

namespace win {

using namespace detail;

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove)
{
  if (!msg)
    return FALSE;
  queue_pump();
  if (take(msg, hwnd, filter_min, filter_max, (remove & PM_REMOVE) != 0))
    return TRUE;
  // When nothing was found, a peek hook that returns true replaces the short wait. The caller gets
  // FALSE either way and must peek again.
  if (peek_hook && peek_hook())
    return FALSE;
  host_wait(1);
  return FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filter_min, UINT filter_max)
{
  // The error value -1 is not zero, so a loop that tests only for nonzero would take it as a
  // message.
  if (!msg || (hwnd && !window_get(hwnd)))
    return -1;
  for (;;) {
    queue_pump();
    if (take(msg, hwnd, filter_min, filter_max, true))
      return msg->message == WM_QUIT ? FALSE : TRUE;
    // With an idle hook set, the loop never waits for the host. The hook supplies something and
    // the queue is tried again; a hook with nothing left aborts the program, as the loop could
    // otherwise spin forever.
    if (idle_hook) {
      if (!idle_hook()) {
        std::fprintf(stderr, "win::test: a loop waits for input and the test has none to give\n");
        std::abort();
      }
      continue;
    }
    host_wait(10);
  }
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (ipc_is_remote(hwnd))
    return dde_is_carried(message) ? dde_post_remote(hwnd, message, wParam, lParam) : FALSE;
  // A null window is accepted and the message is queued without one; a window that no longer
  // exists is refused.
  if (hwnd && !window_get(hwnd))
    return FALSE;
  // Time and cursor position are those of the posting, not of the later taking.
  MSG msg{hwnd, message, wParam, lParam, timeGetTime(), {}};
  GetCursorPos(&msg.pt);
  posted.push_back(msg);
  return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  // The broadcast value is tested first, since it stands for no single window.
  if (hwnd == HWND_BROADCAST)
    return dde_broadcast(message, wParam, lParam);
  if (ipc_is_remote(hwnd))
    return dde_is_carried(message) ? dde_send_remote(hwnd, message, wParam, lParam) : ipc_send(hwnd, message, wParam, lParam);
  const Window* w = window_get(hwnd);
  if (!w)
    return 0;
  // The procedure is called directly, so a sent message overtakes everything in the queue and its
  // result is returned at once.
  return w->proc(hwnd, message, wParam, lParam);
}

BOOL TranslateMessage(const MSG* msg)
{
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
    return FALSE;
  const int ch = keyboard_char_for(static_cast<int>(msg->wParam), msg->message == WM_SYSKEYDOWN);
  if (ch == 0)
    return FALSE;
  MSG typed = *msg;
  typed.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  typed.wParam = static_cast<WPARAM>(ch);
  // The character goes to the front, so it is the next posted message, ahead of those already
  // waiting. The key message itself is unchanged and still has to be dispatched.
  posted.push_front(typed);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
  // The window may have gone since the message was taken; messages posted without a window also
  // end here with 0.
  if (!msg || !window_get(msg->hwnd))
    return 0;
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exit_code)
{
  // Only the flag is set, so posted and input messages that are still waiting are delivered first.
  quit_pending = true;
  quit_code = exit_code;
}

// Registered messages take the numbers 0xC000 to 0xFFFF; once they are used up a new
// name is refused with 0, as a full atom table refuses it.
UINT RegisterWindowMessage(LPCSTR name)
{
  if (!name || !*name)
    return 0;
  const std::string key = upper(name);
  // Looking up comes before the limit check, so known names still get their number when all 16384
  // are used.
  if (const auto it = registered.find(key); it != registered.end())
    return it->second;
  if (next_registered > LAST_REGISTERED_MESSAGE)
    return 0;
  registered.emplace(key, next_registered);
  return next_registered++;
}

} // namespace win
