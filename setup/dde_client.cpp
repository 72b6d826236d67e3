/*
 * Sends commands to a DDE server and reports whether they were accepted. The state of the
 * conversation is one window handle, the partner, kept in the client window's extra bytes: the
 * first acknowledgement sets it, and a terminate from either side clears it. A command travels as
 * a global memory block from execute to the window procedure, which posts it to the partner and
 * polls the queue for the reply. The class must be registered before an item is added.
 */
#include "setup/dde_client.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/atom.h"
#include "platform/global_mem.h"
#include "platform/mm/time.h"
#include "platform/process.h"
#include "platform/user/dde.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"

using namespace win;

namespace {

constexpr const char* CLIENT_CLASS = "install_DDEClient";
constexpr size_t COMMAND_SIZE = 300;
// A server that never answers must not hold the setup program: the item then counts as not added.
constexpr DWORD ACK_TIMEOUT_MS = 3000;
constexpr DWORD TERMINATE_TIMEOUT_MS = 3000;

// Null means that no conversation is open; the extra bytes of a new window start as zero.
HWND partner(HWND hwnd) { return reinterpret_cast<HWND>(GetWindowLongPtr(hwnd, 0)); }

void set_partner(HWND hwnd, HWND server) { SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(server)); }

// SendMessage returns only after the receivers have handled the broadcast, so a server that
// answers with a sent WM_DDE_ACK has already set the partner by then.
void initiate(HWND hwnd, LPARAM atoms) { SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(hwnd), atoms); }

LRESULT open_conversation(HWND hwnd, LPARAM lParam)
{
  const LRESULT made = DefWindowProc(hwnd, WM_NCCREATE, 0, lParam);
  if (!made)
    return 0;
  const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
  // The two atoms arrive packed in the creation parameter: application in the low word, topic in
  // the high word.
  const LPARAM atoms = reinterpret_cast<LPARAM>(create->lpCreateParams);
  initiate(hwnd, atoms);
  // Nobody answered, so the application's name is run as a program and the broadcast repeated
  // once. If that fails too, the window is still created, and each command then returns 0.
  if (!partner(hwnd)) {
    std::array<char, 101> application{};
    GlobalGetAtomName(LOWORD(static_cast<uintptr_t>(atoms)), application.data(), static_cast<int>(application.size()));
    WinExec(application.data(), SW_RESTORE);
    initiate(hwnd, atoms);
  }
  return made;
}

// Takes the next message of the kind addressed to the window before the deadline.
bool take_before(HWND hwnd, UINT message, DWORD deadline_ms, DWORD start, MSG* msg)
{
  // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFFF0 to 0x10
  // is 32 ms.
  while (timeGetTime() - start < deadline_ms) {
    if (PeekMessage(msg, hwnd, message, message, PM_REMOVE))
      return true;
  }
  return false;
}

LRESULT forward_execute(HWND hwnd, LPARAM lParam)
{
  const HWND server = partner(hwnd);
  if (!server || !PostMessage(server, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(hwnd), lParam))
    return 0;
  const DWORD start = timeGetTime();
  MSG msg{};
  // The acknowledgement is taken straight from the queue, so it does not pass through the
  // WM_DDE_ACK case, which would drop its status.
  while (timeGetTime() - start < ACK_TIMEOUT_MS) {
    if (PeekMessage(&msg, hwnd, WM_DDE_ACK, WM_DDE_ACK, PM_REMOVE))
      return (LOWORD(static_cast<uintptr_t>(msg.lParam)) & DDE_FACK) ? 1 : 0;
    // A server that ends the conversation instead gets its answer, and the command failed.
    if (PeekMessage(&msg, hwnd, WM_DDE_TERMINATE, WM_DDE_TERMINATE, PM_REMOVE)) {
      // The dispatch runs the WM_DDE_TERMINATE case, which clears the partner. The comparison
      // below therefore uses the handle read at the start. A terminate from another server leaves
      // the wait running.
      DispatchMessage(&msg);
      if (reinterpret_cast<HWND>(msg.wParam) == server)
        return 0;
    }
  }
  return 0;
}

void close_conversation(HWND hwnd)
{
  const HWND server = partner(hwnd);
  if (!server)
    return;
  PostMessage(server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(hwnd), 0);
  // Cleared before the wait, so a terminate that arrives later finds no partner and is not
  // answered again.
  set_partner(hwnd, nullptr);
  MSG msg{};
  take_before(hwnd, WM_DDE_TERMINATE, TERMINATE_TIMEOUT_MS, timeGetTime(), &msg);
}

