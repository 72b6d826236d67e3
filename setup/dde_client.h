// The setup program's conversation with Program Manager: a hidden client window that opens the
// conversation when it is made, forwards each command and waits for its acknowledgement.
#pragma once

#include "platform/windef.h"

// Nonzero when the class "install_DDEClient" was registered.
int setup_register_dde_client_class(win::HINSTANCE instance);
void setup_unregister_dde_client_class(win::HINSTANCE instance);
// 1 when Program Manager accepted the item (in the group, which is created or shown first).
int setup_add_program_manager_item(win::HINSTANCE instance, const char* group, const char* item_path,
                                   const char* item_title);
// The client window's procedure; WM_DDE_EXECUTE from the program's own code answers 1 when the
// command was accepted.
win::LRESULT DDECLIENTWNDPROC(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
