// Mouse steering of the main window in play mode.
#pragma once

#include <cstdint>

// Pixels the cursor must move from the window's centre before a mouse direction is taken.
int32_t mainwin_get_mouse_sensitivity();
void mainwin_set_mouse_sensitivity(int32_t pixels);
