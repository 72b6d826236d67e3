#include "shell/ports.h"

#include "files/catalog.h"
#include "files/levelset.h"
#include "platform/commdlg/commdlg.h"
#include "platform/user/menu.h"
#include "platform/user/messages.h"
#include "platform/user/msgbox.h"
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

int open_level_set_file(void* owner, const char* filter, char* name, int size, uint32_t flags)
{
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = static_cast<HWND>(owner);
  ofn.lpstrFilter = filter;
  ofn.lpstrFile = name;
  ofn.nMaxFile = static_cast<DWORD>(size);
  ofn.Flags = flags;
  return GetOpenFileName(&ofn) ? 1 : 0;
}

int show_message_box(void* owner, const char* text, const char* caption, uint32_t flags)
{
  return MessageBox(static_cast<HWND>(owner), text, caption, flags);
}

} // namespace

void shell_install_ports()
{
  catalog_set_port({send_to_control, grey_main_menu_item});
  levelset_set_dialog_port({open_level_set_file, show_message_box});
}