int execute(HWND client, const char* command)
{
  const size_t length = std::strlen(command);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(length + 1));
  auto* bytes = static_cast<char*>(GlobalLock(block));
  // Also covers a failed allocation, whose null handle cannot be locked.
  if (!bytes)
    return 0;
  std::memcpy(bytes, command, length + 1);
  GlobalUnlock(block);
  // Sent, not posted: the call returns after forward_execute has its verdict, and the block must
  // exist until then.
  const LRESULT accepted = SendMessage(client, WM_DDE_EXECUTE, 0, MAKELPARAM(0, global_handle_word(block)));
  GlobalFree(block);
  return accepted ? 1 : 0;
}

// The command formatted into the 300-byte buffer; one that would not fit is not sent at all.
template <typename... Args>
int execute_formatted(HWND client, const char* format, Args... args)
{
  std::array<char, COMMAND_SIZE> command{};
  const int n = std::snprintf(command.data(), command.size(), format, args...);
  // snprintf returns the length the whole text needs: 299 characters fit, 300 leave no room for
  // the terminator.
  if (n < 0 || static_cast<size_t>(n) >= command.size())
    return 0;
  return execute(client, command.data());
}

} // namespace

LRESULT DDECLIENTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  // The DDE messages carry the other side's window in wParam; the remaining cases do not use this
  // value.
  const HWND sender = reinterpret_cast<HWND>(wParam);
  switch (message) {
  case WM_NCCREATE:
    return open_conversation(hwnd, lParam);
  case WM_DDE_ACK:
    if (!partner(hwnd))
      set_partner(hwnd, sender);
    else if (sender != partner(hwnd)) // only the first server to answer stays
      PostMessage(sender, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(hwnd), 0);
    return 0;
  case WM_DDE_EXECUTE:
    return forward_execute(hwnd, lParam);
  case WM_DDE_TERMINATE:
    // A turned-away server answers its terminate too: only the partner's ends the conversation.
    if (const HWND server = partner(hwnd); server && sender == server) {
      PostMessage(server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(hwnd), 0);
      set_partner(hwnd, nullptr);
    }
    return 0;
  case WM_DDE_DATA:
    if (sender != partner(hwnd)) {
      if (const WORD block = HIWORD(static_cast<uintptr_t>(lParam)))
        GlobalFree(global_handle_from_word(block));
      GlobalDeleteAtom(LOWORD(static_cast<uintptr_t>(lParam)));
    }
    return 0;
  // Destroying the client is enough to end the conversation; callers send no terminate themselves.
  case WM_DESTROY:
    close_conversation(hwnd);
    return 0;
  default:
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

int setup_register_dde_client_class(HINSTANCE instance)
{
  WNDCLASS wc{};
  wc.lpfnWndProc = DDECLIENTWNDPROC;
  wc.cbWndExtra = sizeof(HWND); // the partner; a handle here is wider than a word
  wc.hInstance = instance;
  wc.lpszClassName = CLIENT_CLASS;
  return RegisterClass(&wc);
}

// A class can only be unregistered once its windows are gone; setup_add_program_manager_item
// destroys its client before returning.
void setup_unregister_dde_client_class(HINSTANCE instance) { UnregisterClass(CLIENT_CLASS, instance); }

int setup_add_program_manager_item(HINSTANCE instance, const char* group, const char* item_path, const char* item_title)
{
  // Adding the same name twice yields one atom with two references, hence the two deletions below.
  const ATOM application = GlobalAddAtom("PROGMAN");
  const ATOM topic = GlobalAddAtom("PROGMAN");
  const HWND client = CreateWindow(CLIENT_CLASS, "", 0, 0, 0, 0, 0, nullptr, nullptr, instance,
                                   reinterpret_cast<void*>(static_cast<uintptr_t>(MAKELONG(application, topic))));
  // The conversation was opened inside CreateWindow, so the atoms are no longer needed.
  GlobalDeleteAtom(application);
  GlobalDeleteAtom(topic);
  if (!client)
    return 0;
  const HWND program_manager = FindWindow("PROGMAN", nullptr);
  if (program_manager) {
    ShowWindow(program_manager, SW_RESTORE);
    BringWindowToTop(program_manager);
    // Keeps mouse and keyboard input away while the commands run. Every path from here must reach
    // the EnableWindow call at the end.
    EnableWindow(program_manager, FALSE);
  }
  // The result is not looked at; only the item's acknowledgement decides what the caller gets.
  execute_formatted(client, "[CreateGroup(%s)]", group);
  const int added = execute_formatted(client, "[AddItem(%s,%s)]", item_path, item_title);
  DestroyWindow(client);
  if (program_manager)
    EnableWindow(program_manager, TRUE);
  return added;
}
