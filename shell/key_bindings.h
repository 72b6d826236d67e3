// The keys that roll the Light Body, set in the Keyboard Control dialog.
#pragma once

// The virtual key of a Direction: left (0), right (1), up (2); any other value gives down.
int ui_get_cube_key(int direction);
// Binds a virtual key to a Direction 0..3; any other direction changes nothing.
void ui_set_cube_key(int direction, int key);
