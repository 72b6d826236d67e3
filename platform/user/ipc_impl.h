// Windows of other copies of the program, reached over per-user Unix-domain sockets.
#pragma once

#include <string>

#include "platform/windef.h"

namespace win::detail {

// Makes an unowned top-level window findable by its class from other processes of the user.
void ipc_publish(HWND hwnd, const std::string& class_name);
void ipc_unpublish(HWND hwnd);
// Answers the requests that other processes have sent.
void ipc_poll();
bool ipc_is_remote(HWND hwnd);
LRESULT ipc_send(HWND remote, UINT message, WPARAM wParam, LPARAM lParam);
HWND ipc_find(const char* class_name, const char* title);
void ipc_reset();
void ipc_link_to_other_programs(bool on);

} // namespace win::detail
