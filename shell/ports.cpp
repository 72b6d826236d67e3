#include "shell/ports.h"

#include "files/catalog.h"
#include "platform/user/menu.h"
#include "platform/user/messages.h"
#include "shell/frame.h"

using namespace win;

namespace {

intptr_t send_to_control(void* control, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
  return SendMessage(static_cast<HWND>(control), message, wparam, lparam);
}

void grey_main_menu_item(int command)
{
  EnableMenuItem(GetMenu(shell_main_window), static_cast<UINT>(command), MF_BYCOMMAND | MF_GRAYED);
}

} // namespace

void shell_install_ports()
{
  catalog_set_port({send_to_control, grey_main_menu_item});
}
