// Windows of other copies of the program, reached over per-user Unix-domain sockets.
#pragma once

#include <string>
#include <vector>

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
// Calls of the layer on another process's window, which shares the screen with this one's.
enum class RemoteCall : uint32_t { IS_ICONIC = 1, BRING_TO_TOP = 2, OPEN_ICON = 3 };
// The call's answer there; FALSE when nobody answers.
BOOL ipc_call(HWND remote, RemoteCall call);
void ipc_reset();

// Messages that the layer carries with their data (DDE, platform/user/dde_impl.h) name windows by
// address: the socket of a published window. A window's own address (an unowned top-level window
// is published for it at once); empty for one that cannot be reached from outside.
std::string ipc_address_of(HWND hwnd);
// The window behind an address: one of this process, or a remote one.
HWND ipc_window_at(const std::string& address);
// The addresses of the windows that other processes of the user publish, in name order.
std::vector<std::string> ipc_other_addresses();
// Hands the carried message's data to the window at the address, which sends or posts it there;
// false when nobody took it in time. A send's result comes back in result.
bool ipc_carry(const std::string& address, bool post, const std::string& data, LRESULT* result);
void ipc_link_to_other_programs(bool on);

} // namespace win::detail
