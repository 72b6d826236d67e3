/*
 * Registers window classes and creates visible popups from them. A class has to be registered
 * under its name before a popup can be made with that name. The two steps report failure
 * differently: registration only returns 0, while creation tells the user and returns null.
 */
#include "shell/popup_window_impl.h"

#include "platform/gdi/dc.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/msgbox.h"
#include "platform/user/paint.h"
#include "shell/frame.h"
#include "shell/message_box.h"
#include "shell/strings.h"

using namespace win;

int ui_register_popup_class(HINSTANCE instance, const char* class_name, WNDPROC procedure, int background)
{
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(background));
  wc.lpszClassName = class_name;
  return RegisterClass(&wc) != 0;
}

HWND ui_create_popup(const char* class_name, const char* name, DWORD style, POINT at, SIZE size, HWND owner)
{
  const HWND window = CreateWindow(class_name, name, style, at.x, at.y, size.cx, size.cy, owner, nullptr, shell_instance,
                                   nullptr);
  if (!window) {
    ui_message_box(GetActiveWindow(), BLD_CannotCreateWindow, name, MB_ICONINFORMATION);
    return nullptr;
  }
  // UpdateWindow sends WM_PAINT straight to the window procedure, so painting happens before the
  // caller receives the handle. The procedure must therefore not depend on a handle the caller
  // stores afterwards.
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  return window;
}
