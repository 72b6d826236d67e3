// The keys that roll the Light Body, indexed by Direction.
#include "shell/key_bindings.h"
#include "shell/key_bindings_impl.h"

#include <array>
#include <cstddef>

#include "platform/user/input.h"

namespace {

// Holds one virtual key for each direction, starting with the arrow keys; reading and rebinding go
// through the get and set functions, and key_bindings_reset brings the arrows back.
constexpr std::array<int, 4> LOAD_KEYS{win::VK_LEFT, win::VK_RIGHT, win::VK_UP, win::VK_DOWN};
std::array<int, 4> ui_cube_keys = LOAD_KEYS;

} // namespace

void key_bindings_reset() { ui_cube_keys = LOAD_KEYS; }

int ui_get_cube_key(int direction) { return ui_cube_keys[direction >= 0 && direction <= 2 ? direction : 3]; }

void ui_set_cube_key(int direction, int key)
{
  if (direction >= 0 && direction <= 3)
    ui_cube_keys[static_cast<std::size_t>(direction)] = key;
}
