// DDE messages between processes: what the message queue hands over to the program link.
#pragma once

#include <string>

#include "platform/windef.h"

namespace win::detail {

bool dde_is_carried(UINT message);
// Sends or posts a DDE message to a window of another process; false when it did not arrive.
LRESULT dde_send_remote(HWND remote, UINT message, WPARAM wParam, LPARAM lParam);
BOOL dde_post_remote(HWND remote, UINT message, WPARAM wParam, LPARAM lParam);
// Sends a message to every top-level window, and a DDE initiate also to the other processes.
LRESULT dde_broadcast(UINT message, WPARAM wParam, LPARAM lParam);
// Hands a carried message to the window of this process that it was addressed to: sends it (its
// result in result) or posts it. False for data that does not hold a carried message.
bool dde_deliver(HWND target, bool post, const std::string& data, LRESULT* result);
void dde_reset();

} // namespace win::detail
