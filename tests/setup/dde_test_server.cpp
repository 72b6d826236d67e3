// A DDE server for the tests, beside the layer's Program Manager:
//   dde_test_server <class> ack|silent <log>
// It answers initiates on the topic "PROGMAN" and writes what it receives to the log, one line per
// message. "ack" accepts every command and answers a terminate; "silent" never answers anything
// after the initiate. It ends after twenty seconds.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/atom.h"
#include "platform/global_mem.h"
#include "platform/mm/time.h"
#include "platform/user/dde.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"

using namespace win;

namespace {

bool silent;
std::FILE* log_file;

void log(const std::string& line)
{
  std::fprintf(log_file, "%s\n", line.c_str());
  std::fflush(log_file);
}

LRESULT server_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  const HWND client = reinterpret_cast<HWND>(wParam);
  const WORD high = HIWORD(static_cast<uintptr_t>(lParam));
  switch (message) {
  case WM_DDE_INITIATE: {
    char topic[32] = "";
    GlobalGetAtomName(high, topic, sizeof topic);
    if (std::strcmp(topic, "PROGMAN") != 0 || client == hwnd)
      return 0;
    log("INITIATE");
    const ATOM a = GlobalAddAtom("PROGMAN");
    SendMessage(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(a, a));
    GlobalDeleteAtom(a);
    return 0;
  }
  case WM_DDE_EXECUTE: {
    const char* text = static_cast<const char*>(GlobalLock(global_handle_from_word(high)));
    log(std::string("EXECUTE ") + (text ? text : "(no block)"));
    GlobalUnlock(global_handle_from_word(high));
    if (!silent)
      PostMessage(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(DDE_FACK, high));
    return 0;
  }
  case WM_DDE_TERMINATE:
    log("TERMINATE");
    if (!silent)
      PostMessage(client, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(hwnd), 0);
    return 0;
  default:
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 4)
    return 2;
  silent = std::strcmp(argv[2], "silent") == 0;
  log_file = std::fopen(argv[3], "a");
  if (!log_file)
    return 1;
  WNDCLASS wc{};
  wc.lpfnWndProc = server_proc;
  wc.lpszClassName = argv[1];
  if (!RegisterClass(&wc) || !CreateWindow(argv[1], "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr))
    return 1;
  const DWORD start = timeGetTime();
  while (timeGetTime() - start < 20000) {
    MSG msg{};
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessage(&msg);
  }
  return 0;
}
