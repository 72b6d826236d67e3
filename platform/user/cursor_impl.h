// The cursor's internal side: its position as input moves it, and the host's cursor state.
#pragma once

#include "platform/windef.h"

namespace win::detail {

// Sets the position without messages (the mouse code makes them).
void cursor_set_position(POINT screen);
// The host follows the display count, the cursor shape and the activation of the program.
void cursor_refresh();
void cursor_on_activation();
int cursor_display_count();
void cursor_reset();

} // namespace win::detail
