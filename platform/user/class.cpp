// Window classes.
#include <algorithm>
#include <map>

#include "platform/text_util.h"
#include "platform/user/class_impl.h"
#include "platform/user/cursor.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Keeps the table of window classes, keyed by name without regard to case, that registration,
// lookup and removal share. RegisterClass turns the caller's description into a shared
// WindowClass, and class_find hands out that shared pointer, so a class object outlives its table
// entry for as long as someone holds it. A class leaves the table through UnregisterClass only
// while its window count is zero.
struct NoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const
  {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return ascii_upper(x) < ascii_upper(y); });
  }
};

std::map<std::string, std::shared_ptr<WindowClass>, NoCaseLess> classes;
WORD next_atom = 0xC000;

} // namespace

std::shared_ptr<WindowClass> class_find(LPCSTR name)
{
  // An integer in place of a name must be turned away first, since the lookup reads the pointer as
  // text.
  if (!name || IS_INTRESOURCE(name))
    return nullptr;
  const auto it = classes.find(name);
  return it == classes.end() ? nullptr : it->second;
}

bool class_register_own(LPCSTR name, WNDPROC proc, UINT style)
{
  // A name already in the table counts as success, and that class keeps its own procedure and
  // style.
  if (class_find(name))
    return true;
  WNDCLASS wc{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  return RegisterClass(&wc) != 0;
}

void classes_reset()
{
  classes.clear();
  next_atom = 0xC000;
}

} // namespace win::detail

namespace win {

using namespace detail;

WORD RegisterClass(const WNDCLASS* wc)
{
  if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName ||
      class_find(wc->lpszClassName))
    return 0;
  auto cls = std::make_shared<WindowClass>();
  cls->name = wc->lpszClassName;
  cls->style = wc->style;
  cls->proc = wc->lpfnWndProc;
  // A negative extra size counts as none.
  cls->window_extra = std::max(wc->cbWndExtra, 0);
  cls->instance = wc->hInstance;
  cls->icon = wc->hIcon;
  cls->cursor = wc->hCursor;
  cls->background = wc->hbrBackground;
  // A menu given by number is no readable text, so it goes into a field of its own.
  if (wc->lpszMenuName && IS_INTRESOURCE(wc->lpszMenuName))
    cls->menu_id = wc->lpszMenuName;
  else if (wc->lpszMenuName)
    cls->menu_name = wc->lpszMenuName;
  classes.emplace(cls->name, cls);
  return next_atom++;
}

BOOL UnregisterClass(LPCSTR class_name, HINSTANCE)
{
  const auto cls = class_find(class_name);
  if (!cls || cls->windows > 0)
    return FALSE;
  classes.erase(cls->name);
  return TRUE;
}

LONG_PTR GetClassLongPtr(HWND hwnd, int index)
{
  const Window* w = window_get(hwnd);
  if (!w || index != GCL_HBRBACKGROUND)
    return 0;
  return reinterpret_cast<LONG_PTR>(w->cls->background);
}

} // namespace win
