// Accelerator tables.
#include "platform/handles.h"
#include "platform/user/input.h"
#include "platform/user/menu_impl.h"
#include "platform/user/resource_impl.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

struct AcceleratorTable {
  std::vector<ACCEL> entries;
};

HandleTable<HACCEL, AcceleratorTable> tables;

// The modifiers must match exactly, not just include those asked for: an entry with FCONTROL alone
// does not fire on Ctrl+Shift.
bool modifiers_match(BYTE flags, const MSG& msg)
{
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  // Bit 29 of a key message's lParam is set while Alt is held.
  const bool alt = (msg.lParam & (1 << 29)) != 0;
  return shift == ((flags & FSHIFT) != 0) && ctrl == ((flags & FCONTROL) != 0) && alt == ((flags & FALT) != 0);
}

bool matches(const ACCEL& entry, const MSG& msg)
{
  // Virtual-key entries match key presses. The others match translated characters, where Shift and
  // Ctrl have already shaped the character, so only Alt is compared.
  if (entry.fVirt & FVIRTKEY)
    return (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == entry.key &&
           modifiers_match(entry.fVirt, msg);
  const bool alt = (msg.lParam & (1 << 29)) != 0;
  return (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) && msg.wParam == entry.key &&
         alt == ((entry.fVirt & FALT) != 0);
}

} // namespace

void accelerators_reset() { tables.clear(); }

} // namespace win::detail

namespace win {

using namespace detail;

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name)
{
  const std::vector<ACCEL>* entries = resource_accelerators(name);
  if (!entries)
    return nullptr;
  // The table gets its own copy of the entries, and loading the same name twice gives two handles.
  return tables.add(std::make_unique<AcceleratorTable>(AcceleratorTable{*entries}));
}

int TranslateAccelerator(HWND hwnd, HACCEL table, const MSG* msg)
{
  const AcceleratorTable* t = tables.get(table);
  if (!t || !msg || !window_get(hwnd))
    return 0;
  for (const ACCEL& entry : t->entries) {
    if (!matches(entry, *msg))
      continue;
    const HMENU menu = GetMenu(hwnd);
    if (menu_find_command(menu, entry.cmd)) {
      // A minimised window swallows the keys of its menu commands: 1 is returned but no command is
      // sent.
      if (IsIconic(hwnd))
        return 1;
      // Gives the program the chance to enable or grey items before the state is tested. Its
      // handler may also destroy the window, hence the second window_get.
      SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
      // The menu may have changed while it was being initialised.
      const MenuItem* item = menu_find_command(GetMenu(hwnd), entry.cmd);
      if (!window_get(hwnd) || (item && !item_enabled(*item)))
        return 1;
    }
    // The high word 1 marks the command as coming from an accelerator; a menu choice has 0 there.
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return 1;
  }
  return 0;
}

} // namespace win
