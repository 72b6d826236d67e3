// Help Topics: the help viewer of this version is still to come.
#include "shell/help.h"

#include "platform/user/msgbox.h"

int ui_cmd_help_topics(win::HWND window)
{
  win::MessageBox(window, "Help is not available in this version of Quimbalt yet.", "Quimbalt",
                  win::MB_OK | win::MB_ICONINFORMATION);
  return 1;
}
