// The layer's Program Manager: a hidden window of class "PROGMAN" that answers DDE conversations
// on the topic "PROGMAN" and carries out CreateGroup and AddItem as the user's menu entries
// (platform/progman/entries.h). It runs nothing it is sent. It is started on demand and ends a
// little after its last conversation, or when nobody speaks to it for half a minute.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/atom.h"
#include "platform/global_mem.h"
#include "platform/mm/time.h"
#include "platform/progman/commands.h"
#include "platform/progman/entries.h"
#include "platform/text_util.h"
#include "platform/user/dde.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"

using namespace win;

namespace {

constexpr const char* NAME = "PROGMAN";
constexpr DWORD LINGER_AFTER_LAST_MS = 2000;
constexpr DWORD WAIT_FOR_FIRST_MS = 30000;

std::vector<HWND> clients;
std::string current_group = "Main"; // where items go until a group is created or shown
DWORD last_activity;
bool spoken_to; // a conversation was opened

bool names_us(WORD atom)
{
  char name[16];
  return atom == 0 || (GlobalGetAtomName(atom, name, sizeof name) > 0 && detail::equal_nocase(name, NAME));
}

bool run(const progman::Command& command)
{
  const std::vector<std::string>& p = command.parameters;
  if (detail::equal_nocase(command.name, "CreateGroup") && (p.size() == 1 || p.size() == 2)) {
    if (!progman::create_group(p[0]))
      return false;
    current_group = p[0];
    return true;
  }
  if (detail::equal_nocase(command.name, "AddItem") && (p.size() == 1 || p.size() == 2))
    return progman::add_item(current_group, p[0], p.size() == 2 && !p[1].empty() ? p[1] : p[0]);
  return false;
}

// Every command of the string in turn; the first that fails ends it.
bool execute(WORD handle)
{
  const HGLOBAL block = global_handle_from_word(handle);
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  if (!bytes)
    return false;
  const std::string text(bytes, strnlen(bytes, GlobalSize(block)));
  GlobalUnlock(block);
  const auto commands = progman::parse_commands(text);
  if (!commands)
    return false;
  for (const progman::Command& command : *commands) {
    if (!run(command))
      return false;
  }
  return true;
}

bool talking_to(HWND client) { return std::find(clients.begin(), clients.end(), client) != clients.end(); }

LRESULT progman_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  const HWND client = reinterpret_cast<HWND>(wParam);
  const WORD low = LOWORD(static_cast<uintptr_t>(lParam));
  const WORD high = HIWORD(static_cast<uintptr_t>(lParam));
  switch (message) {
  case WM_DDE_INITIATE:
    if (names_us(low) && names_us(high) && client != hwnd) {
      const ATOM application = GlobalAddAtom(NAME);
      const ATOM topic = GlobalAddAtom(NAME);
      if (!talking_to(client))
        clients.push_back(client);
      SendMessage(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(application, topic));
      GlobalDeleteAtom(application);
      GlobalDeleteAtom(topic);
      last_activity = timeGetTime();
      spoken_to = true;
    }
    return 0;
  case WM_DDE_EXECUTE: {
    const bool done = talking_to(client) && execute(high);
    PostMessage(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(done ? DDE_FACK : 0, high));
    last_activity = timeGetTime();
    return 0;
  }
  case WM_DDE_TERMINATE:
    if (talking_to(client)) {
      PostMessage(client, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(hwnd), 0);
      std::erase(clients, client);
    }
    last_activity = timeGetTime();
    return 0;
  default:
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

} // namespace

int main()
{
  if (GetPreviousInstance(NAME))
    return 0;
  WNDCLASS wc{};
  wc.lpfnWndProc = progman_proc;
  wc.lpszClassName = NAME;
  if (!RegisterClass(&wc) || !CreateWindow(NAME, "Program Manager", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr))
    return 1;
  last_activity = timeGetTime();
  for (;;) {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessage(&msg);
    const DWORD quiet = timeGetTime() - last_activity;
    if (clients.empty() && quiet >= (spoken_to ? LINGER_AFTER_LAST_MS : WAIT_FOR_FIRST_MS))
      return 0;
  }
}
